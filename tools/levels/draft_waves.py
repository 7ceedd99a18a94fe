#!/usr/bin/env python3
"""Wave drafting tool: writes the wave file of every story level, Resources/out/outBS.plist for
big level B = 1..6 and small level S = 1..8, from the maps' spawn points, turret points and
spawn doors. Files 21..68 are also the endless order (out21 .. out68, then again from out41),
played on map/infinitemap_1.tmx, so every file sends only from outlets every one of its maps
has. The same maps always give the same files (the random choices are seeded by the level).

    python3 tools/levels/draft_waves.py --maps Resources/map --out Resources/out [--report]

A designer may edit the files afterwards; the tool is only a start. The game never runs it.

The designer's curve
--------------------
Strength. Ordinary enemies of big level B use the enemy-table strength B ("boy_3" in big
level 3). The three difficulties share the files: difficulty adds HP, speed and damage to every
enemy when it is reborn.

Kinds, in the order they first appear (a kind keeps appearing after its debut):
    1-1 boy, girl        the school yard: slow kids from one or two gates at a time
    1-3 chef             slow and tough; teaches focusing fire
    2-1 dama             the suicide attacker: walks up and strikes once; teaches distance
    2-6 boy_max          the first mutation, one or two per wave as elites
    2-8 zhizhu           spiders, first summoned by the boss
    3-1 dog              the fastest enemy; teaches turning on the spot
    4-1 police           tough and hard-hitting
    4-5 police_max
    5-1 worker           the biggest of the ordinary kinds
    5-4 zombie           slow, many, and sent by the factory's spawn door
    5-6 worker_max
    6-2 zombie_max
    6-3 zhizhu           spiders in squads of their own
The newest kind of a big level is the heaviest weight of its mix; the older kinds fill in.
Each kind's debut wave shows it alone in a timeline of its own before it is mixed in.

Bosses end the last small level of every big level, alone in their own timeline of the last
wave with a small escort around them:
    1-8 boss01_1 (the guard)      2-8 boss2_2 (the summoner)    3-8 boss03_3 (the splitter)
    4-8 boss01_4                  5-8 boss2_5                   6-8 boss01_6, then boss03_6
The final level has the guard as its next-to-last wave and the splitter as its last.

Waves. 3 waves in 1-1 and 4 in 1-2; 3 to 6 through big level 1 and 4 to 7 through the later
ones, growing with the small level. Each level has a budget of table HP for its ordinary
enemies (bosses apart): 2000 in 1-1, 8.9 % more in every next level, about 110000 in 6-8. The
budget is shared over the waves so that the last wave is half as big again as the first and
a boss wave brings only an escort; enemies are drawn from the level's mix until the running
total reaches the running budget. So every file of the story order, and therefore of the
endless order, has at least the ordinary HP of the file before it (the endless mode also raises
enemy damage with its wave counter), while the enemy count grows within a big level and
drops back a little when the next big level's stronger kinds arrive. A wave is 2 to 5
timelines (one more for a debut, one for a story text); its timelines start 12 s apart in the
first level and 6 s apart at the end; a queue's delay is 90 frames between enemies at first
and 32 at the end. A timeline uses 1 outlet in the first waves of the game and up to 3 later,
chosen so that consecutive timelines come from other gates.

Commands (the story reads them; the endless mode ignores them):
    showdialog_N  the story texts: 7 opens 1-1's second wave, 9 opens 1-2's second wave
                  (after the bomb lesson), 1 opens 1-3, and 2..6 open the first small level
                  of big levels 2..6, each in a timeline of its own before the enemies.
    pt_1, pt_2    turrets, only on maps with a "paota_point" of that name (from 4-3 on):
                  pt_1 rises early in the first wave, pt_2 in the second.
    td_1          the spawn door, only on maps with a "mondoor" of that name (from 5-4 on):
                  woken in the middle wave; the wave stays open until the door is destroyed.
                  Its table entry (plist/tempdoorInfo.plist) names its queue (plist/queue.plist).
    drop          an empty slot in a queue: it sends nothing, but the names after it wait one
                  more delay. Used before the turret and door commands, so structures wake
                  about 3 s into their wave, once its first enemies are walking.
Supply boxes, coins and diamonds come from the enemy table's drop values, not from the files.
"""
import argparse
import math
import os
import plistlib
import random
import sys
import xml.etree.ElementTree as ET

