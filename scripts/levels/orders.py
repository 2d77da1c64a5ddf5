"""The campaign's chunk orders, one per level in playlist order.

The first kind of an order names the level's style (CrowdGates: crowd, Mobs: solo, Water: water; the names
the game scene's LevelStyle lists). Levels 1-3 teach one thing each (jumping a hurdle, steering, casting); from
level 4 the styles take turns and every level mixes its style's chunk kinds. Roads get longer and the kinds move up
a tier as the levels go on; water roads stay within three chunks (the enemies close in from where they stand)
and grow denser instead.
"""

LEVELS = [
    # 1-3: one thing each
    ["CrowdGates", "Jump1", "Crowd", "Jump1"],
    ["Mobs", "Obs", "Road"],
    ["Water"],
    # 4-10
    ["CrowdGates", "Jump1", "Slide1", "Crowd", "Hazard1"],
    ["Mobs", "Obs", "Enemy", "Road"],
    ["CrowdGates", "Slide1", "Crowd", "Jump1", "Risk1"],
    ["Water", "Water"],
    ["CrowdGates", "Jump2", "Crowd", "Hazard1", "Slide1", "Risk1"],
    ["Mobs", "Obs", "Mixed", "Enemy", "Road"],
    ["CrowdGates", "Crowd", "Slide2", "Risk1", "Jump2", "Hazard1"],
    # 11-20
    ["CrowdGates", "Jump2", "Crowd", "Hazard2", "Slide1", "Risk1"],
    ["Water", "Water2"],
    ["Mobs", "Obs2", "Enemy", "Mixed", "Road"],
    ["CrowdGates", "Slide2", "Crowd", "Jump2", "Risk2", "Hazard2"],
    ["CrowdGates", "Jump2", "Crowd", "Hazard2", "Slide2", "Risk2", "Jump1"],
    ["Mobs", "Obs", "Mixed", "Obs2", "Enemy", "Road"],
    ["Water", "Water", "Water2"],
    ["CrowdGates", "Crowd", "Jump3", "Risk2", "Slide2", "Crowd", "Hazard2"],
    ["CrowdGates", "Slide3", "Crowd", "Hazard2", "Jump2", "Risk2", "Slide2"],
    ["Mobs", "Obs2", "Mixed2", "Enemy", "Road", "Obs"],
    # 21-30
    ["CrowdGates", "Jump3", "Crowd", "Hazard3", "Slide2", "Risk2", "Crowd", "Jump2"],
    ["Water", "Water2", "Water"],
    ["CrowdGates", "Crowd", "Slide3", "Risk3", "Jump3", "Crowd", "Hazard2", "Slide2"],
    ["Mobs", "Obs2", "Enemy", "Mixed2", "Obs", "Mixed", "Road"],
    ["CrowdGates", "Jump3", "Crowd", "Hazard3", "Slide3", "Crowd", "Risk3", "Jump2"],
    ["CrowdGates", "Crowd", "Risk3", "Slide3", "Hazard3", "Crowd", "Jump3", "Slide2"],
    ["Water", "Water2", "Water2"],
    ["Mobs", "Obs2", "Mixed2", "Enemy", "Obs2", "Mixed", "Road"],
    ["CrowdGates", "Jump3", "Crowd", "Hazard3", "Risk3", "Crowd", "Slide3", "Hazard2", "Jump3"],
    ["CrowdGates", "Crowd", "Slide3", "Hazard3", "Jump3", "Crowd", "Risk3", "Crowd", "Hazard3", "Slide3"],
    # 31-32: the longest roads before the playlist comes round again
    ["Mobs", "Obs2", "Mixed2", "Enemy", "Obs2", "Mixed2", "Road", "Obs"],
    ["Water", "Water", "Water"],
]

STYLE_OF_FIRST_KIND = {"CrowdGates": "Crowd", "Mobs": "Solo", "Water": "Water"}
