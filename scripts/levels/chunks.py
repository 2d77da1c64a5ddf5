"""The chunk catalogue: every template by kind, in collections.

A chunk is (length, list of things); each thing is built by a function of an id source. Kinds carry a tier
in their name where the campaign grows harder (Jump1 .. Jump3): the orders pick the tier by level.
Crowd chunks also declare their runner balance (gained minus the most a planned run can lose) so the
orders can be checked to leave a crowd at every point.
"""

from art import anchors, cash, coin, enemy, gem, mob, road, scenery
from props import (CROWD_KILL, SOLO_KILL, Ids, box, formation, free_runner, gate, hammer, hurdle, lane_row,
                   sides, slide_bar, wall)

ADD_CLASS = 0     # the gate class of positive gates in the scene's GatesManager
REMOVE_CLASS = 3  # the gate class of negative gates ("Remove")
GAIN_CLEARANCE = 22  # how far into a chunk its first gate or free runner stands
HAMMER_COST = 3   # runners a hammer may take from a run that does not slide under it in time
# A low hammer sweeps the road down to the ground, so no slide or jump passes under it: whichever runners of
# the train cross its swing as the head comes by are hit, whatever the input, and the rest run on.
LOW_HAMMER_COST = 5
GROUND_REACH = 4.4  # from the pivot to the head's centre: the head sweeps the ground


def coins(z_from, z_to, x=0.0, y=1.0, step=2.0, value=2):
    out, z = [], z_from
    while z <= z_to + 1e-6:
        out.append(coin([x, y, z], value))
        z += step
    return out


class Chunk:
    def __init__(self, length, build, balance=0, colour=None):
        self.length = length
        self.build = build
        self.balance = balance
        self.colour = colour


def plus(z, n):
    return lambda ids: [gate(ids, z, n, ADD_CLASS)]


def minus(z, n):
    return lambda ids: [gate(ids, z, -n, REMOVE_CLASS)]


def things(*makers):
    """Joins makers (functions of the id source) and ready objects into one builder."""
    def build(ids):
        out = []
        for m in makers:
            if callable(m):
                out.extend(m(ids))
            elif isinstance(m, list):
                out.extend(m)
            else:
                out.append(m)
        return out
    return build


def runners_at(z, n):
    return lambda ids: [free_runner(ids, z + 1.5 * i) for i in range(n)]


def hammer_at(z, tag=CROWD_KILL, x=0.0, mode="Swing", reverse=False, low=False):
    # The single body cannot slide: solo hammers reach the ground.
    reach = GROUND_REACH if low or tag == SOLO_KILL else None
    return lambda ids: [hammer(ids, z, tag, x=x, mode=mode, reverse=reverse, reach=reach)]


def box_at(z, count):
    return lambda ids: [box(ids, z, count)]


# ---- crowd: the train rides the centre line; taps jump, holds slide --------------------------------------