BIG_LEVELS = 6
SMALL_LEVELS = 8
ENDLESS_MAP = 'infinitemap_1.tmx'

# name, (big, small) of its debut, weight once it is old news
KINDS = [
    ('boy', (1, 1), 3),
    ('girl', (1, 1), 3),
    ('chef', (1, 3), 2),
    ('dama', (2, 1), 2),
    ('boy_max', (2, 6), 0),  # elites are added on their own, not drawn from the mix
    ('dog', (3, 1), 2),
    ('police', (4, 1), 3),
    ('police_max', (4, 5), 0),
    ('worker', (5, 1), 3),
    ('zombie', (5, 4), 3),
    ('worker_max', (5, 6), 0),
    ('zombie_max', (6, 2), 0),
    ('zhizhu', (6, 3), 2),
]
ELITES = ['boy_max', 'police_max', 'worker_max', 'zombie_max']
NEW_KIND_WEIGHT = 6  # the newest kinds of a big level lead its mix

BOSSES = {1: ['boss01'], 2: ['boss2'], 3: ['boss03'], 4: ['boss01'], 5: ['boss2'], 6: ['boss01', 'boss03']}
DIALOGS = {(1, 1): (2, 7), (1, 2): (2, 9), (1, 3): (1, 1), (2, 1): (1, 2), (3, 1): (1, 3), (4, 1): (1, 4),
           (5, 1): (1, 5), (6, 1): (1, 6)}  # level -> (wave, text id)

WAVES = [3, 4, 4, 5, 5, 5, 6, 6]  # by small level in big level 1; one more from big level 2 on
FIRST_BUDGET = 2000.0  # table HP of the ordinary enemies of 1-1
BUDGET_GROWTH = 1.089  # per level along the story (and the endless) order


def read_map(path):
    """Spawn point count and the names of the turret points and doors of one TMX map."""
    root = ET.parse(path).getroot()
    entries, turrets, doors = 0, [], []
    for group in root.findall('objectgroup'):
        names = [o.get('name') for o in group.findall('object')]
        if group.get('name') == 'entry':
            entries = len(names)
        elif group.get('name') == 'paota_point':
            turrets = sorted(names)
        elif group.get('name') == 'mondoor':
            doors = sorted(names)
    return entries, turrets, doors


def debut(kind):
    return next(d for name, d, _ in KINDS if name == kind)


def is_out(level, kind):
    return debut(kind) <= level


def level_index(big, small):
    return (big - 1) * SMALL_LEVELS + (small - 1)


def wave_count(big, small):
    return WAVES[small - 1] + (big >= 2)


def budget(big, small):
    return FIRST_BUDGET * BUDGET_GROWTH ** level_index(big, small)


def mix(big, small):
    """Weighted ordinary kinds of a level: the ones introduced in this big level lead."""
    out = []
    for name, d, weight in KINDS:
        if weight == 0 or not is_out((big, small), name):
            continue
        if name == 'zhizhu' and big < 6:
            continue  # before the lab, spiders come only with the summoner
        out.append((name, NEW_KIND_WEIGHT if d[0] == big else weight))
    return out


class Wave:
    def __init__(self):
        self.timelines = []  # [start seconds, {outlet: (delay frames, [names])}]

    def add(self, start, outlets):
        self.timelines.append([start, outlets])


