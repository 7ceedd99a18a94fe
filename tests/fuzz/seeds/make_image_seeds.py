#!/usr/bin/env python3
"""Writes the small PVR seeds of the picture fuzz target (4 x 2 pixels each):
header v3 in RGBA8888, RGB565 and LA88 (one with metadata), legacy v2 RGBA4444, and a v3
texture in a CCZ wrapper. Run from this folder: python3 make_image_seeds.py
(huge_declared_size.jpg beside them is kept as found: 388 bytes claiming 62761 x 8452 pixels.)"""
import struct
import zlib

W, H = 4, 2


def pvr3(names, bits, bpp, meta=b""):
    fmt_low = int.from_bytes(names.ljust(4, b"\0"), "little")
    fmt_high = int.from_bytes(bytes(bits).ljust(4, b"\0"), "little")
    header = struct.pack("<IIIIIIIIIIIII", 0x03525650, 0x02, fmt_low, fmt_high, 0, 0, H, W, 1, 1, 1, 1, len(meta))
    return header + meta + bytes((i * 37) & 0xFF for i in range(W * H * bpp))


def pvr2(kind, bpp):
    header = struct.pack("<IIIIIIIIIIIII", 52, H, W, 0, kind, W * H * bpp, bpp * 8, 0xF000, 0xF00, 0xF0, 0xF, 0x21525650, 1)
    return header + bytes((i * 53) & 0xFF for i in range(W * H * bpp))


def ccz(body):
    return b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(body)) + zlib.compress(body)


seeds = {
    "v3_rgba8888.pvr": pvr3(b"rgba", [8, 8, 8, 8], 4),
    "v3_rgb565.pvr": pvr3(b"rgb", [5, 6, 5], 2),
    "v3_la88_meta.pvr": pvr3(b"la", [8, 8], 2, meta=b"PVR\3" + struct.pack("<III", 3, 4, 0)),
    "v2_rgba4444.pvr": pvr2(0x10, 2),
    "v3_rgba8888.pvr.ccz": ccz(pvr3(b"rgba", [8, 8, 8, 8], 4)),
}
for name, data in seeds.items():
    with open("image/" + name, "wb") as out:
        out.write(data)
