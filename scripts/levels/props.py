"""Obstacles, gates and pickups groups placed in the chunks. Positions are chunk-local (road along +z)."""

from art import (DANGER, DANGER_DARK, FREE_RUNNER, FRIEND_LIGHT, METAL, ROAD_WIDTH, WARNING, burst, empty,
                 mesh, runner, trigger_box)

CROWD_KILL = "EnemyObs"   # what kills a runner of the train
SOLO_KILL = "DeathCollider"  # what kills the single player body

HALF = ROAD_WIDTH / 2
# The lower edge of a slide bar: above a sliding runner's collider top, below a standing one's head.
BAR_BOTTOM = 1.35
HURDLE_HEIGHT = 0.9


class Ids:
    """Template-unique ids for the objects that other components of the same template refer to."""

    def __init__(self):
        self.counts = {}

    def __call__(self, prefix):
        n = self.counts.get(prefix, 0)
        self.counts[prefix] = n + 1
        return f"{prefix}{n}"


def posts(z, height, color=METAL):
    return [mesh("PostL", "Cube", color, [-HALF - 0.25, height / 2, z], [0.3, height, 0.3]),
            mesh("PostR", "Cube", color, [HALF + 0.25, height / 2, z], [0.3, height, 0.3])]


def hurdle(z, height=HURDLE_HEIGHT):
    """A low fence across the whole road: only a jump clears it."""
    stripes = [mesh("Stripe", "Cube", [1, 1, 1, 1], [x, height / 2, z - 0.16], [0.5, height * 0.6, 0.02])
               for x in (-2.5, 0, 2.5)]
    return empty("Hurdle", children=[trigger_box("Fence", CROWD_KILL, [0, height / 2, z], [ROAD_WIDTH, height, 0.3],
                                                 WARNING)] + stripes + posts(z, height + 0.2))


def slide_bar(z):
    """A bar across the road at head height: only a slide passes under it."""
    top = 2.6
    return empty("SlideBar", children=[
        trigger_box("Bar", CROWD_KILL, [0, (BAR_BOTTOM + top) / 2, z], [ROAD_WIDTH, top - BAR_BOTTOM, 0.3], DANGER),
        mesh("Stripe", "Cube", [1, 1, 1, 1], [0, (BAR_BOTTOM + top) / 2, z - 0.16], [ROAD_WIDTH, 0.2, 0.02])]
        + posts(z, top + 0.3, DANGER_DARK))


def gate(ids, z, number, class_index):
    """A full-width gate group; its number is fixed by the level data so every run of the level is the same."""
    gid = ids("gate")
    panel = mesh("Panel", "Cube", [1, 1, 1, 0.7], [0, 1.4, 0], [ROAD_WIDTH - 0.4, 2.8, 0.05])
    gate_obj = {"id": gid, "name": "Gate",
                "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.4, 0],
                                "size": [ROAD_WIDTH - 0.4, 2.8, 0.2]},
                               {"type": "Gate", "setManually": True, "gateClassIndex": class_index,
                                "randomNumber": False, "number": number,
                                "_gateRenderer": {"ref": gid + "/Panel", "component": "MeshRenderer"},
                                "lableText": {"ref": gid + "/Lable", "component": "TextLabel3D"},
                                "valueText": {"ref": gid + "/Value", "component": "TextLabel3D"}}],
                "children": [panel,
                             {"name": "Lable", "transform": {"position": [0, 2.3, -0.1]},
                              "components": [{"type": "TextLabel3D", "fontSize": 10, "characterSize": 0.5}]},
                             {"name": "Value", "transform": {"position": [0, 1.3, -0.1]},
                              "components": [{"type": "TextLabel3D", "fontSize": 10, "characterSize": 1.0}]}]}
    frame = posts(0, 3.1) + [mesh("Top", "Cube", METAL, [0, 3.0, 0], [ROAD_WIDTH + 0.8, 0.25, 0.3])]
    return {"name": "Gates", "transform": {"position": [0, 0, z]},
            "components": [{"type": "GatesParent", "hideMode": "MoveDown"}], "children": [gate_obj] + frame}