class Level:
    def __init__(self, big, small, entries, turrets, doors, table):
        self.big, self.small = big, small
        self.table = table
        self.entries, self.turrets, self.doors = entries, turrets, doors
        self.rng = random.Random(1000 + big * 10 + small)
        self.index = level_index(big, small)
        self.waves = []
        self.last_outlets = []

    def strength(self, kind):
        return '%s_%d' % (kind, self.big)

    def pick_outlets(self, count):
        """count distinct outlets, avoiding the ones the previous timeline used."""
        choices = [k for k in range(1, self.entries + 1) if k not in self.last_outlets]
        if len(choices) < count:
            choices = list(range(1, self.entries + 1))
        picked = sorted(self.rng.sample(choices, count))
        self.last_outlets = picked
        return picked

    def queue_delay(self):
        return float(max(32, round(90 - 1.25 * self.index)))

    def timeline_gap(self):
        return max(6.0, round(12.0 - 0.13 * self.index, 1))

    def outlets_per_timeline(self, wave):
        return max(1, min(3, 1 + (self.index + wave) // 9))

    def elites(self, wave, waves):
        """Mutated elites of a wave: the last wave of their debut level has the first one; then
        one a wave from the second wave on, two in the last wave of the later small levels;
        two big levels after their debut they come only in last waves, behind the newer ones."""
        out = []
        for name in ELITES:
            d = debut(name)
            if not is_out((self.big, self.small), name):
                continue
            if d == (self.big, self.small):
                count = 1 if wave == waves else 0
            elif self.big >= d[0] + 2:
                count = 1 if wave == waves else 0
            else:
                count = (1 if wave >= 2 else 0) + (1 if wave == waves and self.small >= 5 else 0)
            out += [name] * count
        return out

    def debuts_in_wave(self, wave):
        """Ordinary kinds that first appear in this level, shown alone in wave 1 (wave 2 in 1-1)."""
        first_wave = 2 if (self.big, self.small) == (1, 1) else 1
        if wave != first_wave:
            return []
        return [name for name, d, w in KINDS if w and d == (self.big, self.small) and name != 'boy'
                and not (name == 'zhizhu' and self.big < 6)]

    def kinds_of_wave(self, wave):
        if (self.big, self.small) == (1, 1):
            return [('boy', 1)] if wave == 1 else [('boy', 3), ('girl', 3)]
        return mix(self.big, self.small)

    def is_boss_wave(self, wave, waves):
        return self.small == SMALL_LEVELS and wave > waves - len(BOSSES[self.big])

    def draw_waves(self, waves):
        """Ordinary names per wave: the level's budget of table HP, shared out so that later
        waves are bigger and a boss wave brings only an escort. Drawing stops once the running
        total reaches the running budget, so a level overshoots by one enemy at most."""
        shares = [0.35 if self.is_boss_wave(w, waves) else 0.8 + 0.4 * (w - 1) / max(1, waves - 1)
                  for w in range(1, waves + 1)]
        level_budget = budget(self.big, self.small)
        spent, planned = 0.0, 0.0
        out = []
        for w in range(1, waves + 1):
            planned += level_budget * shares[w - 1] / sum(shares)
            showcase = [k for k in self.debuts_in_wave(w) for _ in range(3)]
            elites = self.elites(w, waves)
            if self.is_boss_wave(w, waves):
                elites = elites[:1]
            names = [self.strength(k) for k in showcase + elites]
            spent += sum(self.hp(n) for n in names)
            kinds = self.kinds_of_wave(w)
            fodder = []
            while spent < planned or len(fodder) < 3:
                name = self.strength(self.rng.choices([k for k, _ in kinds], [x for _, x in kinds])[0])
                fodder.append(name)
                spent += self.hp(name)
            out.append((showcase, fodder, elites))
        return out

    def hp(self, name):
        return self.table[name]['hp']

    def build_wave(self, wave, waves, showcase, names, elites):
        w = Wave()
        level = (self.big, self.small)
        gap = self.timeline_gap()
        delay = self.queue_delay()
        start = 0.0
        dialog = DIALOGS.get(level)
        if dialog and dialog[0] == wave:
            w.add(start, {1: (0.0, ['showdialog_%d' % dialog[1]])})
            start += 1.0
        # Turrets rise early in the first waves, the door wakes in the middle wave.
        commands = []
        if wave == 1 and 'pt_1' in self.turrets:
            commands.append('pt_1')
        if wave == min(2, waves) and 'pt_2' in self.turrets:
            commands.append('pt_2')
        if wave == (waves + 1) // 2 and 'td_1' in self.doors:
            commands.append('td_1')

        if showcase:
            # The new kind first walks in alone from one gate, slowly.
            w.add(start, {self.pick_outlets(1)[0]: (max(delay, 70.0), [self.strength(k) for k in showcase])})
            start += gap
        # Split the names over timelines of a few outlets each.
        timelines = max(2, min(5, int(math.ceil(len(names) / 5.0))))
        chunks = [names[i::timelines] for i in range(timelines)]
        chunks[-1] = chunks[-1] + [self.strength(e) for e in elites]  # elites close the wave
        for t, chunk in enumerate(chunks):
            if not chunk:
                continue
            outlets = self.pick_outlets(min(self.outlets_per_timeline(wave), len(chunk)))
            queues = {k: (delay, []) for k in outlets}
            for i, name in enumerate(chunk):
                queues[outlets[i % len(outlets)]][1].append(name)
            if t == 0 and commands:
                # Commands ride at the end of the first timeline's first queue; empty "drop"
                # slots before them hold them back until about 3 s into the wave, when the
                # first enemies are already walking.
                queue = queues[outlets[0]][1]
                queue.extend(['drop'] * max(0, int(math.ceil(180.0 / delay)) - len(queue)))
                queue.extend(commands)
            w.add(start, queues)
            start += gap
        if self.is_boss_wave(wave, waves):
            boss = BOSSES[self.big][wave - (waves - len(BOSSES[self.big])) - 1]
            # The boss walks in alone once its escort is on the way.
            w.timelines.append([gap / 2, {self.pick_outlets(1)[0]: (0.0, [self.strength(boss)])}])
            w.timelines.sort(key=lambda t: t[0])
        return w

    def build(self):
        waves = wave_count(self.big, self.small)
        drawn = self.draw_waves(waves)
        self.waves = [self.build_wave(w, waves, *drawn[w - 1]) for w in range(1, waves + 1)]
        return self


def xml_escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def write_plist(level, path, comment):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<!--', xml_escape(comment).replace('--', '-'), '-->',
           '<plist version="1.0">', '<dict>',
           '\t<key>waveNum</key>', '\t<integer>%d</integer>' % len(level.waves),
           '\t<key>outNum</key>', '\t<integer>%d</integer>' % level.entries]
    for n, wave in enumerate(level.waves, 1):
        out += ['\t<key>wave%d</key>' % n, '\t<dict>', '\t\t<key>timelines</key>', '\t\t<array>']
        for start, outlets in wave.timelines:
            out += ['\t\t\t<dict>', '\t\t\t\t<key>startTime</key>', '\t\t\t\t<real>%.1f</real>' % start]
            for k in sorted(outlets):
                delay, names = outlets[k]
                out += ['\t\t\t\t<key>out%d</key>' % k, '\t\t\t\t<dict>',
                        '\t\t\t\t\t<key>delay</key>', '\t\t\t\t\t<real>%.1f</real>' % delay,
                        '\t\t\t\t\t<key>duilie</key>', '\t\t\t\t\t<array>']
                out += ['\t\t\t\t\t\t<string>%s</string>' % xml_escape(name) for name in names]
                out += ['\t\t\t\t\t</array>', '\t\t\t\t</dict>']
            out += ['\t\t\t</dict>']
        out += ['\t\t</array>', '\t</dict>']
    out += ['</dict>', '</plist>', '']
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))