CROWD = {
    "CrowdGates": {
        "CrowdGatesA": [Chunk(28, things(plus(8, 5), coins(14, 24)), 5),
                   Chunk(30, things(plus(6, 3), coins(10, 14), plus(20, 4)), 7)],
        "CrowdGatesB": [Chunk(28, things(plus(10, 6), gem([0, 1.2, 18]), gem([0, 1.2, 22])), 6),
                   Chunk(30, things(plus(8, 4), runners_at(16, 2), coins(22, 28)), 6)],
    },
    # Runners join at the front and push the train back, and gate runners run back to its tail: gains stand
    # GAIN_CLEARANCE into a chunk so that no obstacle of the chunk before lies under the train when they come.
    "Crowd": {
        "CrowdA": [Chunk(40, things(coins(6, 16), lambda ids: [formation(GAIN_CLEARANCE, 4)]), 4),
                   Chunk(36, things(gem([0, 1.2, 10]), gem([0, 1.2, 13]), runners_at(GAIN_CLEARANCE, 3)), 3)],
        "CrowdB": [Chunk(38, things(cash([0, 1, 8]), cash([0, 1, 12]), lambda ids: [formation(GAIN_CLEARANCE, 6)]), 6),
                   Chunk(38, things(gem([0, 1.2, 10]), lambda ids: [formation(GAIN_CLEARANCE - 2, 3)],
                                    runners_at(GAIN_CLEARANCE + 8, 1)), 4)],
    },
    "Jump1": {
        "Jump1A": [Chunk(24, things(hurdle(12), coins(4, 8)))],
        "Jump1B": [Chunk(24, things(hurdle(10), coins(9, 11, y=2.2, step=1), coins(16, 20)))],
    },
    "Jump2": {
        "Jump2A": [Chunk(30, things(hurdle(8), hurdle(19), coins(24, 28)))],
        "Jump2B": [Chunk(30, things(hurdle(10), gem([0, 2.3, 10]), hurdle(21), gem([0, 2.3, 21])))],
    },
    "Jump3": {
        "Jump3A": [Chunk(34, things(hurdle(7), hurdle(16), hurdle(25), coins(28, 32)))],
        "Jump3B": [Chunk(34, things(hurdle(8), gem([0, 2.3, 8]), hurdle(16), hurdle(26), gem([0, 2.3, 26])))],
    },
    "Slide1": {
        "Slide1A": [Chunk(24, things(slide_bar(12), coins(4, 8)))],
        "Slide1B": [Chunk(24, things(coins(8, 16, y=0.6, step=1.5), slide_bar(12)))],
    },
    "Slide2": {
        "Slide2A": [Chunk(30, things(slide_bar(9), hurdle(20), coins(24, 28)))],
        "Slide2B": [Chunk(30, things(hurdle(8), slide_bar(19), cash([0, 0.6, 19])))],
    },
    "Slide3": {
        "Slide3A": [Chunk(34, things(slide_bar(7), hurdle(16), slide_bar(25)))],
        "Slide3B": [Chunk(34, things(slide_bar(8), slide_bar(17), hurdle(26), gem([0, 2.3, 26])))],
    },
    "Hazard1": {
        "Hazard1A": [Chunk(30, things(hammer_at(14), coins(20, 28)), -HAMMER_COST)],
        "Hazard1B": [Chunk(28, things(box_at(12, 2), coins(18, 26)), -2)],
    },
    "Hazard2": {
        "Hazard2A": [Chunk(32, things(hammer_at(10), hurdle(21), cash([0, 1, 27])), -HAMMER_COST)],
        "Hazard2B": [Chunk(34, things(box_at(8, 4), slide_bar(22), coins(26, 32)), -4)],
    },
    "Hazard3": {
        "Hazard3A": [Chunk(36, things(hammer_at(12, reverse=True, low=True), box_at(27, 2)), -LOW_HAMMER_COST - 2)],
        "Hazard3B": [Chunk(36, things(box_at(8, 4), hammer_at(18, low=True), hurdle(28)), -4 - LOW_HAMMER_COST)],
    },
    "Risk1": {
        "Risk1A": [Chunk(40, things(coins(6, 14), plus(GAIN_CLEARANCE, 4), minus(GAIN_CLEARANCE + 10, 2)), 2)],
        "Risk1B": [Chunk(44, things(coins(6, 12), plus(GAIN_CLEARANCE, 4), hurdle(GAIN_CLEARANCE + 9),
                                    minus(GAIN_CLEARANCE + 16, 2)), 2)],
    },
    "Risk2": {
        "Risk2A": [Chunk(48, things(plus(GAIN_CLEARANCE, 7), minus(GAIN_CLEARANCE + 8, 3),
                                    slide_bar(GAIN_CLEARANCE + 18)), 4)],
        "Risk2B": [Chunk(48, things(plus(GAIN_CLEARANCE, 5), box_at(GAIN_CLEARANCE + 9, 3),
                                    minus(GAIN_CLEARANCE + 18, 2), gem([0, 1.2, GAIN_CLEARANCE + 22])), 0)],
    },
    "Risk3": {
        "Risk3A": [Chunk(52, things(plus(GAIN_CLEARANCE, 10), minus(GAIN_CLEARANCE + 8, 5), hurdle(GAIN_CLEARANCE + 17),
                                    minus(GAIN_CLEARANCE + 24, 3)), 2)],
        "Risk3B": [Chunk(54, things(plus(GAIN_CLEARANCE, 10), hammer_at(GAIN_CLEARANCE + 9),
                                    minus(GAIN_CLEARANCE + 18, 4), slide_bar(GAIN_CLEARANCE + 26)),
                         6 - HAMMER_COST)],
    },
}

# ---- solo: one body steered across the road; rows close lanes so every held direction meets a wall ---

def rows(*layout):
    return lambda ids: [lane_row(z, block) for z, block in layout]


def mobs(z, xs):
    return lambda ids: [mob([x, 0, z], SOLO_KILL) for x in xs]


def fighters(z, xs, tag=SOLO_KILL, scale=1.0):
    return lambda ids: [enemy(ids("enemy"), [x, 0, z], tag, scale) for x in xs]


