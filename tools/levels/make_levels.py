#!/usr/bin/env python3
"""Level tool: lays out the 48 story maps and the endless map as TMX files.

Run it after a build (it reads the decoration sizes from the built map atlas), then commit
the maps:

    python3 tools/levels/make_levels.py --atlas build/Resources/map/mapPic1.plist --out Resources/map

Each map gets the "ground" tile layer (roads of the theme's second ground through its first),
decorations in "buildlayer1" (standing pieces with buh 0, flat decals with buh >= 1), the hero
start "out1", enemy entries at the road ends, people walls under every standing piece and
bullet walls under the tall ones, and, later in the story, turret points ("paota_point"),
spawn doors ("mondoor") and gun-gift points ("gift_point"). The same arguments always give
the same files. A designer may edit the maps in Tiled afterwards; the tool is only a start.
"""
import argparse
import math
import os
import plistlib
import random
import re

TILE = 32
THEMES = ['campus', 'street', 'residential', 'police', 'factory', 'lab']

# Standing pieces per theme: (frame, footprint kind, weight). Footprint kinds:
#   block  - buildings and walls: the lower 70 % of the picture, stops people and bullets
#   solid  - cars, crates, machines, tanks: the lower 60 %, stops people and bullets
#   trunk  - trees: a small trunk box, stops people and bullets
#   low    - benches, bins, hedges, fences, cones: the lower 45 %, stops people only
PIECES = {
    'campus': [('campus_tree.png', 'trunk', 8), ('campus_bush.png', 'low', 5), ('campus_bench.png', 'low', 2),
               ('campus_lamp.png', 'lamp', 1), ('campus_bin.png', 'low', 1)],
    'street': [('street_car_red.png', 'solid', 3), ('street_car_blue.png', 'solid', 3), ('street_stall.png', 'solid', 2),
               ('street_hydrant.png', 'low', 2), ('street_bin.png', 'low', 3)],
    'residential': [('residential_tree.png', 'trunk', 7), ('residential_hedge.png', 'low', 3),
                    ('residential_fence.png', 'low', 2), ('residential_car.png', 'solid', 2), ('residential_bin.png', 'low', 2)],
    'police': [('police_car.png', 'solid', 3), ('police_barricade.png', 'low', 3), ('police_cone.png', 'low', 3),
               ('police_sandbags.png', 'solid', 3), ('police_crate.png', 'solid', 2), ('police_fence.png', 'low', 2)],
    'factory': [('factory_crate.png', 'solid', 4), ('factory_barrel.png', 'solid', 3), ('factory_barrel_red.png', 'solid', 2),
                ('factory_pipe.png', 'solid', 2), ('factory_machine.png', 'solid', 3), ('factory_pallet.png', 'low', 2)],
    'lab': [('lab_tank.png', 'solid', 3), ('lab_tank_broken.png', 'solid', 2), ('lab_console.png', 'solid', 3),
            ('lab_desk.png', 'low', 3), ('lab_rubble.png', 'low', 3)],
    'endless': [('endless_deadtree.png', 'trunk', 4), ('endless_rock.png', 'solid', 4), ('endless_wreck.png', 'solid', 2),
                ('endless_barrel.png', 'solid', 3), ('endless_rubble.png', 'low', 3)],
}
# The row of buildings and wall segments along the top edge of each theme.
SKYLINE = {
    'campus': ['campus_building.png', 'campus_building.png', 'campus_wall.png'],
    'street': ['street_shop.png'],
    'residential': ['residential_house.png', 'residential_house.png', 'residential_fence.png'],
    'police': ['police_wall.png', 'police_fence.png'],
    'factory': ['factory_wall.png'],
    'lab': ['lab_wall.png', 'lab_wall_broken.png'],
    'endless': ['endless_ruin.png'],
}
DECALS = ['decal_blood.png', 'decal_oil.png', 'decal_goo.png', 'decal_puddle.png', 'decal_manhole.png', 'decal_crack.png']


