// MigAnimationFormat: the one definition of the animation file forms (.dat and .xml) that the
// asset generator writes and the game's loader reads: plain records, the order of fields,
// element and attribute names, module flip/rotate codes and key-frame flag bits.
// Header only and free of engine types, so host tools use it without linking the game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace migformat {

// ---- Module placement codes ----
constexpr int32_t kFlipNone = 0;
constexpr int32_t kFlipHorizontal = 1;  // mirrored left-right
constexpr int32_t kFlipVertical = 2;    // mirrored top-bottom
constexpr int32_t kRotateNone = 0;      // 90, 180, 270: turned that many degrees clockwise
constexpr int32_t kRotate90 = 90;
constexpr int32_t kRotate180 = 180;
constexpr int32_t kRotate270 = 270;

// ---- Key-frame flag: 0 = plain frame; above 0 raises the key-frame event when shown ----
// The player decodes a flag into four fields: bits 0-3, bits 4-7, bits 8-11, and the rest
// (bits 12 and up, shifted with sign).
struct KeyFrameFields {
    int32_t bits0to3 = 0;
    int32_t bits4to7 = 0;
    int32_t bits8to11 = 0;
    int32_t bitsFrom12 = 0;
};
inline KeyFrameFields decodeFlag(int32_t flag)
{
    KeyFrameFields f;
    f.bits0to3 = flag & 15;
    f.bits4to7 = (flag >> 4) & 15;
    f.bits8to11 = (flag >> 8) & 15;
    f.bitsFrom12 = flag >> 12;
    return f;
}
inline int32_t encodeFlag(int32_t bits0to3, int32_t bits4to7 = 0, int32_t bits8to11 = 0, int32_t bitsFrom12 = 0)
{
    return static_cast<int32_t>((static_cast<uint32_t>(bitsFrom12) << 12) | ((bits8to11 & 15) << 8) |
                                ((bits4to7 & 15) << 4) | (bits0to3 & 15));
}

// ---- Records, in editor space: origin at the animation origin, y pointing DOWN ----
// A rectangle's (x, y) is its top-left corner; the loader turns it into y-up node space as
// (x, -y - height, width, height).
struct EditorRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const EditorRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

struct ModuleRecord {
    std::string name;  // sprite-frame name in the actor's atlas
    int32_t x = 0, y = 0;  // top-left corner of the (turned) image
    int32_t flip = kFlipNone;
    int32_t rotate = kRotateNone;
    bool operator==(const ModuleRecord& o) const
    {
        return name == o.name && x == o.x && y == o.y && flip == o.flip && rotate == o.rotate;
    }
};

struct FrameRecord {
    int32_t duration = 1;  // hold time in time units
    int32_t flag = 0;      // key-frame flag
    std::vector<ModuleRecord> modules;  // drawing order, later ones on top
    EditorRect red;    // attack box (hero body: where the gun is held; gun: the muzzle)
    EditorRect green;  // body box
    bool operator==(const FrameRecord& o) const
    {
        return duration == o.duration && flag == o.flag && modules == o.modules && red == o.red &&
               green == o.green;
    }
};

struct ClipRecord {
    std::string name;  // the name the clip is played under
    std::vector<FrameRecord> frames;
    bool operator==(const ClipRecord& o) const { return name == o.name && frames == o.frames; }
};

struct AnimationRecord {
    std::string header;  // .dat only: read and ignored by the loader
    std::string name;
    std::vector<ClipRecord> clips;
    // Content equality: the header is not part of the animation.
    bool sameContent(const AnimationRecord& o) const { return name == o.name && clips == o.clips; }
};

constexpr const char* kDatHeader = "anim-dat 1";

// ---- The .dat form: one sequence, little-endian int32, string = int32 byte count + bytes ----
// transferAnimation() is the only place that states the order of fields. A writer and a
// reader both run it with their own Io:
//   void text(std::string&);  void number(int32_t&);
//   template <class T, class Each> void list(std::vector<T>&, Each each);
// A count of 0 or less means no entries.
template <class Io>
void transferRect(Io& io, EditorRect& r)
{
    io.number(r.x);
    io.number(r.y);
    io.number(r.width);
    io.number(r.height);
}

template <class Io>
void transferModule(Io& io, ModuleRecord& m)
{
    io.text(m.name);
    io.number(m.x);
    io.number(m.y);
    io.number(m.flip);
    io.number(m.rotate);
}

template <class Io>
void transferFrame(Io& io, FrameRecord& f)
{
    io.number(f.duration);  // duration comes before flag in this form
    io.number(f.flag);
    io.list(f.modules, [&io](ModuleRecord& m) { transferModule(io, m); });
    transferRect(io, f.red);
    transferRect(io, f.green);
}

template <class Io>
void transferClip(Io& io, ClipRecord& c)
{
    io.text(c.name);
    io.list(c.frames, [&io](FrameRecord& f) { transferFrame(io, f); });
}

template <class Io>
void transferAnimation(Io& io, AnimationRecord& a)
{
    io.text(a.header);
    io.text(a.name);
    io.list(a.clips, [&io](ClipRecord& c) { transferClip(io, c); });
}

