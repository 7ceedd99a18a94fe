"""District builders for the level tool: what stands in the blocks between the roads.

Every big level is one district with its own kinds of block (a campus's halls and
courtyards, a street's shop rows and market, ...); each map picks its blocks' kinds from
its own seeded generator, keeps one block open for crowds and gives its largest block the
district's landmark. Pieces go through Level.put, which keeps the roads, the hero start,
the entries and the story points free, so every entry still reaches the hero.
"""
import random

from geometry import Rect

# How each standing piece stops things (see footprint() in make_levels.py).
KIND = {
    'campus_tree.png': 'trunk', 'campus_bush.png': 'low', 'campus_bench.png': 'low', 'campus_lamp.png': 'lamp',
    'campus_bin.png': 'low', 'campus_wall.png': 'block', 'campus_building.png': 'block',
    'street_car_red.png': 'solid', 'street_car_blue.png': 'solid', 'street_stall.png': 'solid',
    'street_hydrant.png': 'low', 'street_bin.png': 'low', 'street_shop.png': 'block',
    'residential_tree.png': 'trunk', 'residential_hedge.png': 'low', 'residential_fence.png': 'low',
    'residential_car.png': 'solid', 'residential_bin.png': 'low', 'residential_house.png': 'block',
    'police_car.png': 'solid', 'police_barricade.png': 'low', 'police_cone.png': 'low', 'police_sandbags.png': 'solid',
    'police_crate.png': 'solid', 'police_fence.png': 'low', 'police_wall.png': 'block',
    'factory_crate.png': 'solid', 'factory_barrel.png': 'solid', 'factory_barrel_red.png': 'solid',
    'factory_pipe.png': 'solid', 'factory_machine.png': 'solid', 'factory_pallet.png': 'low', 'factory_wall.png': 'block',
    'lab_tank.png': 'solid', 'lab_tank_broken.png': 'solid', 'lab_console.png': 'solid', 'lab_desk.png': 'low',
    'lab_rubble.png': 'low', 'lab_wall.png': 'block', 'lab_wall_broken.png': 'block',
    'campus_wall_side.png': 'block', 'police_wall_side.png': 'block', 'factory_wall_side.png': 'block',
    'lab_wall_side.png': 'block', 'factory_silo.png': 'solid',
    'endless_deadtree.png': 'trunk', 'endless_rock.png': 'solid', 'endless_wreck.png': 'solid',
    'endless_barrel.png': 'solid', 'endless_rubble.png': 'low', 'endless_ruin.png': 'block',
}
DECALS = {
    'campus': ['decal_puddle.png', 'decal_crack.png', 'decal_blood.png'],
    'street': ['decal_manhole.png', 'decal_oil.png', 'decal_crack.png', 'decal_blood.png', 'decal_puddle.png'],
    'residential': ['decal_puddle.png', 'decal_blood.png', 'decal_crack.png'],
    'police': ['decal_crack.png', 'decal_blood.png', 'decal_oil.png', 'decal_manhole.png'],
    'factory': ['decal_oil.png', 'decal_oil.png', 'decal_crack.png', 'decal_manhole.png'],
    'lab': ['decal_goo.png', 'decal_goo.png', 'decal_blood.png', 'decal_crack.png'],
    'endless': ['decal_crack.png', 'decal_blood.png', 'decal_oil.png'],
}