def frame_sizes(atlas_path):
    with open(atlas_path, 'rb') as f:
        frames = plistlib.load(f)['frames']
    sizes = {}
    for name, info in frames.items():
        w, h = (int(v) for v in re.findall(r'-?\d+', info['sourceSize']))
        sizes[name] = (w, h)
    return sizes


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def overlaps(self, o, gap=0):
        return not (self.x + self.w + gap <= o.x or o.x + o.w + gap <= self.x or
                    self.y + self.h + gap <= o.y or o.y + o.h + gap <= self.y)

    def near(self, px, py, radius):
        cx = min(max(px, self.x), self.x + self.w)
        cy = min(max(py, self.y), self.y + self.h)
        return (cx - px) ** 2 + (cy - py) ** 2 < radius * radius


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
    def __init__(self, name, theme, cols, rows, seed, entries_wanted, story, big, small):
        self.name, self.theme, self.cols, self.rows = name, theme, cols, rows
        self.w, self.h = cols * TILE, rows * TILE
        self.rng = random.Random(seed)
        self.entries_wanted = entries_wanted
        self.story, self.big, self.small = story, big, small
        self.road = [[False] * (cols + 1) for _ in range(rows + 1)]  # corner grid, row 0 at the top
        self.clear = []       # rectangles (y up) that must stay free of pieces
        self.pieces = []      # (frame, x, y, w, h, buh)
        self.walls_people = []
        self.walls_bullet = []
        self.entries = []
        self.turrets = []
        self.doors = []
        self.gifts = []

    # -- ground
    def road_rows(self, top_row, height=2):
        for j in range(top_row, min(top_row + height + 1, self.rows + 1)):
            for i in range(self.cols + 1):
                self.road[j][i] = True
        y_top = self.h - top_row * TILE
        self.clear.append(Rect(0, y_top - height * TILE, self.w, height * TILE))

    def road_cols(self, left_col, width=2):
        for j in range(self.rows + 1):
            for i in range(left_col, min(left_col + width + 1, self.cols + 1)):
                self.road[j][i] = True
        self.clear.append(Rect(left_col * TILE, 0, width * TILE, self.h))

    def plaza(self, cx, cy, radius_tiles):
        ci, cj = cx / TILE, (self.h - cy) / TILE
        for j in range(self.rows + 1):
            for i in range(self.cols + 1):
                if (i - ci) ** 2 + (j - cj) ** 2 <= radius_tiles ** 2:
                    self.road[j][i] = True

    def ground_gids(self):
        gids = []
        for r in range(self.rows):
            for c in range(self.cols):
                nw, ne = self.road[r][c], self.road[r][c + 1]
                sw, se = self.road[r + 1][c], self.road[r + 1][c + 1]
                bits = int(nw) + 2 * int(ne) + 4 * int(sw) + 8 * int(se)
                if bits == 0:
                    index = self.rng.randint(1, 7) if self.rng.random() < 0.10 else 0
                elif bits == 15:
                    index = 8 + (self.rng.randint(1, 7) if self.rng.random() < 0.06 else 0)
                else:
                    index = 16 + bits
                gids.append(index + 1)
        return gids

    def is_road_at(self, x, y):
        i = min(max(int(round(x / TILE)), 0), self.cols)
        j = min(max(int(round((self.h - y) / TILE)), 0), self.rows)
        return self.road[j][i]

    # -- pieces
    def free(self, rect, gap=6):
        if rect.x < 8 or rect.y < 8 or rect.x + rect.w > self.w - 8 or rect.y + rect.h > self.h - 8:
            return False
        for c in self.clear:
            if rect.overlaps(c, 4):
                return False
        for p in self.pieces:
            if p[5] == 0 and rect.overlaps(Rect(p[1], p[2], p[3], p[4]), gap):
                return False
        return True

    def place(self, frame, kind, x, y, w, h):
        self.pieces.append((frame, x, y, w, h, 0))
        wall, stops_bullets = footprint(kind, x, y, w, h)
        self.walls_people.append(wall)
        if stops_bullets:
            self.walls_bullet.append(wall)


