#!/usr/bin/env python3
"""Writes scenes/Mode_5_0.json, the pizza mixing step (a kitchen counter with
a dough bowl, six tools on their shelf slots, and the step overlay)."""
import json
import pathlib

CANVAS = "Canvas"
CTRL = f"{CANVAS}/Scene_Pizza_0"


def rect(pos, size, **kw):
    r = {"pos": list(pos), "size": list(size)}
    r.update(kw)
    return r


def image(sprite, color=None, raycast=True):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycast_target"] = False
    return c


def particles(sprite, color, rate=40, play=False, **kw):
    p = {"type": "ParticleSystem", "play_on_awake": play, "sprite": sprite, "color": color,
         "rate": rate, "lifetime": 0.8, "speed": 120, "start_size": 10, "loop": True,
         "screen_space": True, "sorting_order": 1}
    p.update(kw)
    return p


# Rest slots on the shelves left and right of the bowl, and work poses above it.
SLOTS = [(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (480, 110)]
POSES = [(-120, 150, -60), (-130, 150, -70), (-120, 150, -60), (130, 150, 70), (110, 170, 150), (0, 70, 0)]
TOOLS = [
    ("oil_bottle", "#e8c547ff", (90, 170)),
    ("flour_pack", "#f3ede1ff", (120, 150)),
    ("water_jug", "#6fb7e8ff", (110, 150)),
    ("spice_pack", "#d9a066ff", (110, 140)),
    ("salt_shaker", "#ffffffff", (70, 120)),
    ("mixer", "#b0b7c3ff", (100, 170)),
]
LAYERS = [
    ("bowl_inside", "#c9b79cff", 1, True),
    ("flour_heap", "#f7f3eaff", 0, True),
    ("oil_pool", "#f2d35bff", 0, True),
    ("water_pool", "#9bd3f0ff", 0, True),
    ("salt_grains", "#ffffffff", 0, True),
    ("mixing_swirl", "#e6dcc8ff", 1, False),
    ("dough_ball", "#f0d9a8ff", 1, True),
]


def tool(i):
    sprite, color, size = TOOLS[i]
    t = {
        "name": f"Tool_{i}",
        "rect": rect((800, SLOTS[i][1]), size),
        "components": [
            image(sprite, color),
            {"type": "Animator"},
            {"type": "DragItem_0", "enabled": False, "isSmoothlyFix": True, "rect_Img": f"{CANVAS}/Bowl",
             "Tool_Working_Objects": CTRL, "Tool_Working_Objects_Position": f"{CANVAS}/Slots"},
        ],
    }
    if i == 1:  # the flour inside the pack, emptied while pouring
        t["children"] = [{"name": "Flour_Fill", "rect": rect((0, -20), (100, 80)),
                          "components": [image("flour_fill", "#fffaf0ff", raycast=False)]}]
    if i == 4:  # the grains shaken out
        t["children"] = [{"name": "Grains", "rect": rect((0, 60), (10, 10)),
                          "components": [particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)]}]
    return t


def pose(i):
    x, y, z = POSES[i]
    stream = {"name": "Stream", "rect": rect((0, -90), (24, 140))}
    if i in (0, 2):
        stream["active"] = False
        stream["components"] = [image("oil_stream" if i == 0 else "water_stream",
                                      "#f2d35bcc" if i == 0 else "#9bd3f0cc", raycast=False)]
    elif i in (1, 3):
        stream["components"] = [particles("flour_dust", "#f7f3eaff", direction=270, spread=30)]
    return {"name": f"Pose_{i}", "rotation": [0, 0, z], "rect": rect((x, y), (10, 10)), "children": [stream]}


def layer(k):
    sprite, color, s, active = LAYERS[k]
    o = {"name": f"Layer_{k}", "rect": rect((0, 10), (250, 130)), "scale": [s, s, 1],
         "components": [image(sprite, color if k != 6 else "#f0d9a800", raycast=False)]}
    if not active:
        o["active"] = False
    return o


scene = {
    "objects": [
        {"name": CANVAS, "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Background", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
             "components": [image("kitchen_wall", "#f6e7cfff", raycast=False)]},
            {"name": "Counter", "rect": rect((0, -250), (1280, 220)),
             "components": [image("kitchen_counter", "#b98b5eff", raycast=False)]},
            {"name": "Shelf_Left", "rect": rect((-470, 15), (260, 24)),
             "components": [image("shelf", "#8d6443ff", raycast=False)]},
            {"name": "Shelf_Right", "rect": rect((470, 15), (260, 24)),
             "components": [image("shelf", "#8d6443ff", raycast=False)]},
            {"name": "Bowl", "rect": rect((0, -60), (320, 220)),
             "components": [image("dough_bowl", "#d8d2c8ff", raycast=False)],
             "children": [layer(k) for k in range(7)]},
            {"name": "Slots", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
             "children": [{"name": f"Slot_{i}", "rect": rect(p, (10, 10))} for i, p in enumerate(SLOTS)]},
            {"name": "Poses", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
             "children": [pose(i) for i in range(6)]},
            {"name": "Mix_Effect", "active": False, "rect": rect((0, -40), (300, 200)),
             "components": [image("mix_splash", "#fff4dcaa", raycast=False)]},
            {"name": "End_Particles", "rect": rect((0, 0), (10, 10)),
             "components": [particles("confetti", "#ff6f91ff", rate=80, loop=False, duration=2,
                                      spread=180, sorting_order=10)]},
            {"name": "Scene_Pizza_0", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
             "components": [{"type": "Scene_Pizza_0",
                             "Tool_Working_Objects_Position": f"{CANVAS}/Slots",
                             "Tool_Working_Objects_Fixed_Position": f"{CANVAS}/Poses",
                             "Bowl_Image_Rect": f"{CANVAS}/Bowl",
                             "particles_system": ["Burst", f"{CANVAS}/End_Particles", f"{CANVAS}/Mix_Effect"]}],
             "children": [tool(i) for i in range(6)]},
            {"prefab": "step_overlay"},
        ]},
    ],
    "templates": [
        {"name": "Burst", "components": [particles("sparkle", "#fff6a8ff", rate=0, play=True, loop=False,
                                                   duration=0.6, burst=24, spread=180, sorting_order=5)]},
    ],
}

out = pathlib.Path(__file__).resolve().parent.parent / "scenes" / "Mode_5_0.json"
out.write_text(json.dumps(scene, indent=1) + "\n")
print(f"wrote {out}")