class Builder:
    def __init__(self, level):
        self.level, self.rng = level, level.rng

    def size(self, frame):
        return self.level.sizes[frame]

    def put(self, frame, x, y, gap=4, over_roads=False):
        return self.level.put(frame, KIND[frame], x, y, gap, over_roads)

    def row(self, frames, x0, x1, y, spacing=0, holes=()):
        """Pieces side by side from x0 to x1 on the line y; `holes` are (start, end) spans
        left open (doorways, alleys)."""
        x, n = x0, 0
        while True:
            frame = frames[n % len(frames)] if isinstance(frames, list) else frames
            w, h = self.size(frame)
            if x + w > x1:
                return
            hole = next(((a, b) for a, b in holes if x < b and x + w > a), None)
            if hole:
                x = hole[1]
                continue
            if self.put(frame, x, y, gap=-1):
                x += w + spacing
                n += 1
            else:
                x += 16

    def column(self, frame, x, y0, y1, holes=()):
        """A line of pieces up from y0 to y1, each footprint touching the next (a side wall
        segment's footprint reaches into the next one's, so the wall reads unbroken)."""
        w, h = self.size(frame)
        side = frame.endswith('_side.png')
        foot = round(h * {'block': 0.7, 'solid': 0.6, 'low': 0.45}.get(KIND[frame], 0.45))
        step = h - 34 if side else max(8, foot)
        y = y0
        while y + h <= y1:
            if any(y < b and y + step > a for a, b in holes):
                y += 8
                continue
            self.put(frame, x, y, gap=-(foot - step) - 1 if side else -1)
            y += step

    def side_walls(self, frame, b, top_h, hole=True):
        """Side segments down both ends of a block, from its foot wall up to its top wall,
        a way in half way; they lean into the end walls' footprints to close the corners."""
        w, h = self.size(frame)
        step = h - 34
        mid = b.y + b.h / 2
        for x in (b.x, b.x + b.w - w):
            y = b.y + 6
            while y <= top_y(b, top_h) - step / 2:
                if not (hole and y < mid + 40 and y + step > mid - 40):
                    self.put(frame, x, y, gap=-24)
                y += step

    def scatter(self, frames, rect, count, gap=10):
        for _ in range(count * 20):
            if count <= 0:
                return
            frame = self.rng.choice(frames)
            w, h = self.size(frame)
            if rect.w <= w or rect.h <= h:
                continue
            x = self.rng.randint(rect.x, rect.x + rect.w - w)
            y = self.rng.randint(rect.y, rect.y + rect.h - h)
            if self.put(frame, x, y, gap):
                count -= 1

    def grid(self, frame, rect, step_x, step_y, skip=0.0):
        w, h = self.size(frame)
        y = rect.y
        while y + h <= rect.y + rect.h:
            x = rect.x
            while x + w <= rect.x + rect.w:
                if self.rng.random() >= skip:
                    self.put(frame, x, y)
                x += step_x
            y += step_y

    def decals(self, rect, count, frames):
        for _ in range(count):
            frame = self.rng.choice(frames)
            w, h = self.size(frame)
            if rect.w > w and rect.h > h:
                self.level.decal(frame, self.rng.randint(rect.x, rect.x + rect.w - w),
                                 self.rng.randint(rect.y, rect.y + rect.h - h))

    def doorway(self, rect, width=72):
        """A gap in a wall line across `rect`, somewhere away from the corners."""
        if rect.w < width + 80:
            return (rect.x, rect.x + rect.w)
        a = self.rng.randint(rect.x + 40, rect.x + rect.w - width - 40)
        return (a, a + width)


def inset(rect, d):
    return Rect(rect.x + d, rect.y + d, rect.w - 2 * d, rect.h - 2 * d)


def top_y(b, frame_h):
    return b.y + b.h - frame_h


