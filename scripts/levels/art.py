"""Primitive art shared by the level pieces: characters, pickups and the road itself.

Every builder returns plain scene-object dictionaries in the content format, so chunk templates and the
prop bundle are drawn from the same shapes.
"""

ROAD_WIDTH = 8
GROUND_LAYER = 8  # the runners' ground check casts against this layer only

FRIEND = [0.15, 0.45, 1.0, 1]
FRIEND_LIGHT = [0.45, 0.75, 1.0, 1]
FREE_RUNNER = [0.55, 0.85, 1.0, 1]
DANGER = [0.92, 0.16, 0.12, 1]
DANGER_DARK = [0.55, 0.08, 0.06, 1]
WARNING = [1.0, 0.5, 0.08, 1]
METAL = [0.3, 0.3, 0.34, 1]
COIN = [1.0, 0.82, 0.1, 1]
GEM = [0.2, 0.9, 0.45, 1]  # the HUD's gem and cash icons share these colours
CASH = [0.2, 0.85, 1.0, 1]
ROAD = [0.78, 0.8, 0.84, 1]
ROAD_EDGE = [0.95, 0.95, 0.97, 1]
GROUND = [0.38, 0.66, 0.32, 1]
DARK = [0.08, 0.08, 0.12, 1]
SKIN = [1.0, 0.82, 0.66, 1]

# A jump must clear a hurdle taller than a sliding runner's collider bottom (0.715): 6.5 lifts the feet ~1.4.
JUMP_FORCE = 6.5


def material(name, color):
    return {"name": name, "color": color}


def mesh(name, mesh_name, color, position, scale, euler=None, tag=None, extra=None):
    transform = {"position": position, "scale": scale}
    if euler:
        transform["euler"] = euler
    obj = {"name": name, "transform": transform,
           "components": [{"type": "MeshRenderer", "mesh": mesh_name, "sharedMaterial": material(name, color)}]}
    if tag:
        obj["tag"] = tag
    if extra:
        obj["components"].extend(extra)
    return obj


def trigger_box(name, tag, position, scale, color, mesh_name="Cube"):
    return mesh(name, mesh_name, color, position, scale, tag=tag,
                extra=[{"type": "BoxCollider", "isTrigger": True}])


def empty(name, position=None, children=None, components=None, **fields):
    obj = {"name": name}
    if position is not None:
        obj["transform"] = {"position": position}
    if components:
        obj["components"] = components
    if children:
        obj["children"] = children
    obj.update(fields)
    return obj


def humanoid_parts(body, limbs, head, scale=1.0):
    """Body parts of a character, feet at y 0, facing +z: torso first so tinting code finds it at index 1."""
    s = scale
    return [
        mesh("Torso", "Capsule", body, [0, 1.0 * s, 0], [0.56 * s, 0.42 * s, 0.4 * s]),
        mesh("Head", "Sphere", head, [0, 1.68 * s, 0], [0.46 * s, 0.46 * s, 0.46 * s]),
        mesh("Eyes", "Cube", DARK, [0, 1.72 * s, 0.2 * s], [0.3 * s, 0.08 * s, 0.06 * s]),
        mesh("ArmL", "Capsule", limbs, [-0.4 * s, 1.02 * s, 0], [0.16 * s, 0.3 * s, 0.16 * s], euler=[0, 0, -18]),
        mesh("ArmR", "Capsule", limbs, [0.4 * s, 1.02 * s, 0], [0.16 * s, 0.3 * s, 0.16 * s], euler=[0, 0, 18]),
        mesh("LegL", "Capsule", limbs, [-0.15 * s, 0.32 * s, 0], [0.19 * s, 0.3 * s, 0.19 * s]),
        mesh("LegR", "Capsule", limbs, [0.15 * s, 0.32 * s, 0], [0.19 * s, 0.3 * s, 0.19 * s]),
    ]


