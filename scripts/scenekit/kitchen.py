"""The kitchen's appliances that several steps share: the oven with its door
cycle and the stove with its knob. A step on one of them is a short table.

    oven_step("Scene_Pizza_1", [dish("pizza_tray", (220, 160), raw="pizza_raw", baked="pizza_baked")])

The oven is the work target: child 0 the closed door, 1 the open door (hidden),
2 the door button with its hint, 3 the dial. Dish i rests on counter slot i
and goes into the oven at work pose i + 1 (work pose 0 is unused).
"""
from .prims import button, comp, hint_animator, image, obj, ui
from .step import layer, pose, step_scene, target, tool

OVEN_SPRITES = {"oven_body", "oven_door_closed", "oven_door_open", "oven_button", "oven_dial", "press_hint"}
STOVE_SPRITES = {"stove_top", "stove_burner", "stove_knob", "stove_fire", "press_hint"}

OVEN_AT, OVEN_SIZE = (60, 60), (460, 400)
# The dishes' places inside the oven (behind the door's window) and on the counter.
OVEN_PLACES = {1: [(20, 20)], 2: [(-50, 20), (90, 20)]}
STOVE_AT = (40, -175)  # the hob; its burner (a pot's place) is 20 left of it, 40 up
COUNTER_SLOTS = {1: [(-440, -215)], 2: [(-500, -215), (-300, -225)]}


def hint(size, shown=False):
    """A press hint (a glowing ring) over a button; clicks pass through it."""
    return ui("Hint", (0, 0), size, active=None if shown else False, components=[image("press_hint", raycast=False)])


def oven():
    """The oven as a work target and its four children."""
    return target("Oven", "oven_body", OVEN_AT, OVEN_SIZE), [
        layer("oven_door_closed", scale=1, pos=(-45, -15), size=(330, 300), name="Closed_Door"),
        layer("oven_door_open", scale=1, active=False, pos=(-45, -15), size=(330, 300), name="Open_Door"),
        ui("Door_Button", (175, -105), (76, 76), components=[image("oven_button"), button()],
           children=[hint((112, 112))]),
        layer("oven_dial", scale=1, pos=(175, 110), size=(76, 76), name="Dial"),
    ]


def dish(sprite, size, *, raw=None, baked=None, inner=None, start=(-800, -215)):
    """A dish for the oven: its tray, and where it bakes a raw picture (child 0)
    that fades out while the baked one (child 1) fades in. `inner`: the
    pictures' size (default: most of the tray)."""
    inner = inner or (size[0] * 0.82, size[1] * 0.82)
    children = []
    if raw and baked:
        children = [ui("Raw", (0, 6), inner, components=[image(raw, raycast=False)]),
                    ui("Baked", (0, 6), inner, components=[image(baked, "#ffffff00", raycast=False)])]
    return tool(sprite, size, children=children, start=start)


def oven_step(controller, dishes, *, scale=0.6, backdrop=None, extra=None):
    """An oven step: the dishes fly onto the counter, the door cycle does the rest."""
    n = len(dishes)
    tgt, layers = oven()
    poses = [pose(-430, 120)] + [pose(x, y, scale=[scale, scale, 1]) for x, y in OVEN_PLACES[n]]
    return step_scene(controller, tools=dishes, slots=COUNTER_SLOTS[n], poses=poses, target=tgt, layers=layers,
                      work=False, backdrop=backdrop, extra=extra)


def stove():
    """The hob on the counter: the burner, the flame (hidden until the knob is
    turned) and the knob, which starts turned to "off" (90 degrees). The knob
    is the last of four children that do not overlap it, as its first press
    moves it three places back."""
    return [
        ui("Stove", STOVE_AT, (460, 150), components=[image("stove_top", raycast=False)], children=[
            ui("Burner", (-20, 40), (260, 50), components=[image("stove_burner", raycast=False)]),
            ui("Fire", (-20, 62), (230, 70), active=False, components=[image("stove_fire", raycast=False)]),
            ui("Panel", (180, -30), (10, 10)),
            obj("Knob", rotation=[0, 0, 90], rect={"pos": [180, -30], "size": [70, 70]},
                components=[image("stove_knob"), button(), hint_animator()], children=[hint((104, 104), shown=True)]),
        ]),
    ]