THEMES = ['the school yard', 'the shopping street', 'the residential block', 'the police district',
          'the factory', 'the ruined lab']


def kind_of(name):
    for prefix in ['boy_max', 'girl', 'dog', 'chef', 'dama', 'boy', 'police_max', 'police', 'worker_max',
                   'zombie_max', 'zombie', 'worker', 'boss01', 'boss03', 'boss2', 'zhizhu']:
        if prefix in name:
            return prefix
    return None


def summary(level):
    kinds, total, bosses = {}, 0, []
    commands = []
    for wave in level.waves:
        for _, outlets in wave.timelines:
            for _, names in outlets.values():
                for name in names:
                    kind = kind_of(name)
                    if kind is None:
                        if name != 'drop':
                            commands.append(name)
                        continue
                    total += 1
                    kinds[kind] = kinds.get(kind, 0) + 1
                    if kind.startswith('boss'):
                        bosses.append(name)
    return kinds, total, bosses, commands


def comment_for(level):
    kinds, total, bosses, commands = summary(level)
    text = 'Level %d-%d, %s: %d waves, %d enemies (%s).' % (
        level.big, level.small, THEMES[level.big - 1], len(level.waves), total,
        ', '.join('%s %d' % (k, v) for k, v in sorted(kinds.items())))
    if bosses:
        text += '\nBoss: %s.' % ', '.join(bosses)
    if commands:
        text += '\nCommands: %s.' % ', '.join(commands)
    text += '\nDrafted by tools/levels/draft_waves.py; outlets are the map\'s entry1..entry%d.' % level.entries
    return text