RUNNER_CONTROLLER = {
    "parameters": [{"name": "isRunning", "type": "Bool"}, {"name": "Sliding", "type": "Bool"},
                   {"name": "Slide", "type": "Trigger"}, {"name": "Jump", "type": "Trigger"},
                   {"name": "Slap", "type": "Trigger"}, {"name": "SlidePingPong", "type": "Float"}],
    "layers": [{"defaultState": "Dynamic Idle",
                "states": [{"name": "Dynamic Idle", "loop": True}, {"name": "Run", "length": 0.6, "loop": True},
                           {"name": "Jump", "length": 0.5}],
                "transitions": [
                    {"from": "Dynamic Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
                    {"from": "Any State", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                    {"from": "Jump", "to": "Run", "hasExitTime": True, "exitTime": 1}]}]}

ENEMY_CONTROLLER = {
    "parameters": [{"name": "FightIdle", "type": "Int"}],
    "layers": [{"defaultState": "Fight Idle", "states": [{"name": "Fight Idle", "loop": True}]}]}


def burst(count, lifetime, speed, size, duration=1, gravity=1):
    """A one-shot particle system: `count` particles at its start and none after (no gravity when None)."""
    main = {"duration": duration, "loop": False, "startLifetime": lifetime, "startSpeed": speed, "startSize": size}
    if gravity is not None:
        main["gravityModifier"] = gravity
    return {"type": "ParticleSystem", "main": main,
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]}}


def death_fx(count=30):
    return {"name": "DeathFX", "active": False, "components": [burst(count, 0.8, 4, 0.25)]}


def runner(oid, name="RunnerWagon", position=None, body=FRIEND, limbs=FRIEND_LIGHT, spacing=1.2):
    """A runner on its wagon object: wagon -> body (tag "Player") -> model (animator; child 1 tints the death FX)."""
    model = {"name": "Model", "components": [{"type": "Animator", "controller": RUNNER_CONTROLLER}],
             "children": [{"name": "Armature"}] + humanoid_parts(body, limbs, SKIN)}
    body_obj = {"name": "Body", "tag": "Player",
                "components": [{"type": "RigidBody", "constraints": 122},
                               {"type": "CapsuleCollider", "radius": 0.35, "height": 2, "center": [0, 1, 0]},
                               {"type": "SimplePlayer",
                                "deathFX": {"ref": oid + "/DeathFX", "component": "ParticleSystem"},
                                "jumpforce": JUMP_FORCE, "boxSize": [0.2, 0.05, 0.2], "boxOffset": [0, 1, 0],
                                "maxHeighDistance": 1.2, "layerMask": 1 << GROUND_LAYER}],
                "children": [model]}
    wagon = {"id": oid, "name": name,
             "components": [{"type": "SplinePositioner"}, {"type": "Wagon", "spacing": spacing}],
             "children": [body_obj, death_fx()]}
    if position is not None:
        wagon["transform"] = {"position": position}
    return wagon


def enemy(oid, position, tag, scale=1.0, turn=180):
    """An enemy fighter: root collider and body, model child 0 with the ragdoll colliders kept under its
    Armature (child 0, switched off until thrown) and the torso as child 1 (faded when thrown)."""
    s = scale
    ragdoll = {"name": "Armature", "children": [
        {"name": "Hips", "transform": {"position": [0, 0.9 * s, 0]},
         "components": [{"type": "CapsuleCollider", "radius": 0.3 * s, "height": 1.2 * s}]},
        {"name": "Skull", "transform": {"position": [0, 1.68 * s, 0]},
         "components": [{"type": "SphereCollider", "radius": 0.23 * s}]}]}
    parts = humanoid_parts(DANGER, DANGER_DARK, WARNING, s)
    parts.append(mesh("Horns", "Cube", DARK, [0, 1.95 * s, 0], [0.5 * s, 0.08 * s, 0.08 * s]))
    model = {"name": "Model", "components": [{"type": "Animator", "controller": ENEMY_CONTROLLER}],
             "children": [ragdoll] + parts}
    return {"id": oid, "name": "Enemy", "tag": tag,
            "transform": {"position": position, "euler": [0, turn, 0]},
            "components": [{"type": "CapsuleCollider", "isTrigger": True, "radius": 0.45 * s, "height": 2 * s,
                            "center": [0, 1 * s, 0]},
                           {"type": "RigidBody", "isKinematic": True, "useGravity": False},
                           {"type": "Enemy", "deadColor": [0.25, 0.25, 0.28, 1]}],
            "children": [model]}