def hammer(ids, z, kill_tag, x=0.0, reverse=False, mode="Swing", reach=None):
    """A hammer on a gantry swinging across the road; its head kills what it sweeps. By default its lowest
    point is a slide bar's lower edge, so a sliding crowd passes under it and a standing one is knocked down;
    a longer `reach` brings the head to the ground."""
    hid = ids("hammer")
    pivot_y = 5.2
    head_height = 1.2
    reach = reach if reach is not None else pivot_y - BAR_BOTTOM - head_height / 2
    head = trigger_box("Head", kill_tag, [0, -reach, 0], [1.8, head_height, 1.3], DANGER)
    handle = {"name": "Handle", "children": [
        mesh("Stick", "Cylinder", METAL, [0, -reach / 2, 0], [0.22, reach / 2, 0.22]), head,
        mesh("Band", "Cube", DANGER_DARK, [0, -reach, 0], [1.85, 0.3, 1.35])]}
    gantry = [mesh("Beam", "Cube", METAL, [-x, 0.1, 0], [ROAD_WIDTH + 1, 0.35, 0.35]),
              mesh("LegL", "Cube", METAL, [-x - HALF - 0.3, -pivot_y / 2, 0], [0.35, pivot_y, 0.35]),
              mesh("LegR", "Cube", METAL, [-x + HALF + 0.3, -pivot_y / 2, 0], [0.35, pivot_y, 0.35])]
    return {"id": hid, "name": "Hammer", "transform": {"position": [x, pivot_y, z]},
            "components": [{"type": "Hammer", "handle": {"ref": hid + "/Handle"}, "hitMode": mode,
                            "axis": [0, 0, 1], "reverse": reverse}],
            "children": [handle] + gantry}


def box(ids, z, count, x=0.0, width=ROAD_WIDTH - 0.4):
    """A breakable crate across the road: every runner that runs into it is spent and counts one hit."""
    bid = ids("box")
    labels = [{"name": "Count", "transform": {"position": [0, 0.1, -0.55]},
               "components": [{"type": "TextLabel3D", "fontSize": 10, "characterSize": 0.6}]}]
    done = {"name": "Burst", "active": False, "components": [burst(40, 1.2, 6, 0.4)]}
    hit = {"name": "HitFX", "components": [burst(8, 0.4, 3, 0.2, duration=0.3, gravity=None)]}
    crate = {"id": bid, "name": "Box", "tag": CROWD_KILL,
             "transform": {"position": [x, 0.9, z], "scale": [width, 1.8, 1.0]},
             "components": [{"type": "MeshRenderer", "mesh": "Cube",
                             "sharedMaterial": {"name": "Box", "color": [0.75, 0.45, 0.2, 1]}},
                            {"type": "BoxCollider", "isTrigger": True},
                            {"type": "BoxObstacle", "count": count,
                             "collideEffect": {"ref": bid + "/HitFX", "component": "ParticleSystem"},
                             "boxDoneEffect": {"ref": bid + "/Burst"},
                             "countText": [{"ref": bid + "/Count", "component": "TextLabel3D"}]}],
             "children": labels + [done, hit]}
    return crate


def free_runner(ids, z, x=0.0):
    """A runner waiting on the road; the train picks it up when it reaches it."""
    return runner(ids("free"), "FreeRunner", [x, 0, z], FREE_RUNNER, FRIEND_LIGHT)


def formation(z, count, sway=0.5, step=1.0):
    """A line of free runners laid out by the formation builder along the road, swaying round the centre."""
    return {"name": "Formation", "transform": {"position": [0, 0, z]},
            "components": [{"type": "SpawnInFormation", "template": {"bundle": "runners", "asset": "FreeRunner"},
                            "formation": "Spiral", "dimensions": "XZ", "count": count,
                            "radius": [sway, 0, step], "angle": [4, 0, 0]}]}


def wall(z, x_from, x_to, kill_tag=SOLO_KILL, height=1.6):
    """A block across part of the road, from x_from to x_to."""
    return trigger_box("Wall", kill_tag, [(x_from + x_to) / 2, height / 2, z], [x_to - x_from, height, 0.8], DANGER)


# Lane blocks of the solo road (the body keeps to |x| <= 3 and is 1 wide): which part of the road a row closes.
LANE_BLOCKS = {
    "left": (-HALF, 0.5),        # open to the right
    "right": (-0.5, HALF),       # open to the left
    "centre": (-1.3, 1.3),       # open both sides
    "leftCentre": (-HALF, 1.2),  # only the right edge open
    "rightCentre": (-1.2, HALF),  # only the left edge open
}


def lane_row(z, block, kill_tag=SOLO_KILL):
    x_from, x_to = LANE_BLOCKS[block]
    return wall(z, x_from, x_to, kill_tag)


def sides(z, gap=1.7, kill_tag=SOLO_KILL):
    """Both edges closed, a gap in the middle."""
    return empty("Narrow", children=[wall(z, -HALF, -gap, kill_tag), wall(z, gap, HALF, kill_tag)])