SOLO = {
    "Mobs": {
        "MobsA": [Chunk(34, things(mobs(10, [-3.2, -1.9, -0.6]), coins(8, 12, x=2.5), mobs(24, [0.6, 1.9, 3.2]),
                                   coins(22, 26, x=-2.5)))],
        "MobsB": [Chunk(34, things(mobs(10, [-1.0, 0, 1.0]), coins(8, 12, x=-3), mobs(24, [-3.2, -1.9, -0.6, 0.7]),
                                   coins(22, 26, x=3)))],
    },
    "Obs": {
        "ObsA": [Chunk(44, things(rows((10, "right"), (22, "centre"), (34, "left")), coins(20, 24, x=-3),
                                  gem([3, 1.2, 34])))],
        "ObsB": [Chunk(36, things(rows((10, "rightCentre"), (24, "left")), coins(8, 12, x=-3), coins(22, 26, x=2.5)))],
    },
    "Obs2": {
        # Rows that share an open side follow each other closely; the one swing across the road gets room.
        "Obs2A": [Chunk(58, things(rows((8, "left"), (20, "centre"), (32, "left"), (48, "right")),
                                   gem([3, 1.2, 26]), gem([-3, 1.2, 48])))],
        "Obs2B": [Chunk(58, things(rows((8, "rightCentre"), (20, "centre"), (32, "right"), (48, "left")),
                                   cash([-3, 1, 26]), cash([3, 1, 48])))],
    },
    "Road": {
        "RoadA": [Chunk(38, things(lambda ids: [sides(12)], coins(10, 14), rows((26, "centre")),
                                   cash([-3, 1, 26]), cash([3, 1, 26])))],
        "RoadB": [Chunk(38, things(lambda ids: [sides(10, gap=1.9)], cash([0, 1, 10]), rows((24, "rightCentre")),
                                   coins(22, 26, x=-3)))],
    },
    "Enemy": {
        "EnemyA": [Chunk(38, things(fighters(12, [-3, -1.6, -0.2]), coins(10, 14, x=2.6),
                                    fighters(26, [0.2, 1.6, 3]), coins(24, 28, x=-2.6)))],
        "EnemyB": [Chunk(38, things(fighters(12, [-0.8, 0.8]), fighters(26, [-3, -1.6, 1.6, 3], scale=1.1),
                                    gem([0, 1.2, 26])))],
    },
    "Mixed": {
        "MixedA": [Chunk(40, things(rows((10, "leftCentre")), hammer_at(22, SOLO_KILL, x=-4.3),
                                    gem([2.5, 1.2, 22]), mobs(32, [-1.0, 0, 1.0])))],
        "MixedB": [Chunk(40, things(mobs(10, [1.3, 2.6, 3.6]), hammer_at(22, SOLO_KILL, x=4.3, reverse=True),
                                    gem([-2.5, 1.2, 22]), rows((32, "centre"))))],
    },
    "Mixed2": {
        "Mixed2A": [Chunk(54, things(rows((8, "right")), fighters(24, [-3.2, -2, -0.8, 0.4]),
                                     hammer_at(34, SOLO_KILL, x=-4.3), gem([3, 1.2, 34]), rows((46, "centre"))))],
        "Mixed2B": [Chunk(54, things(mobs(8, [-1.0, 0, 1.0]), rows((20, "leftCentre")),
                                     hammer_at(32, SOLO_KILL, x=4.3), cash([-3, 1, 32]),
                                     fighters(46, [0.8, 2, 3.2])))],
    },
}

# ---- water: the bender stands at the start; enemies stand ahead to be thrown -------------------------

WATER_TAG = "Enemy"

WATER = {
    "Water": {
        "WaterA": [Chunk(30, things(fighters(10, [-2], WATER_TAG), fighters(16, [2], WATER_TAG),
                                    fighters(24, [0], WATER_TAG)))],
        "WaterB": [Chunk(30, things(fighters(12, [-1.5, 1.5], WATER_TAG), fighters(22, [0], WATER_TAG, 1.2),
                                    gem([0, 1.2, 27])))],
    },
    "Water2": {
        "Water2A": [Chunk(34, things(fighters(9, [-2.5, 0, 2.5], WATER_TAG), fighters(15, [-1.5, 1.5], WATER_TAG),
                                     fighters(20, [-1.2, 1.2], WATER_TAG),
                                     fighters(29, [0], WATER_TAG, 1.5)))],
        "Water2B": [Chunk(34, things(fighters(8, [0], WATER_TAG), fighters(15, [-2.5, 2.5], WATER_TAG),
                                     fighters(24, [-1.2, 0, 1.2], WATER_TAG, 1.1),
                                     fighters(30, [-2, 2], WATER_TAG), cash([0, 1, 32])))],
    },
}

STYLES = {"Crowd": CROWD, "Solo": SOLO, "Water": WATER}
ROAD_COLOURS = {"Crowd": [0.78, 0.8, 0.86, 1], "Solo": [0.86, 0.8, 0.72, 1], "Water": [0.66, 0.8, 0.9, 1]}


def template(asset, kind, chunk, style):
    ids = Ids()
    children = [road(chunk.length, ROAD_COLOURS[style]), anchors(chunk.length), scenery(chunk.length)]
    children.extend(chunk.build(ids))
    return {"objects": [{"name": asset, "components": [{"type": "Chunk", "chunkType": {"chunkType": kind}}],
                         "children": children}]}


def catalogue():
    """(style, kind, collection tag, [asset names]) in catalogue order, and the templates by asset name."""
    classes, templates = [], {}
    for style, kinds in STYLES.items():
        for kind, collections in kinds.items():
            for tag, chunks in collections.items():
                names = [f"{tag}{i + 1}" for i in range(len(chunks))]
                for name, chunk in zip(names, chunks):
                    templates[name] = (template(name, kind, chunk, style), chunk)
                classes.append((style, kind, tag, names))
    return classes, templates


def kind_balance(kind):
    """The worst balance of any template a kind can give."""
    for kinds in STYLES.values():
        if kind in kinds:
            return min(c.balance for chunks in kinds[kind].values() for c in chunks)
    raise KeyError(kind)
