#!/usr/bin/env python3
"""Level tool: lays out the 48 story maps and the endless map as TMX files.

Run it after a build (it reads the decoration sizes from the built map atlas), then commit
the maps:

    python3 tools/levels/make_levels.py --atlas build/Resources/map/mapPic1.plist --out Resources/map

Each map gets the "ground" tile layer (roads of the theme's second ground through its first,
kerbs or edges where they meet, patches of its third ground, worn patches by corner and
details sprinkled so that no tile shows in a grid), decorations in "buildlayer1" (standing pieces with buh 0, flat decals with
buh >= 1, the ground dressing last), the hero
start "out1", enemy entries at the road ends, people walls under every standing piece and
bullet walls under the tall ones, and, later in the story, turret points ("paota_point"),
spawn doors ("mondoor") and gun-gift points ("gift_point").

Every big level is one district (districts.py): the roads take the district's widths and
each small level its own count and places of side roads; the blocks between the roads are
built from the district's kinds of block, with a landmark in the largest, an open square
for crowds, and pieces narrowing the wider roads. Roads, the hero start, the entries, their
trails and the story points are kept free, so every entry reaches the hero. The ground and
its dressing draw on random generators of their own, so reworking them never moves a piece,
a wall or a story point. The same arguments always give the same files. A designer may edit the maps in Tiled afterwards; the tool is only a start.
"""
import argparse
import math
import os
import plistlib
import random
import re

import districts
from geometry import Rect

TILE = 32
WORN_A, WORN_B = 32, 48  # first sheet index of each ground's worn patches
FEATURE = 64  # first sheet index of the transitions from ground A to ground C
THEMES = ['campus', 'street', 'residential', 'police', 'factory', 'lab']

def frame_sizes(atlas_path):
    with open(atlas_path, 'rb') as f:
        frames = plistlib.load(f)['frames']
    sizes = {}
    for name, info in frames.items():
        w, h = (int(v) for v in re.findall(r'-?\d+', info['sourceSize']))
        sizes[name] = (w, h)
    return sizes


def footprint(kind, x, y, w, h):
    """Wall rectangle (y up) under a standing piece placed with its lower-left corner at (x, y)."""
    if kind == 'block':
        return Rect(x, y, w, round(h * 0.7)), True
    if kind == 'solid':
        return Rect(x + 2, y, w - 4, round(h * 0.6)), True
    if kind == 'trunk':
        return Rect(x + round(w * 0.35), y, round(w * 0.3), round(h * 0.22)), True
    if kind == 'lamp':
        return Rect(x + round(w * 0.3), y, round(w * 0.4), 14), False
    return Rect(x, y, w, round(h * 0.45)), False