// Writes the .dat form to a stream (little-endian, as the phones and desktops are).
class DatWriter {
public:
    explicit DatWriter(FILE* out) : out_(out) {}
    void number(int32_t& v)
    {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        ok_ = ok_ && std::fwrite(b, 1, 4, out_) == 4;
    }
    void text(std::string& s)
    {
        int32_t n = static_cast<int32_t>(s.size());
        number(n);
        if (n > 0) ok_ = ok_ && std::fwrite(s.data(), 1, s.size(), out_) == s.size();
    }
    template <class T, class Each>
    void list(std::vector<T>& items, Each each)
    {
        int32_t n = static_cast<int32_t>(items.size());
        number(n);
        for (T& item : items) each(item);
    }
    bool ok() const { return ok_; }

private:
    FILE* out_;
    bool ok_ = true;
};

// Reads the .dat form with any source offering readInt()/readString()/atEnd(). Counts come
// from the file and are not trusted: entries are appended one by one and reading stops when
// the source has ended, so a damaged count never allocates more than the bytes present.
template <class Source>
class DatReader {
public:
    explicit DatReader(Source& source) : source_(source) {}
    void number(int32_t& v) { v = source_.readInt(); }
    void text(std::string& s) { s = source_.readString(); }
    template <class T, class Each>
    void list(std::vector<T>& items, Each each)
    {
        int32_t n = source_.readInt();
        items.clear();
        for (int32_t i = 0; i < n && !source_.atEnd(); ++i) {
            items.emplace_back();
            each(items.back());
        }
    }

private:
    Source& source_;
};

// A DatReader source over an open stream, reading through any record reader with static
// readInt(FILE*) and readUTF8String(FILE*) (the game's IOHelper). The stream's size is
// taken once, so atEnd() holds as soon as the last byte has been read.
template <class RecordReader>
class RecordStreamSource {
public:
    explicit RecordStreamSource(FILE* stream) : stream_(stream)
    {
        if (!stream_) return;
        long here = std::ftell(stream_);
        if (here >= 0 && std::fseek(stream_, 0, SEEK_END) == 0) {
            size_ = std::ftell(stream_);
            std::fseek(stream_, here, SEEK_SET);
        }
    }
    int32_t readInt() { return RecordReader::readInt(stream_); }
    std::string readString() { return RecordReader::readUTF8String(stream_); }
    bool atEnd() const { return !stream_ || size_ < 0 || std::ftell(stream_) >= size_ || std::feof(stream_); }

private:
    FILE* stream_;
    long size_ = -1;
};

// ---- The .xml form: element and attribute names ----
namespace xml {
constexpr const char* kAnimation = "animation";   // root; attribute "name"
constexpr const char* kSprite = "sprite";         // in animation; attribute "name"
constexpr const char* kFrame = "frame";           // in sprite; "duration" (default 1), "flag" (0)
constexpr const char* kModule = "module";         // in frame; "name", "x", "y", "flip", "rotate"
constexpr const char* kRedRect = "red_rect";      // in frame; "x", "y", "width", "height"
constexpr const char* kGreenRect = "green_rect";  // in frame; same attributes
constexpr const char* kName = "name";
constexpr const char* kDuration = "duration";
constexpr const char* kFlag = "flag";
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kFlip = "flip";
constexpr const char* kRotate = "rotate";
}  // namespace xml

// Writes the .xml form: the same content as the .dat form, rectangles in editor space.
inline std::string escapeXml(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

inline std::string toXml(const AnimationRecord& a)
{
    auto attr = [](const char* key, const std::string& value) {
        return std::string(" ") + key + "=\"" + escapeXml(value) + "\"";
    };
    auto num = [&attr](const char* key, int32_t v) { return attr(key, std::to_string(v)); };
    auto rect = [&num](const char* element, const EditorRect& r) {
        return std::string("      <") + element + num(xml::kX, r.x) + num(xml::kY, r.y) +
               num(xml::kWidth, r.width) + num(xml::kHeight, r.height) + "/>\n";
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<") + xml::kAnimation + attr(xml::kName, a.name) + ">\n";
    for (const ClipRecord& c : a.clips) {
        out += std::string("  <") + xml::kSprite + attr(xml::kName, c.name) + ">\n";
        for (const FrameRecord& f : c.frames) {
            out += std::string("    <") + xml::kFrame + num(xml::kDuration, f.duration) +
                   num(xml::kFlag, f.flag) + ">\n";
            for (const ModuleRecord& m : f.modules) {
                out += std::string("      <") + xml::kModule + attr(xml::kName, m.name) + num(xml::kX, m.x) +
                       num(xml::kY, m.y) + num(xml::kFlip, m.flip) + num(xml::kRotate, m.rotate) + "/>\n";
            }
            out += rect(xml::kRedRect, f.red);
            out += rect(xml::kGreenRect, f.green);
            out += std::string("    </") + xml::kFrame + ">\n";
        }
        out += std::string("  </") + xml::kSprite + ">\n";
    }
    out += std::string("</") + xml::kAnimation + ">\n";
    return out;
}

}  // namespace migformat