def lay_out(level, sizes):
    rng = level.rng
    cols, rows = level.cols, level.rows
    # Hero start: left of centre on the first level (the tutorial ring lies 400 to its right).
    if level.name == 'level11':
        hx, hy = 8 * TILE + 16, (rows // 2) * TILE
    else:
        hx, hy = (cols // 2) * TILE + 16, (rows // 2) * TILE
    level.hero = (hx, hy)

    # Roads: one through the hero each way, one more each way on larger maps; entries at
    # their ends, then along the edges with a kept-free trail to the nearest road.
    hero_row = (level.h - hy) // TILE - 1
    hero_col = hx // TILE - 1
    level.road_rows(hero_row)
    level.road_cols(hero_col)
    road_rows, road_cols = [hero_row], [hero_col]
    if rows >= 28:
        road_rows.append(hero_row - 8 if hero_row > rows // 2 else hero_row + 8)
    if cols >= 46 or level.name == 'level11':
        road_cols.append(hero_col + 14 if hero_col < cols // 2 else hero_col - 14)
    if level.entries_wanted > 8:
        road_rows.append(3)
        road_cols.append(3)
    for r in road_rows[1:]:
        level.road_rows(r)
    for c in road_cols[1:]:
        level.road_cols(c)
    level.plaza(hx, hy, 3.5)
    # The hero's surroundings stay free: the bomb tutorial's ring of enemies and the
    # tutorial's walk to the right.
    level.clear.append(Rect(hx - 160, hy - 160, 320, 320))
    if level.name == 'level11':
        level.clear.append(Rect(hx - 40, hy - 60, 520, 120))

    for r in road_rows:
        y = level.h - (r + 1) * TILE
        level.entries += [(16, y), (level.w - 16, y)]
    for c in road_cols:
        x = (c + 1) * TILE
        level.entries += [(x, level.h - 16), (x, 16)]
    # More entries along the bottom and the sides, each with a trail to a road.
    road_ys = [level.h - (r + 1) * TILE for r in road_rows]
    road_xs = [(c + 1) * TILE for c in road_cols]
    candidates = [(level.w * f, 16) for f in (0.2, 0.8, 0.5)] + [(16, level.h * f) for f in (0.25, 0.75)] + \
                 [(level.w - 16, level.h * f) for f in (0.25, 0.75)]
    for ex, ey in candidates:
        if len(level.entries) >= level.entries_wanted:
            break
        if any(abs(ex - x) < 96 and abs(ey - y) < 96 for x, y in level.entries):
            continue
        level.entries.append((ex, ey))
        if ey == 16:
            y_road = min(road_ys)
            level.clear.append(Rect(ex - 40, 0, 80, y_road))
        else:
            x_road = min(road_xs, key=lambda x: abs(x - ex))
            level.clear.append(Rect(min(ex, x_road) - 8, ey - 40, abs(x_road - ex) + 16, 80))
    level.entries = level.entries[:level.entries_wanted]
    for ex, ey in level.entries:
        level.clear.append(Rect(ex - 48, ey - 48, 96, 96))

    # Skyline: buildings and wall segments along the top edge, between the roads.
    skyline = SKYLINE[level.theme]
    x = 12
    while x < level.w - 40:
        frame = skyline[rng.randrange(len(skyline))]
        w, h = sizes[frame]
        y = level.h - h - 10
        if x + w < level.w - 12 and level.free(Rect(x, y, w, h), 0):
            level.place(frame, 'block', x, y, w, h)
            x += w + rng.randint(0, 24)
        else:
            x += 32

    # Scattered pieces, weighted by the theme's table, denser later in the story.
    table = PIECES[level.theme]
    weights = [p[2] for p in table]
    target = int(cols * rows / (22 - min(level.big * 2 + level.small // 2, 10)))
    tries = 0
    placed = 0
    while placed < target and tries < target * 60:
        tries += 1
        frame, kind, _ = rng.choices(table, weights)[0]
        w, h = sizes[frame]
        x = rng.randint(16, level.w - w - 16)
        y = rng.randint(16, level.h - h - 16)
        if level.free(Rect(x, y, w, h)):
            level.place(frame, kind, x, y, w, h)
            placed += 1

    # Flat decals on the ground (on roads too), drawn under everything that stands.
    for n in range(int(cols * rows / 45)):
        frame = DECALS[rng.randrange(len(DECALS))]
        w, h = sizes[frame]
        x = rng.randint(16, level.w - w - 16)
        y = rng.randint(16, level.h - h - 16)
        rect = Rect(x, y, w, h)
        if any(rect.overlaps(Rect(p[1], p[2], p[3], p[4])) for p in level.pieces if p[5] == 0):
            continue
        level.pieces.append((frame, x, y, w, h, 1 + n))

    # Story extras: turrets from the police district on, spawn doors from the factory on,
    # a gun gift in two levels of every big level.
    if level.story:
        def open_spot(size):
            for _ in range(400):
                x = rng.randint(64, level.w - 64 - size)
                y = rng.randint(64, level.h - 140 - size)
                rect = Rect(x, y, size, size)
                if level.free(rect, 12) and not rect.near(hx, hy, 260):
                    level.clear.append(rect)
                    return x, y
            return None
        if level.big >= 3 and level.small >= 2:
            for n in range(1 + (level.small >= 6)):
                spot = open_spot(48)
                if spot:
                    level.turrets.append(('pt_%d' % (n + 1), 'paota_%d' % (level.big + 1), spot))
        if level.big >= 4 and level.small >= 3:
            spot = open_spot(64)
            if spot:
                level.doors.append(('td_1', 'door_%d' % (level.big + 1), spot))
        if level.small in (2, 5):
            spot = open_spot(32)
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


def write_tmx(level, path):
    gids = level.ground_gids()
    oid = 1
    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n')
    out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="32" tileheight="32" infinite="0" nextlayerid="9" nextobjectid="%d">\n'
               % (level.cols, level.rows, 100000))
    out.append(' <tileset firstgid="1" name="%s" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="32" columns="8">\n'
               '  <image source="tiles_%s.png" width="272" height="136"/>\n </tileset>\n' % (level.theme, level.theme))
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
            level = Level(name, THEMES[big], cols, rows, 1000 + big * 10 + small, 8, True, big, small)
            lay_out(level, sizes)
            write_tmx(level, os.path.join(args.out, name + '.tmx'))
    level = Level('infinitemap_1', 'endless', 56, 36, 7777, 12, False, 3, 4)
    lay_out(level, sizes)
    write_tmx(level, os.path.join(args.out, 'infinitemap_1.tmx'))


if __name__ == '__main__':
    main()