def hit_points(level, table):
    """Total table HP of the ordinary enemies of a level (bosses left out)."""
    total = 0
    for wave in level.waves:
        for _, outlets in wave.timelines:
            for _, names in outlets.values():
                for name in names:
                    kind = kind_of(name)
                    if kind and not kind.startswith('boss'):
                        total += table[name]['hp']
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--maps', default='Resources/map')
    parser.add_argument('--out', default='Resources/out')
    parser.add_argument('--enemies', default='Resources/plist/enemyInfo.plist')
    parser.add_argument('--report', action='store_true', help='print a table of the levels')
    args = parser.parse_args()

    endless_entries, _, _ = read_map(os.path.join(args.maps, ENDLESS_MAP))
    with open(args.enemies, 'rb') as f:
        table = plistlib.load(f)
    levels = []
    for big in range(1, BIG_LEVELS + 1):
        for small in range(1, SMALL_LEVELS + 1):
            entries, turrets, doors = read_map(os.path.join(args.maps, 'level%d%d.tmx' % (big, small)))
            if big >= 2:
                entries = min(entries, endless_entries)  # the endless order plays it too
            level = Level(big, small, entries, turrets, doors, table).build()
            for wave in level.waves:
                for _, outlets in wave.timelines:
                    for _, names in outlets.values():
                        missing = [n for n in names if kind_of(n) and n not in table]
                        if missing:
                            sys.exit('level %d-%d names %s, which the enemy table lacks' % (big, small, missing))
            write_plist(level, os.path.join(args.out, 'out%d%d.plist' % (big, small)), comment_for(level))
            levels.append(level)

    if args.report:
        seen = set()
        print('| Level | Waves | Enemies | Ordinary HP | Kinds | Boss | First appearance | Commands |')
        print('|---|---|---|---|---|---|---|---|')
        for level in levels:
            kinds, total, bosses, commands = summary(level)
            new = [k for k in sorted(kinds) if k not in seen]
            seen.update(kinds)
            print('| %d-%d | %d | %d | %d | %s | %s | %s | %s |' % (
                level.big, level.small, len(level.waves), total, hit_points(level, table),
                ', '.join('%s %d' % (k, v) for k, v in sorted(kinds.items())),
                ', '.join(bosses) or 'no', ', '.join(new) or '-', ', '.join(commands) or '-'))


if __name__ == '__main__':
    main()