def mob(position, tag):
    """A standing brute that blocks its lane: a wide red figure with a killing trigger round it."""
    obj = empty("Mob", position, children=humanoid_parts(DANGER, DANGER_DARK, WARNING, 1.15),
                components=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [1.0, 2, 0.8]}])
    obj["tag"] = tag
    return obj


def spinning(obj, axis):
    obj["components"].append({"type": "Rotate", "speed": 1, "eulerAngles": axis})
    return obj


def coin(position, value=2):
    return spinning(mesh("Coin", "Cylinder", COIN, position, [0.8, 0.08, 0.8], euler=[0, 0, 90],
                         extra=[{"type": "SphereCollider", "isTrigger": True},
                                {"type": "Coin", "currencyType": "Coin", "value": value}]), [90, 0, 0])


def gem(position, value=1):
    return spinning(mesh("Gem", "Cube", GEM, position, [0.45, 0.45, 0.45], euler=[45, 0, 45],
                         extra=[{"type": "SphereCollider", "isTrigger": True},
                                {"type": "Gem", "currencyType": "Gem", "value": value}]), [0, 90, 0])


def cash(position, value=5):
    return spinning(mesh("Cash", "Cube", CASH, position, [0.9, 0.12, 0.5],
                         extra=[{"type": "BoxCollider", "isTrigger": True},
                                {"type": "Cash", "currencyType": "Cash", "value": value}]), [0, 90, 0])


def road(length, color=ROAD):
    """The walkable piece (layer for the ground check) with painted edges and the grass either side."""
    surface = {"name": "Surface", "layer": GROUND_LAYER,
               "transform": {"position": [0, -0.5, 0.5], "scale": [ROAD_WIDTH, 1, 1]},
               "components": [{"type": "MeshRenderer", "mesh": "Cube", "sharedMaterial": material("Road", color)},
                              {"type": "BoxCollider"}]}
    return {"name": "Pieces", "children": [
        {"name": "Road1", "transform": {"position": [0, 0, 0], "scale": [1, 1, length]},
         "components": [{"type": "Road"}], "children": [surface]}]}


def scenery(length):
    """Ground, kerbs and a few trees beside the road; nothing here collides."""
    half = ROAD_WIDTH / 2
    parts = [mesh("Ground", "Cube", GROUND, [0, -0.62, length / 2], [70, 1, length]),
             mesh("KerbL", "Cube", ROAD_EDGE, [-half - 0.15, -0.05, length / 2], [0.3, 0.2, length]),
             mesh("KerbR", "Cube", ROAD_EDGE, [half + 0.15, -0.05, length / 2], [0.3, 0.2, length])]
    z = 4.0
    side = 1
    while z < length:
        x = side * (half + 3 + (z * 7) % 5)
        parts.append(mesh("Trunk", "Cylinder", [0.45, 0.3, 0.18, 1], [x, 0.8, z], [0.35, 0.8, 0.35]))
        parts.append(mesh("Leaves", "Sphere", [0.2, 0.5, 0.2, 1], [x, 2.3, z], [1.8, 1.8, 1.8]))
        side = -side
        z += 9
    return empty("Scenery", children=parts)


def anchors(length, step=None):
    """Points a joined spline passes through: the road's centre line from the chunk's start; the next piece
    brings the point at its own start."""
    step = step or length / 2
    points = []
    z = 0.0
    while z < length - 1e-6:
        points.append({"name": "Anchor", "transform": {"position": [0, 0, round(z, 3)]},
                       "components": [{"type": "SplineAnchor"}]})
        z += step
    return empty("Anchors", children=points)