# -- campus: halls in rows, walled courtyards, lawns with trees, a paved quad
def campus_hall(k, b):
    w, h = k.size('campus_building.png')
    k.row('campus_building.png', b.x, b.x + b.w, top_y(b, h), holes=[k.doorway(b, 64)] if b.w > 420 else [])
    front = Rect(b.x, b.y, b.w, max(0, b.h - h - 8))
    if front.h > 60:
        k.row(['campus_lamp.png', 'campus_bush.png', 'campus_bush.png'], b.x + 10, b.x + b.w, front.y + front.h - 44, spacing=50)
        k.scatter(['campus_tree.png', 'campus_bench.png'], Rect(front.x, front.y, front.w, front.h - 50), front.w // 150)


def campus_courtyard(k, b):
    ww, wh = k.size('campus_wall.png')
    k.row('campus_wall.png', b.x, b.x + b.w, top_y(b, wh))
    k.row('campus_wall.png', b.x, b.x + b.w, b.y, holes=[k.doorway(b)])
    k.side_walls('campus_wall_side.png', b, wh)
    inner = inset(b, 60)
    if inner.w > 80 and inner.h > 80:
        tw, th = k.size('campus_tree.png')
        k.put('campus_tree.png', inner.x + inner.w / 2 - tw / 2, inner.y + inner.h / 2 - th / 3)
        k.scatter(['campus_bench.png', 'campus_bench.png', 'campus_lamp.png', 'campus_bin.png'], inner, inner.w * inner.h // 16000 + 1, 20)


def campus_lawn(k, b):
    k.scatter(['campus_tree.png', 'campus_tree.png', 'campus_bush.png', 'campus_bench.png'], b, b.w * b.h // 9000 + 1, 16)


def campus_quad(k, b):
    # A paved path across the lawn, lamps at the corners, benches along the foot.
    k.level.paint(Rect(b.x + b.w / 2 - 24, b.y - 12, 48, b.h + 24))
    lw, lh = k.size('campus_lamp.png')
    for x in (b.x + 8, b.x + b.w - lw - 8):
        for y in (b.y + 8, b.y + b.h - lh - 8):
            k.put('campus_lamp.png', x, y)
    k.row('campus_bench.png', b.x + 80, b.x + b.w - 80, b.y + 8, spacing=90)


def campus_landmark(k, b):
    """The main hall: two rows of buildings joined into one long block, a lawn in front."""
    w, h = k.size('campus_building.png')
    k.row('campus_building.png', b.x, b.x + b.w, top_y(b, h))
    if b.h > 2 * h + 80:
        k.row('campus_building.png', b.x + w // 2, b.x + b.w, top_y(b, h) - round(h * 0.55), holes=[k.doorway(b, 90)])
    campus_lawn(k, Rect(b.x, b.y, b.w, max(0, b.h - 2 * h)))


# -- shopping street: shop fronts with alleys, market stalls, parked cars
def street_shops(k, b):
    w, h = k.size('street_shop.png')
    alleys = []
    x = b.x + 2 * w + k.rng.randint(0, w)
    while x < b.x + b.w - w:
        alleys.append((x, x + 56))
        x += 56 + k.rng.randint(2, 3) * w
    k.row('street_shop.png', b.x, b.x + b.w, top_y(b, h), holes=alleys)
    if b.h >= 2 * h + 40:
        # Back to back: a second row of shops facing the road below, stalls between the rows.
        k.row('street_shop.png', b.x, b.x + b.w, b.y, holes=alleys[::-1])
        k.row(['street_stall.png', 'street_bin.png', 'street_hydrant.png', 'street_bin.png'], b.x + 20, b.x + b.w,
              top_y(b, h) - 84, spacing=60, holes=alleys)
    else:
        k.row(['street_stall.png', 'street_bin.png', 'street_hydrant.png'], b.x + 20, b.x + b.w,
              max(b.y + 6, top_y(b, h) - 90), spacing=70)


def street_market(k, b):
    sw, sh = k.size('street_stall.png')
    k.grid('street_stall.png', inset(b, 30), sw + 56, sh + 48, skip=0.15)


def street_carpark(k, b):
    cw, ch = k.size('street_car_red.png')
    k.grid(k.rng.choice(['street_car_red.png', 'street_car_blue.png']), inset(b, 24), cw + 20, ch + 64, skip=0.3)
    k.scatter(['street_car_red.png', 'street_car_blue.png'], inset(b, 24), 2)


def street_landmark(k, b):
    """The market square: shops round the top, stalls in rows."""
    w, h = k.size('street_shop.png')
    k.row('street_shop.png', b.x, b.x + b.w, top_y(b, h), holes=[k.doorway(b, 64)])
    street_market(k, Rect(b.x, b.y, b.w, max(0, b.h - h - 20)))


# -- residential block: houses with gardens and hedges, garages, a park
def residential_plots(k, b):
    hw, hh = k.size('residential_house.png')
    cw, ch = k.size('residential_car.png')
    hedge_w, hedge_h = k.size('residential_hedge.png')
    plot = hw + cw + 30 if k.rng.random() < 0.5 else hw + 70
    x = b.x
    while x + hw <= b.x + b.w:
        k.put('residential_house.png', x, top_y(b, hh))
        if plot > hw + 100:
            if k.rng.random() < 0.7:
                k.put('residential_car.png', x + hw + 14, top_y(b, hh) + 6)   # the garage drive
            k.level.paint(Rect(x + hw + 20, b.y - 12, 40, top_y(b, hh) - b.y + 20))
        garden = Rect(x, b.y + hedge_h, min(plot, b.x + b.w - x), max(0, top_y(b, hh) - b.y - hedge_h - 10))
        if garden.h > 60:
            k.scatter(['residential_tree.png', 'residential_bin.png', 'residential_fence.png'], garden, 1 + (garden.h > 160))
        k.row(['residential_hedge.png'], x, min(x + plot - 60, b.x + b.w), b.y)
        x += plot


def residential_park(k, b):
    hedge_w, hedge_h = k.size('residential_hedge.png')
    k.row('residential_hedge.png', b.x, b.x + b.w, top_y(b, hedge_h), holes=[k.doorway(b)])
    k.row('residential_hedge.png', b.x, b.x + b.w, b.y, holes=[k.doorway(b)])
    k.scatter(['residential_tree.png'] * 3 + ['residential_fence.png'], inset(b, 50), b.w * b.h // 9000 + 1, 14)


def residential_garages(k, b):
    cw, ch = k.size('residential_car.png')
    fw, fh = k.size('residential_fence.png')
    k.row(['residential_car.png', 'residential_fence.png'], b.x, b.x + b.w, top_y(b, ch), spacing=12)
    if b.h > 2 * ch + 80:
        k.row(['residential_fence.png', 'residential_car.png'], b.x + 40, b.x + b.w, b.y, spacing=40)


def residential_landmark(k, b):
    """The village green: a hedged lawn of old trees, with houses along its top."""
    hw, hh = k.size('residential_house.png')
    k.row('residential_house.png', b.x, b.x + b.w, top_y(b, hh), spacing=30)
    residential_park(k, Rect(b.x, b.y, b.w, max(0, b.h - hh - 16)))


# -- police district: car parks, walled compounds, barricaded checkpoints
def police_carpark(k, b):
    k.level.paint(inset(b, 12))
    cw, ch = k.size('police_car.png')
    k.grid('police_car.png', inset(b, 20), cw + 16, ch + 70, skip=0.25)
    k.scatter(['police_cone.png'], b, b.w // 90)


def police_compound(k, b):
    ww, wh = k.size('police_wall.png')
    k.row('police_wall.png', b.x, b.x + b.w, top_y(b, wh))
    k.row('police_fence.png', b.x, b.x + b.w, b.y, holes=[k.doorway(b, 80)])
    k.side_walls('police_wall_side.png', b, wh)
    inner = inset(b, 50)
    if inner.w > 60 and inner.h > 60:
        k.scatter(['police_crate.png', 'police_sandbags.png', 'police_car.png'], inner, inner.w * inner.h // 14000 + 1, 16)


def police_checkpoint(k, b):
    """Staggered barricade lines: a maze the crowd must squeeze through."""
    bw, bh = k.size('police_barricade.png')
    y, left = b.y + 20, True
    while y + bh < b.y + b.h:
        gap = (b.x + 30, b.x + 110) if left else (b.x + b.w - 110, b.x + b.w - 30)
        k.row(['police_barricade.png', 'police_sandbags.png'], b.x, b.x + b.w, y, holes=[gap])
        y += 110
        left = not left


def police_landmark(k, b):
    """The station: walls round a yard with its cars, sandbags at the gate."""
    police_compound(k, b)
    police_carpark(k, inset(b, 60))


# -- factory: conveyor halls, tank yards, stores of crates
def factory_hall(k, b):
    ww, wh = k.size('factory_wall.png')
    k.row('factory_wall.png', b.x, b.x + b.w, top_y(b, wh))
    k.row('factory_wall.png', b.x, b.x + b.w, b.y, holes=[k.doorway(b, 80)])
    k.side_walls('factory_wall_side.png', b, wh)
    inner = inset(b, 70)
    pw, ph = k.size('factory_pipe.png')
    y = inner.y
    while y + ph < inner.y + inner.h:
        # A conveyor: pipe sections end to end, a machine at its head, a way through the middle.
        mid = inner.x + inner.w / 2
        k.row(['factory_machine.png', 'factory_pipe.png', 'factory_pipe.png'], inner.x, inner.x + inner.w, y,
              holes=[(mid - 36, mid + 36)])
        y += ph + 70


def factory_tanks(k, b):
    bw, bh = k.size('factory_barrel.png')
    for _ in range(max(1, b.w * b.h // 40000)):
        cx = k.rng.randint(b.x, max(b.x, b.x + b.w - 3 * bw))
        cy = k.rng.randint(b.y, max(b.y, b.y + b.h - 3 * bh))
        frame = k.rng.choice(['factory_barrel.png', 'factory_barrel_red.png'])
        for i in range(3):
            for j in range(2):
                k.put(frame if k.rng.random() < 0.8 else 'factory_barrel_red.png', cx + i * (bw - 2), cy + j * round(bh * 0.6), gap=-1)
    k.scatter(['factory_silo.png'], b, 1 + b.w // 400)
    k.decals(b, 4, ['decal_oil.png'])


def factory_store(k, b):
    cw, ch = k.size('factory_crate.png')
    k.grid('factory_crate.png', inset(b, 20), cw + 60, ch + 40, skip=0.3)
    k.scatter(['factory_pallet.png', 'factory_barrel.png'], b, b.w // 160 + 1)


def factory_landmark(k, b):
    """The main conveyor hall, across the biggest block, its silos along the front."""
    sw, sh = k.size('factory_silo.png')
    if b.h > 2 * sh + 160:
        k.row('factory_silo.png', b.x + 20, b.x + b.w - 20, b.y, spacing=16, holes=[k.doorway(b, 80)])
        b = Rect(b.x, b.y + sh + 30, b.w, b.h - sh - 30)
    factory_hall(k, b)


# -- ruined lab: rooms with broken walls, consoles, tank rows with spills
def lab_walls(k, b, broken):
    ww, wh = k.size('lab_wall.png')
    frames = ['lab_wall_broken.png' if k.rng.random() < broken else 'lab_wall.png' for _ in range(12)]
    k.row(frames, b.x, b.x + b.w, top_y(b, wh))
    k.row(frames[::-1], b.x, b.x + b.w, b.y, holes=[k.doorway(b, 80)])
    k.side_walls('lab_wall_side.png', b, wh, hole=k.rng.random() < 0.6)


def lab_room(k, b):
    lab_walls(k, b, 0.3)
    inner = inset(b, 60)
    if inner.w > 80 and inner.h > 60:
        cw, ch = k.size('lab_console.png')
        k.row(['lab_console.png', 'lab_console.png', 'lab_desk.png'], inner.x, inner.x + inner.w, inner.y + inner.h - ch,
              holes=[(inner.x + inner.w / 2 - 40, inner.x + inner.w / 2 + 40)])
        k.scatter(['lab_desk.png', 'lab_rubble.png'], Rect(inner.x, inner.y, inner.w, max(1, inner.h - ch - 30)), 2)
    k.decals(b, 3, ['decal_goo.png', 'decal_blood.png'])


def lab_tanks(k, b):
    tw, th = k.size('lab_tank.png')
    y = b.y + 10
    while y + th < b.y + b.h:
        k.row(['lab_tank.png', 'lab_tank.png', 'lab_tank_broken.png'] if k.rng.random() < 0.5 else
              ['lab_tank_broken.png', 'lab_tank.png'], b.x + 10, b.x + b.w - 10, y, spacing=14,
              holes=[k.doorway(b, 64)])
        y += th + 56
    k.decals(b, 8, ['decal_goo.png', 'decal_goo.png', 'decal_blood.png'])


def lab_ruin(k, b):
    k.level.paint(inset(b, 30))
    k.scatter(['lab_rubble.png', 'lab_rubble.png', 'lab_wall_broken.png', 'lab_tank_broken.png', 'lab_desk.png'], b,
              b.w * b.h // 16000 + 1, 16)


def lab_landmark(k, b):
    """The containment hall: walled, rows of tanks inside, half of them burst."""
    lab_walls(k, b, 0.5)
    lab_tanks(k, inset(b, 56))


# -- endless map: a wasteland of ruins
def endless_ruin(k, b):
    rw, rh = k.size('endless_ruin.png')
    k.row('endless_ruin.png', b.x, b.x + b.w, top_y(b, rh), holes=[k.doorway(b, 80)])
    k.scatter(['endless_rubble.png', 'endless_barrel.png', 'endless_wreck.png'], Rect(b.x, b.y, b.w, b.h - rh - 20), 3)


def endless_waste(k, b):
    k.scatter(['endless_deadtree.png', 'endless_rock.png', 'endless_rock.png', 'endless_wreck.png', 'endless_barrel.png',
               'endless_rubble.png'], b, b.w * b.h // 15000 + 1, 20)


def endless_landmark(k, b):
    endless_ruin(k, b)
    endless_waste(k, inset(b, 40))


# Block kinds per district with their weights; the landmark goes in the largest block.
BLOCKS = {
    'campus': ([(campus_hall, 3), (campus_courtyard, 3), (campus_lawn, 2)], campus_quad, campus_landmark),
    'street': ([(street_shops, 5), (street_market, 2), (street_carpark, 2)], street_carpark, street_landmark),
    'residential': ([(residential_plots, 6), (residential_park, 1), (residential_garages, 2)], residential_park, residential_landmark),
    'police': ([(police_carpark, 3), (police_compound, 3), (police_checkpoint, 2)], police_carpark, police_landmark),
    'factory': ([(factory_hall, 3), (factory_tanks, 2), (factory_store, 3)], factory_store, factory_landmark),
    'lab': ([(lab_room, 4), (lab_tanks, 2), (lab_ruin, 2)], lab_ruin, lab_landmark),
    'endless': ([(endless_ruin, 2), (endless_waste, 4)], endless_waste, endless_landmark),
}


def open_square(k, b):
    """A block left open for crowds and bosses: paved, with a few pieces round its rim."""
    if k.level.theme not in ('street', 'campus'):  # these squares keep their pavement and lawn
        k.level.paint(inset(b, 16))
    frames = {'campus': ['campus_lamp.png', 'campus_bin.png'], 'street': ['street_bin.png', 'street_hydrant.png'],
              'residential': ['residential_bin.png', 'residential_tree.png'], 'police': ['police_cone.png'],
              'factory': ['factory_pallet.png', 'factory_barrel.png'], 'lab': ['lab_rubble.png'],
              'endless': ['endless_rock.png']}[k.level.theme]
    for x, y in ((b.x, b.y), (b.x + b.w - 60, b.y), (b.x, b.y + b.h - 90), (b.x + b.w - 60, b.y + b.h - 90)):
        k.put(k.rng.choice(frames), x, y)


def gates(k, across, down):
    """Choke points on the wider side roads: pieces narrowing the road from both kerbs."""
    pieces = {'street': ('street_car_red.png', 'street_car_blue.png'), 'police': ('police_sandbags.png', 'police_barricade.png'),
              'factory': ('factory_crate.png', 'factory_pallet.png'), 'lab': ('lab_rubble.png', 'lab_desk.png'),
              'endless': ('endless_wreck.png', 'endless_rubble.png')}.get(k.level.theme)
    if not pieces:
        return
    lvl = k.level
    hx, hy = lvl.hero
    for band in across:
        if band.size < 96:
            continue
        for _ in range(2):
            x = k.rng.randint(60, lvl.w - 160)
            if abs(x - hx) < 260 or any(abs(x + 50 - d.centre()) < d.size / 2 + 70 for d in down):
                continue
            bottom, top = pieces
            tw, th = k.size(top)
            k.put(bottom, x, band.start + 2, over_roads=True)
            k.put(top, x, band.start + band.size - th + round(th * 0.55) - 2, over_roads=True)
    for band in down:
        if band.size < 96 or not k.level.theme in ('police', 'factory', 'lab'):
            continue
        small = {'police': 'police_cone.png', 'factory': 'factory_barrel.png', 'lab': 'lab_rubble.png'}[k.level.theme]
        sw, sh = k.size(small)
        for _ in range(2):
            y = k.rng.randint(60, lvl.h - 160)
            if abs(y - hy) < 260 or any(abs(y - a.centre()) < a.size / 2 + 90 for a in across):
                continue
            k.put(small, band.start + 2, y, over_roads=True)
            k.put(small, band.start + band.size - sw - 2, y, over_roads=True)


def parked_cars(k, across, down):
    """Cars along one kerb of the shopping street's roads."""
    if k.level.theme not in ('street', 'residential'):
        return
    frames = ['street_car_red.png', 'street_car_blue.png'] if k.level.theme == 'street' else ['residential_car.png']
    hx, hy = k.level.hero
    for band in across:
        if band.size < 96:
            continue
        x = 20
        while x < k.level.w - 120:
            if k.rng.random() < 0.45 and abs(x - hx) > 200 and \
                    not any(abs(x + 53 - d.centre()) < d.size / 2 + 70 for d in down):
                k.put(k.rng.choice(frames), x, band.start + band.size - 66, over_roads=True)
            x += 120 + k.rng.randint(0, 60)


def split(blocks):
    """Big blocks become smaller ones with alleys between them: more buildings, and narrow
    ways the crowd has to file through."""
    out = []
    for b in blocks:
        parts = [b]
        if b.h > 380:
            half = (b.h - 48) // 2
            parts = [Rect(b.x, b.y, b.w, half), Rect(b.x, b.y + half + 48, b.w, b.h - half - 48)]
        for p in parts:
            if p.w > 760:
                half = (p.w - 56) // 2
                out += [Rect(p.x, p.y, half, p.h), Rect(p.x + half + 56, p.y, p.w - half - 56, p.h)]
            else:
                out.append(p)
    return out


KERB_PIECES = {
    'campus': ['campus_lamp.png', 'campus_tree.png', 'campus_lamp.png', 'campus_bin.png'],
    'street': ['street_hydrant.png', 'street_bin.png', 'street_hydrant.png'],
    'residential': ['residential_tree.png', 'residential_bin.png', 'residential_tree.png'],
    'police': ['police_cone.png', 'police_barricade.png', 'police_cone.png'],
    'factory': ['factory_barrel.png', 'factory_pallet.png', 'factory_barrel_red.png'],
    'lab': ['lab_rubble.png', 'lab_tank_broken.png', 'lab_rubble.png'],
    'endless': ['endless_rubble.png', 'endless_deadtree.png'],
}


def kerbs(k, blocks):
    """Street furniture along the kerbs: lamps and trees by the campus paths, hydrants by the
    shops, cones by the police roads; whatever still has room after the blocks are built."""
    frames = KERB_PIECES[k.level.theme]
    for b in blocks:
        for y in (b.y + 2, b.y + b.h - 2):
            x = b.x + k.rng.randint(20, 80)
            while x < b.x + b.w - 40:
                frame = k.rng.choice(frames)
                w, h = k.size(frame)
                k.put(frame, x, y if y == b.y + 2 else y - h, gap=12)
                x += k.rng.randint(130, 220)


def road_markings(k, across, down):
    """Lane dashes down the middle of the paved roads, zebra crossings before the
    crossroads of the street and police roads, manholes off the middle line."""
    level = k.level
    hx, hy = level.hero
    lw, lh = k.size('decal_lane.png')
    zw, zh = k.size('decal_zebra.png')
    mw, mh = k.size('decal_manhole.png')
    for band in across + down:
        others = down if band.across else across
        length = level.w if band.across else level.h
        c = band.centre()

        def crossing(at, size):
            return any(o.start - 8 < at + size and at < o.start + o.size + 8 for o in others)

        at = 8
        while at < length - lw:
            x, y = (at, c - lh / 2) if band.across else (c - lh / 2, at)
            if not crossing(at, lw) and (x - hx) ** 2 + (y - hy) ** 2 > 110 ** 2:
                level.decal('decal_lane.png' if band.across else 'decal_lane_v.png', x, y)
            at += lw + 28
        at = k.rng.randint(100, 300)
        while at < length - 100:
            if not crossing(at, mw):
                x, y = (at, c + band.size / 4 - mh / 2) if band.across else (c + band.size / 4 - mw / 2, at)
                level.decal('decal_manhole.png', x, y)
            at += k.rng.randint(280, 460)
        if band.across and level.theme in ('street', 'police'):
            for o in others:
                for x in (o.start - zw - 6, o.start + o.size + 6):
                    y = band.start + 4
                    while y + zh <= band.start + band.size - 2:
                        if (x + zw / 2 - hx) ** 2 + (y + zh / 2 - hy) ** 2 > 120 ** 2:
                            level.decal('decal_zebra.png', x, y)
                        y += zh + 2


# Ground dressing per district: (frame, weight) laid anywhere off the pieces, and what lies
# on the roads only (skid marks along roads running left-right, drains at their kerbs).
DRESSING = {
    'campus': [('decal_leaves.png', 5), ('decal_litter.png', 2), ('decal_weeds.png', 2), ('decal_stain.png', 1),
               ('decal_puddle.png', 1)],
    'street': [('decal_litter.png', 3), ('decal_stain.png', 3), ('decal_weeds.png', 1), ('decal_leaves.png', 1)],
    'residential': [('decal_leaves.png', 5), ('decal_puddle.png', 2), ('decal_litter.png', 1), ('decal_weeds.png', 2)],
    'police': [('decal_stain.png', 3), ('decal_scorch.png', 2), ('decal_litter.png', 2), ('decal_weeds.png', 1)],
    'factory': [('decal_stain.png', 4), ('decal_scorch.png', 2), ('decal_weeds.png', 2), ('decal_litter.png', 1)],
    'lab': [('decal_scorch.png', 2), ('decal_stain.png', 3), ('decal_litter.png', 3), ('decal_weeds.png', 1)],
    'endless': [('decal_scorch.png', 3), ('decal_stain.png', 2), ('decal_leaves.png', 1), ('decal_weeds.png', 2)],
}
ROAD_DRESSING = {'street': ('tyres', 'drains'), 'police': ('tyres', 'drains'), 'factory': ('tyres', 'drains'),
                 'endless': ('tyres',)}


def dress_ground(level, across):
    """Leaves, litter, stains, skid marks and drains over the ground, from a generator of
    their own so that they never move a wall, an entry or a story point."""
    rng = random.Random('dressing-' + level.name)
    frames, weights = zip(*DRESSING[level.theme])
    for _ in range(level.cols * level.rows // 20):
        frame = rng.choices(frames, weights)[0]
        w, h = level.sizes[frame]
        level.decal(frame, rng.randint(4, level.w - w - 4), rng.randint(4, level.h - h - 4))
    if level.theme not in ROAD_DRESSING:
        return
    tw, th = level.sizes['decal_tyres.png']
    dw, dh = level.sizes['decal_drain.png']
    laid = ROAD_DRESSING[level.theme]
    for band in across:
        for _ in range(max(1, level.cols // 12)):
            level.decal('decal_tyres.png', rng.randint(8, level.w - tw - 8),
                        rng.randint(int(band.start) + 4, int(band.start + band.size - th - 4)))
        x = rng.randint(40, 200)
        while 'drains' in laid and x < level.w - dw - 8:
            level.decal('decal_drain.png', x, band.start - dh // 2 + 1 if rng.random() < 0.5 else band.start + band.size - dh // 2 - 1)
            x += rng.randint(260, 420)


def fill(level, blocks, across, down):
    k = Builder(level)
    kinds, square, landmark = BLOCKS[level.theme]
    if blocks:
        biggest = max(blocks, key=lambda b: b.w * b.h)
        others = split([b for b in blocks if b is not biggest])
        roomy = [b for b in others if b.w > 160 and b.h > 160]
        square_block = k.rng.choice(roomy) if roomy and len(others) > 2 else None
        landmark(k, biggest)
        for b in others:
            if b is square_block:
                open_square(k, b)
            else:
                fn = k.rng.choices([f for f, _ in kinds], [w for _, w in kinds])[0]
                fn(k, b)
    kerbs(k, blocks)
    gates(k, across, down)
    parked_cars(k, across, down)
    if level.theme in ('street', 'police', 'factory'):
        road_markings(k, across, down)
    # Decals everywhere, roads too, the theme's own mix.
    k.decals(Rect(0, 0, level.w, level.h), level.cols * level.rows // 30, DECALS[level.theme])
    dress_ground(level, across)