class Level:
    def __init__(self, name, theme, cols, rows, seed, entries_wanted, story, big, small, sizes):
        self.name, self.theme, self.cols, self.rows = name, theme, cols, rows
        self.w, self.h = cols * TILE, rows * TILE
        self.rng = random.Random(seed)
        self.sizes = sizes
        self.entries_wanted = entries_wanted
        self.story, self.big, self.small = story, big, small
        self.road = [[False] * (cols + 1) for _ in range(rows + 1)]  # corner grid, row 0 at the top
        self.clear = []       # (rectangle y up, kind): 'keep' is never built on, 'road' only by gates
        self.pieces = []      # (frame, x, y, w, h, buh)
        self.footprints = []  # people-wall rectangle of every standing piece, for spacing
        self.walls_people = []
        self.walls_bullet = []
        self.entries = []
        self.turrets = []
        self.doors = []
        self.gifts = []
        self.decal_count = 0

    # -- ground
    def paint(self, rect):
        """Marks the ground-B corners inside a rectangle (y up)."""
        i0 = max(0, int(math.ceil(rect.x / TILE)))
        i1 = min(self.cols, int((rect.x + rect.w) // TILE))
        j0 = max(0, int(math.ceil((self.h - rect.y - rect.h) / TILE)))
        j1 = min(self.rows, int((self.h - rect.y) // TILE))
        for j in range(j0, j1 + 1):
            for i in range(i0, i1 + 1):
                self.road[j][i] = True

    def plaza(self, cx, cy, radius_tiles):
        ci, cj = cx / TILE, (self.h - cy) / TILE
        for j in range(self.rows + 1):
            for i in range(self.cols + 1):
                if (i - ci) ** 2 + (j - cj) ** 2 <= radius_tiles ** 2:
                    self.road[j][i] = True

    def feature_corners(self, rng):
        """Corners of ground C, the theme's small patches inside ground A: kerbed planters in
        the streets, flower beds, gravel, moss and scrub elsewhere; never within a corner of
        ground B (no tile holds both), apart from each other and clear of what stands there."""
        feature = [[False] * (self.cols + 1) for _ in range(self.rows + 1)]
        near_road = [[any(self.road[b][a] for b in range(max(0, j - 1), min(self.rows, j + 1) + 1)
                          for a in range(max(0, i - 1), min(self.cols, i + 1) + 1))
                      for i in range(self.cols + 1)] for j in range(self.rows + 1)]
        planters = self.theme in ('street', 'police')
        blockers = [Rect(x, y, w, h) for _, x, y, w, h, buh in self.pieces if buh == 0] if planters else self.footprints
        wanted = self.cols * self.rows // 100
        for _ in range(wanted * 20):
            if wanted <= 0:
                break
            ci, cj = rng.randint(2, self.cols - 2), rng.randint(2, self.rows - 2)
            if planters:
                tw, th = rng.randint(2, 4), rng.randint(1, 2)
                spots = [(ci + a, cj + b) for b in range(th + 1) for a in range(tw + 1)]
                if any(i > self.cols or j > self.rows or near_road[j][i] for i, j in spots):
                    continue
            else:
                rx, ry = rng.uniform(1.2, 2.8), rng.uniform(1.0, 1.9)
                spots = [(i, j) for j in range(cj - 1, cj + 2) for i in range(ci - 3, ci + 4)
                         if 0 <= i <= self.cols and ((i - ci) / rx) ** 2 + ((j - cj) / ry) ** 2 <= 1 and not near_road[j][i]]
                if len(spots) < 3:
                    continue
            i0, i1 = min(i for i, _ in spots), max(i for i, _ in spots)
            j0, j1 = min(j for _, j in spots), max(j for _, j in spots)
            area = Rect(i0 * TILE, self.h - j1 * TILE, (i1 - i0) * TILE, (j1 - j0) * TILE)
            if any(area.overlaps(b) for b in blockers):
                continue
            if any(feature[j][i] for j in range(max(0, j0 - 2), min(self.rows, j1 + 2) + 1)
                   for i in range(max(0, i0 - 2), min(self.cols, i1 + 2) + 1)):
                continue  # patches stay apart, so none grows into a block of one tile
            for i, j in spots:
                feature[j][i] = True
            wanted -= 1
        return feature

    def worn_corners(self, rng, feature):
        """Which tile corners show the ground's worn look: patches a few tiles across from a
        coarse random field, about half the corners, never at a corner where the two grounds
        meet. Mixed corners break the tiles' 32-pixel repeat."""
        step = 2
        coarse = [[rng.random() for _ in range(self.cols // step + 2)] for _ in range(self.rows // step + 2)]
        worn = []
        for j in range(self.rows + 1):
            line = []
            for i in range(self.cols + 1):
                x0, y0 = i // step, j // step
                tx, ty = (i % step) / step, (j % step) / step
                top = coarse[y0][x0] + (coarse[y0][x0 + 1] - coarse[y0][x0]) * tx
                bottom = coarse[y0 + 1][x0] + (coarse[y0 + 1][x0 + 1] - coarse[y0 + 1][x0]) * tx
                line.append(top + (bottom - top) * ty + (rng.random() - 0.5) * 0.3 > 0.5)
            worn.append(line)
        for r in range(self.rows):
            for c in range(self.cols):
                kinds = {self.road[r][c], self.road[r][c + 1], self.road[r + 1][c], self.road[r + 1][c + 1]}
                if len(kinds) == 2 or feature[r][c] or feature[r][c + 1] or feature[r + 1][c] or feature[r + 1][c + 1]:
                    worn[r][c] = worn[r][c + 1] = worn[r + 1][c] = worn[r + 1][c + 1] = False
        # A wide patch would show its one fully worn tile in a grid: give it a clean spot.
        for j in range(self.rows - 2):
            for i in range(self.cols - 2):
                if all(worn[j + b][i + a] for b in range(4) for a in range(4) if j + b <= self.rows and i + a <= self.cols):
                    worn[j + rng.randint(1, 2)][i + rng.randint(1, 2)] = False
        return worn

    def ground_gids(self):
        """Sheet indices (tools/gen_tiles/README.md) + 1: transitions where the grounds meet,
        worn patches by corner elsewhere, and now and then a plain tile with a detail."""
        rng = random.Random('ground-' + self.name)  # the ground never moves a piece
        feature = self.feature_corners(rng)
        worn = self.worn_corners(rng, feature)
        gids = []
        for r in range(self.rows):
            for c in range(self.cols):
                nw, ne = self.road[r][c], self.road[r][c + 1]
                sw, se = self.road[r + 1][c], self.road[r + 1][c + 1]
                bits = int(nw) + 2 * int(ne) + 4 * int(sw) + 8 * int(se)
                wear = int(worn[r][c]) + 2 * int(worn[r][c + 1]) + 4 * int(worn[r + 1][c]) + 8 * int(worn[r + 1][c + 1])
                patch = int(feature[r][c]) + 2 * int(feature[r][c + 1]) + 4 * int(feature[r + 1][c]) + 8 * int(feature[r + 1][c + 1])
                if patch:
                    index = FEATURE + patch
                elif bits in (0, 15):
                    plain, patches = (0, WORN_A) if bits == 0 else (8, WORN_B)
                    if wear:
                        index = patches + wear
                    elif rng.random() < 0.16 or self.completes_block(gids, r, c, plain + 1):
                        index = plain + rng.randint(1, 7)
                    else:
                        index = plain
                else:
                    index = 16 + bits
                gids.append(index + 1)
        return gids

    def completes_block(self, gids, r, c, gid):
        """Would `gid` at (c, r) close a 3 x 3 block of that one tile (the tiles before it in
        row order already chosen)?"""
        if r < 2 or c < 2:
            return False
        return all(gids[(r - b) * self.cols + c - a] == gid for b in range(3) for a in range(3) if a or b)

    # -- pieces
    def keep_free(self, rect, kind='keep'):
        self.clear.append((rect, kind))

    def free(self, rect, foot, gap=4, over_roads=False):
        if rect.x < 4 or rect.y < 4 or rect.x + rect.w > self.w - 4 or rect.y + rect.h > self.h - 4:
            return False
        for c, kind in self.clear:
            if over_roads and kind == 'road':
                continue  # a gate narrows a road on purpose and leaves its own gap
            if rect.overlaps(c, 2):
                return False
        for f in self.footprints:
            if foot.overlaps(f, gap):
                return False
        return True

    def put(self, frame, kind, x, y, gap=4, over_roads=False):
        """Places a standing piece with its lower-left corner at (x, y) if there is room."""
        w, h = self.sizes[frame]
        x, y = int(round(x)), int(round(y))
        wall, stops_bullets = footprint(kind, x, y, w, h)
        if not self.free(Rect(x, y, w, h), wall, gap, over_roads):
            return False
        self.pieces.append((frame, x, y, w, h, 0))
        self.footprints.append(wall)
        self.walls_people.append(wall)
        if stops_bullets:
            self.walls_bullet.append(wall)
        return True

    def decal(self, frame, x, y):
        w, h = self.sizes[frame]
        x, y = int(round(x)), int(round(y))
        if x < 4 or y < 4 or x + w > self.w - 4 or y + h > self.h - 4:
            return False
        rect = Rect(x, y, w, h)
        if any(rect.overlaps(f) for f in self.footprints):
            return False
        self.decal_count += 1
        self.pieces.append((frame, x, y, w, h, self.decal_count))
        return True



# Road widths in tiles: the main road through the hero start, the side roads.
ROADS = {'campus': (3, 2), 'street': (4, 2), 'residential': (2, 2), 'police': (3, 3),
         'factory': (3, 3), 'lab': (2, 2), 'endless': (3, 2)}
KERB = 10  # pixels kept between a road and the pieces beside it


class Band:
    """A road strip through the whole map: `start` and `size` in pixels along y (a road
    running left-right) or x (a road running up-down)."""
    def __init__(self, level, across, first_tile, tiles):
        self.across = across  # True: runs left-right
        self.tiles = tiles
        if across:
            self.rect = Rect(0, level.h - (first_tile + tiles) * TILE, level.w, tiles * TILE)
            self.start, self.size = self.rect.y, self.rect.h
        else:
            self.rect = Rect(first_tile * TILE, 0, tiles * TILE, level.h)
            self.start, self.size = self.rect.x, self.rect.w

    def centre(self):
        return self.start + self.size / 2


def paint_band(level, band):
    level.paint(band.rect)
    level.keep_free(band.rect, 'road')


def pick_bands(level, rng, across, hero_tile, count, main, side):
    """The hero's road and `count` more, spread apart, as first tiles (rows from the top or
    columns from the left)."""
    limit = level.rows if across else level.cols
    taken = [(hero_tile - main // 2, main)]
    for _ in range(count):
        options = [t for t in range(3, limit - side - 2)
                   if all(t + side + 7 <= a or a + s + 7 <= t for a, s in taken)]
        if not options:
            break
        taken.append((rng.choice(options), side))
    return [Band(level, across, t, s) for t, s in taken]


def gaps_between(bands, length):
    """The open stretches between the roads and the map edges: (start, end) pixels."""
    cuts = sorted((b.start, b.start + b.size) for b in bands)
    spans, at = [], 0
    for a, b in cuts:
        if a - at > 0:
            spans.append((at, a))
        at = max(at, b)
    if length - at > 0:
        spans.append((at, length))
    return spans


def lay_out(level):
    rng = level.rng
    cols, rows = level.cols, level.rows
    if level.name == 'level11':
        hx, hy = 8 * TILE + 16, (rows // 2) * TILE
    else:
        hx, hy = (cols // 2) * TILE + 16, (rows // 2) * TILE
    level.hero = (hx, hy)
    main, side = ROADS[level.theme]
    # Side roads: how many each way changes from one small level to the next.
    pattern = [(1, 1), (1, 2), (2, 1), (0, 2), (2, 2), (1, 1), (2, 0), (1, 2)]
    extra_rows, extra_cols = pattern[(level.small + level.big) % len(pattern)]
    if level.entries_wanted > 8:
        extra_rows, extra_cols = 2, 2
    if rows < 28:
        extra_rows = min(extra_rows, 1)
    hero_row, hero_col = (level.h - hy) // TILE, hx // TILE
    across = pick_bands(level, rng, True, hero_row, extra_rows, main, side)
    if level.name == 'level11':
        down = [Band(level, False, hero_col - 1, 2), Band(level, False, hero_col + 13, 2)]
    else:
        down = pick_bands(level, rng, False, hero_col, extra_cols, main, side)
    for band in across + down:
        paint_band(level, band)
    # The hero's surroundings stay free; on the second map wide enough for the bomb
    # tutorial's ring of enemies.
    if level.name == 'level12':
        level.plaza(hx, hy, 3.5)
        level.keep_free(Rect(hx - 160, hy - 160, 320, 320))
    else:
        level.plaza(hx, hy, 2.5)
        level.keep_free(Rect(hx - 110, hy - 110, 220, 220))
    if level.name == 'level11':
        level.keep_free(Rect(hx - 40, hy - 60, 520, 120))

    # Entries at the road ends, then along the edges with a trail kept to the nearest road.
    for band in across:
        y = round(band.centre())
        level.entries += [(16, y), (level.w - 16, y)]
    for band in down:
        x = round(band.centre())
        level.entries += [(x, level.h - 16), (x, 16)]
    road_ys = [b.centre() for b in across]
    road_xs = [b.centre() for b in down]
    candidates = [(level.w * f, 16) for f in (0.2, 0.8, 0.5)] + [(16, level.h * f) for f in (0.25, 0.75)] + \
                 [(level.w - 16, level.h * f) for f in (0.25, 0.75)]
    for ex, ey in candidates:
        if len(level.entries) >= level.entries_wanted:
            break
        ex, ey = round(ex), round(ey)
        if any(abs(ex - x) < 96 and abs(ey - y) < 96 for x, y in level.entries):
            continue
        level.entries.append((ex, ey))
        if ey == 16:
            trail = Rect(ex - 40, 0, 80, min(road_ys))
        else:
            x_road = min(road_xs, key=lambda x: abs(x - ex))
            trail = Rect(min(ex, x_road) - 8, ey - 40, abs(x_road - ex) + 16, 80)
        level.keep_free(trail)
        level.paint(trail)
    level.entries = level.entries[:level.entries_wanted]
    for ex, ey in level.entries:
        level.keep_free(Rect(ex - 48, ey - 48, 96, 96))

    # The blocks between the roads.
    blocks = []
    for y0, y1 in gaps_between(across, level.h):
        for x0, x1 in gaps_between(down, level.w):
            block = Rect(x0 + KERB, y0 + KERB, x1 - x0 - 2 * KERB, y1 - y0 - 2 * KERB)
            if block.w >= 64 and block.h >= 64:
                blocks.append(block)

    if level.story:
        reserve_story_points(level, blocks, hx, hy)

    districts.fill(level, blocks, across, down)


def reserve_story_points(level, blocks, hx, hy):
    """Turrets, spawn doors and gun gifts get their spots before anything is built: beside a
    road (so they are always reachable), away from the hero start."""
    rng = level.rng

    def road_side_spot(size):
        options = [b for b in blocks if b.w >= size + 40 and b.h >= size + 40]
        for _ in range(400):
            if not options:
                return None
            b = rng.choice(options)
            x = rng.randint(b.x + 8, b.x + b.w - size - 8)
            sides = [y for y, ok in ((b.y + 4, b.y > KERB + 4), (b.y + b.h - size - 4, b.y + b.h < level.h - KERB - 4)) if ok]
            if not sides:
                continue
            y = rng.choice(sides)
            rect = Rect(x, y, size, size)
            if rect.near(hx, hy, 260) or y > level.h - 140 - size:
                continue
            if any(rect.overlaps(c, 12) for c, kind in level.clear if kind == 'keep'):
                continue
            level.keep_free(Rect(x - 12, y - 12, size + 24, size + 24))
            return x, y
        return None

    if level.big >= 3 and level.small >= 2:
        for n in range(1 + (level.small >= 6)):
            spot = road_side_spot(48)
            if spot:
                level.turrets.append(('pt_%d' % (n + 1), 'paota_%d' % (level.big + 1), spot))
    if level.big >= 4 and level.small >= 3:
        spot = road_side_spot(64)
        if spot:
            level.doors.append(('td_1', 'door_%d' % (level.big + 1), spot))
    if level.small in (2, 5):
        spot = road_side_spot(32)
        if spot:
            level.gifts.append(((level.big * 2 + level.small // 3) % 6 + 1, spot))


def tmx_object(oid, name, x, y_up, w, h, map_h, props=None, point=False):
    """An object whose reader-side rectangle is (x, y_up, w, h), y up."""
    y_tmx = map_h - y_up - h
    attrs = 'id="%d"' % oid
    if name:
        attrs += ' name="%s"' % name
    attrs += ' x="%g" y="%g"' % (x, y_tmx)
    if w or h:
        attrs += ' width="%g" height="%g"' % (w, h)
    body = ''
    if props:
        body += '   <properties>\n'
        for k, v in props:
            kind = ' type="int"' if isinstance(v, int) else ''
            body += '    <property name="%s"%s value="%s"/>\n' % (k, kind, v)
        body += '   </properties>\n'
    if point:
        body += '   <point/>\n'
    if body:
        return '  <object %s>\n%s  </object>\n' % (attrs, body)
    return '  <object %s/>\n' % attrs


# The four looks of each theme's ground, as Tiled's terrain brush names them.
GROUNDS = {
    'campus': ('grass', 'paving', 'dry grass', 'mossy paving', 'flower bed'),
    'street': ('sidewalk', 'asphalt', 'grimy sidewalk', 'patched asphalt', 'planted verge'),
    'residential': ('lawn', 'dirt path', 'clover', 'mud', 'gravel'),
    'police': ('concrete', 'asphalt', 'stained concrete', 'patched asphalt', 'planted verge'),
    'factory': ('metal plates', 'concrete', 'rusty plates', 'oily concrete', 'gravel pit'),
    'lab': ('lab floor', 'rubble', 'sooty floor', 'dark rubble', 'moss'),
    'endless': ('sand', 'cracked earth', 'pale sand', 'dark earth', 'scrub'),
}
GROUND_COLOURS = ('#e05040', '#4070e0', '#e0a040', '#40c0b0', '#a040e0')  # brush swatches only


def terrain_set(theme):
    """A corner terrain set over the tile set, so a designer painting with Tiled's terrain
    brush gets the same seamless joins as the tool: colours 1 ground A, 2 ground B, 3 worn A,
    4 worn B, 5 ground C."""
    out = ['  <wangsets>\n   <wangset name="%s ground" type="corner" tile="-1">\n' % theme]
    for n, (name, colour) in enumerate(zip(GROUNDS[theme], GROUND_COLOURS)):
        tile = (0, 8, WORN_A + 15, WORN_B + 15, FEATURE + 15)[n]
        out.append('    <wangcolor name="%s" color="%s" tile="%d" probability="1"/>\n' % (name, colour, tile))
    for index in range(80):
        if index < 16:
            corners = [1 if index < 8 else 2] * 4
        else:
            plain, marked = {16: (1, 2), WORN_A: (1, 3), WORN_B: (2, 4), FEATURE: (1, 5)}[index // 16 * 16]
            corners = [marked if (index % 16) >> bit & 1 else plain for bit in range(4)]
        nw, ne, sw, se = corners
        # Tiled's order: top, top-right, right, bottom-right, bottom, bottom-left, left, top-left.
        out.append('    <wangtile tileid="%d" wangid="0,%d,0,%d,0,%d,0,%d"/>\n' % (index, ne, se, sw, nw))
    out.append('   </wangset>\n  </wangsets>\n')
    return ''.join(out)


def write_tmx(level, path):
    gids = level.ground_gids()
    oid = 1
    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n')
    out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="9" nextobjectid="%d">\n'
               % (level.cols, level.rows, 100000))
    out.append(' <tileset firstgid="1" name="%s" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="80" columns="8">\n'
               '  <image source="tiles_%s.png" width="272" height="340"/>\n' % (level.theme, level.theme))
    out.append(terrain_set(level.theme) + ' </tileset>\n')
    out.append(' <layer id="1" name="ground" width="%d" height="%d">\n  <data encoding="csv">\n' % (level.cols, level.rows))
    lines = []
    for r in range(level.rows):
        row = gids[r * level.cols:(r + 1) * level.cols]
        lines.append(','.join(str(g) for g in row))
    out.append(',\n'.join(lines) + '\n  </data>\n </layer>\n')

    def group(gid, name, objects):
        return ' <objectgroup id="%d" name="%s">\n%s </objectgroup>\n' % (gid, name, ''.join(objects))

    objs = []
    for n, (frame, x, y, w, h, buh) in enumerate(level.pieces):
        objs.append(tmx_object(oid, 'build%d' % (n + 1), x, y, w, h, level.h, [('filename', frame), ('buh', buh)]))
        oid += 1
    out.append(group(2, 'buildlayer1', objs))
    objs = []
    for n, (ex, ey) in enumerate(level.entries):
        objs.append(tmx_object(oid, 'entry%d' % (n + 1), ex, ey - 32, 32, 32, level.h))
        oid += 1
    out.append(group(3, 'entry', objs))
    out.append(group(4, 'hero', [tmx_object(oid, 'out1', level.hero[0], level.hero[1], 0, 0, level.h, point=True)]))
    oid += 1
    for gid, name, walls in ((5, 'collide_people', level.walls_people), (6, 'collide_bullet', level.walls_bullet)):
        objs = []
        for wall in walls:
            objs.append(tmx_object(oid, '', wall.x, wall.y, wall.w, wall.h, level.h))
            oid += 1
        out.append(group(gid, name, objs))
    if level.gifts:
        objs = []
        for giftid, (x, y) in level.gifts:
            objs.append(tmx_object(oid, 'gift%d' % giftid, x, y, 32, 32, level.h, [('giftid', giftid)]))
            oid += 1
        out.append(group(7, 'gift_point', objs))
    if level.turrets:
        objs = []
        for name, plist, (x, y) in level.turrets:
            objs.append(tmx_object(oid, name, x, y, 48, 48, level.h, [('plist', plist)]))
            oid += 1
        out.append(group(8, 'paota_point', objs))
    if level.doors:
        objs = []
        for name, plist, (x, y) in level.doors:
            objs.append(tmx_object(oid, name, x, y, 64, 64, level.h, [('plist', plist)]))
            oid += 1
        out.append(group(9, 'mondoor', objs))
    out.append('</map>\n')
    text = ''.join(out).replace('nextobjectid="100000"', 'nextobjectid="%d"' % oid)
    with open(path, 'w') as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--atlas', required=True, help='built map atlas plist (build/Resources/map/mapPic1.plist)')
    parser.add_argument('--out', required=True, help='folder for the TMX files (Resources/map)')
    args = parser.parse_args()
    sizes = frame_sizes(args.atlas)
    os.makedirs(args.out, exist_ok=True)
    for big in range(6):
        for small in range(8):
            cols = 40 + 3 * big + (small * 3) // 2
            rows = 25 + 2 * big + small // 2
            name = 'level%d%d' % (big + 1, small + 1)
            level = Level(name, THEMES[big], cols, rows, 1000 + big * 10 + small, 8, True, big, small, sizes)
            lay_out(level)
            write_tmx(level, os.path.join(args.out, name + '.tmx'))
    level = Level('infinitemap_1', 'endless', 56, 36, 7777, 12, False, 3, 4, sizes)
    lay_out(level)
    write_tmx(level, os.path.join(args.out, 'infinitemap_1.tmx'))


if __name__ == '__main__':
    main()
