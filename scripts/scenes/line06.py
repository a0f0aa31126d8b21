"""Line 6: pasta shapes. The ingredients come out of the fridge ("Mode_6_0"),
butter, an egg, flour, water, milk and salt are mixed into a dough
("Mode_6_1"), the dough is rolled out ("Mode_6_2"), four cutters stamp four
shapes that are laid on a tray ("Mode_6_3"), the shapes are boiled and laid
on a plate ("Mode_6_4"), and the dish is eaten ("Mode_6_5", a scene without a
step controller: its eat object's 21st tap ends the line)."""
from scenekit.eat import crumbs, tapper
from scenekit.prims import button, call, canvas, comp, fill, image, obj, particles, prefab, scene, text, ui
from scenekit.step import (KITCHEN, cracked_egg, empty_stream, layer, played_stream, pose, shown_stream, slot,
                           step_scene, target, tool)

ORDER = 60

FRIDGE_ITEMS = ["egg", "milk", "butter", "cheese", "tomato", "carrot"]
SHAPES = ["circle", "star", "flower", "heart"]  # the shape groups, in group order

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "sparkle", "confetti", "mix_splash", "crumb",
    # the fridge
    "fridge_inside", "fridge_door", "fridge_handle", "hint_arrow", *(f"fridge_{i}" for i in FRIDGE_ITEMS),
    # the mixing bowl
    "dough_bowl", "bowl_inside", "butter_plate", "butter_cube", "butter_smear", "whole_egg", "egg_shell_left",
    "egg_shell_right", "egg_yolk", "egg_pool", "flour_bag", "flour_bag_open", "flour_dust", "flour_heap", "water_jug",
    "water_stream", "water_pool", "milk_bottle", "milk_drop", "milk_pool", "salt_shaker", "salt_grain",
    "salt_grains", "mixer", "mixing_swirl", "dough_ball",
    # rolling
    "rolling_board", "wooden_rolling_pin", *(f"pasta_dough_{i}" for i in range(1, 7)),
    # cutting
    "dough_sheet", "cutter_tray", "serving_tray", *(f"cutter_{s}" for s in SHAPES), *(f"pasta_{s}" for s in SHAPES),
    # boiling and eating
    "boiling_pot", "boil_bubble", "pasta_plate", *(f"pasta_{s}_soft" for s in SHAPES),
    *(f"pasta_{s}_cooked" for s in SHAPES),
    "pasta_dish", "pasta_dish_bitten", "pasta_dish_half", "pasta_dish_empty", "eat_button",
}

CLEAR = "#ffffff00"


def picture(name, sprite, pos, size, *, color=None, active=None, children=None):
    return ui(name, pos, size, active=active, children=children, components=[image(sprite, color, raycast=False)])


def drag_0(ctrl, onto, *, smooth=True):
    """A DragItem_0 for a step's nested part (a cutter, a piece) that starts disabled."""
    return comp("DragItem_0", enabled=False, isSmoothlyFix=smooth, rect_Img=onto, Tool_Working_Objects=ctrl)


# ---- the fridge

FRIDGE = (-300, 10)
FRIDGE_SHELVES = [(-380, 150), (-220, 150), (-380, 10), (-220, 10), (-380, -130), (-220, -130)]
TABLE_SPOTS = [(120, -200), (250, -200), (380, -200), (120, -290), (250, -290), (380, -290)]


def fridge():
    ctrl = "Canvas/Mode_6_0"
    # The whole door is its button: a press on the door, its label or its
    # handle opens it.
    door = ui("Closed_Door", FRIDGE, (380, 520), children=[
        ui("Door_Button", (0, 0), (380, 520), components=[image("fridge_door"), button(), comp("Animator")],
           children=[picture("Handle", "fridge_handle", (150, 0), (44, 180)),
                     ui("Label", (60, 0), (140, 60),
                        components=[text("Open", font_size=30, color="#5d4037ff", raycast=False)])]),
    ])
    hint = ui("Hint", (250, -70), (90, 90), active=False, components=[image("hint_arrow", raycast=False)],
              children=[ui("Label", (0, 70), (460, 40),
                           components=[text("Drag everything to the table", font_size=24, color="#5d4037ff",
                                            raycast=False)])])
    return step_scene(
        "Mode_6_0",
        tools=[tool(f"fridge_{item}", (110, 110), name="Tool", start=FRIDGE_SHELVES[i])
               for i, item in enumerate(FRIDGE_ITEMS)],
        slots=[],
        poses=[pose(x, y) for x, y in TABLE_SPOTS],
        target=target("Table", "kitchen_counter", (250, -250), (520, 200), color=CLEAR),
        layers=[],
        work=False,
        backdrop=KITCHEN + [picture("Fridge", "fridge_inside", FRIDGE, (380, 520))],
        fields={"close_Door_BG": "Canvas/Closed_Door", "indicators": ["Canvas/Hint"]},
        extra=[door, hint],
    )


# ---- the mixing bowl

def mixing():
    dust = dict(sprite="flour_dust", color="#f7f3eaff")
    plate = tool("butter_plate", (170, 90), children=[
        picture("Smear", "butter_smear", (0, 8), (120, 50), active=False),
        *[picture("Piece", "butter_cube", (-48 + 48 * i, 14), (58, 52)) for i in range(3)],
    ])
    egg = tool("whole_egg", (80, 100), name="Egg", children=[cracked_egg(90, 100)], extra=[button(), comp("CanvasGroup")])
    flour = tool("flour_bag", (120, 150), children=[fill("Open", components=[image("flour_bag_open", CLEAR,
                                                                                  raycast=False)])])
    grains = ui("Grains", (0, 60), (10, 10), components=[
        particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)])
    milk_drops = dict(sprite="milk_drop", color="#ffffffff")
    spots = [ui(f"Spot_{i}", (-60 + 60 * i, -175), (10, 10)) for i in (1, 2, 3)]
    for s, angle in zip(spots, (20, -15, 35)):
        s["rotation"] = [0, 0, angle]
    return step_scene(
        "Mode_6_1",
        tools=[plate, egg, flour, tool("water_jug", (110, 150)), tool("milk_bottle", (80, 150)),
               tool("salt_shaker", (70, 120), children=[grains]), tool("mixer", (100, 170))],
        slots=[(-500, 70), (-370, 75), (-520, -110), (-340, -250), (340, -250), (500, -110), (450, 110)],
        poses=[
            pose(-60, 180, -20, stream=empty_stream(), children=spots),
            pose(0, 120),
            pose(-130, 150, -70, stream=played_stream(**dust)),
            pose(-120, 150, -60, stream=shown_stream("water_stream", "#9bd3f0cc")),
            pose(130, 150, 70, stream=played_stream(**milk_drops)),
            pose(110, 170, 150, stream=empty_stream()),
            pose(0, 70, 0, stream=empty_stream()),
        ],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220)),
        layers=[
            layer("bowl_inside", scale=1),
            layer("egg_pool", scale=1, active=False, size=(110, 70), pos=(30, 20)),
            layer("flour_heap"),
            layer("water_pool"),
            layer("milk_pool"),
            layer("salt_grains"),
            layer("mixing_swirl", scale=1, active=False),
            layer("dough_ball", CLEAR, scale=1),
        ],
    )


# ---- rolling

def rolling():
    ctrl = "Canvas/Mode_6_2"
    slider_at = "Canvas/Stick_Slider"
    slider = ui("Stick_Slider", (0, -60), (160, 300), active=False, components=[
        image(color=CLEAR),
        comp("Slider", min_value=0, max_value=1, direction="BottomToTop", handle_rect=f"{slider_at}/Track/Pin",
             onValueChanged=[call(ctrl, "Tool_111")]),
    ], children=[
        ui("Track", (0, 0), (10, 260), children=[
            ui("Pin", (0, 0), (300, 70), components=[image("wooden_rolling_pin")])]),
    ])
    return step_scene(
        "Mode_6_2",
        tools=[
            tool("dough_bowl", (220, 150), smooth=False, snap_to="poses",
                 children=[picture("Dough", "dough_ball", (0, 30), (150, 90))]),
            tool("wooden_rolling_pin", (300, 70), smooth=False, snap_to="poses", start=(800, 250)),
        ],
        slots=[(-470, 90), (450, 60)],
        poses=[pose(-40, 140, -40), pose(0, -60, 0)],
        target=target("Board", "rolling_board", (0, -90), (520, 340)),
        layers=[with_animator(layer("dough_ball", scale=1, active=False, pos=(0, 10), size=(300, 200),
                                    name="Dough_On_Board"))],
        work=False,
        fields={"stick_Slider": slider_at, "flour_Sprites": [f"pasta_dough_{i}" for i in range(1, 7)]},
        # Where a swipe takes the pin: past the slider's top end and back past its bottom end.
        extra=[slider, ui("Roll_Top", (0, 140), (10, 10)), ui("Roll_Bottom", (0, -260), (10, 10))],
    )


def with_animator(o):
    """The dough on the board carries the hints' animator."""
    o["components"].append(comp("Animator"))
    return o


# ---- cutting

CUT_SPOTS = [(-180, 50), (-60, -40), (60, 50), (180, -40)]   # slot s of every shape group
CUTTER_SPOTS = [(-70, 60), (70, 60), (-70, -60), (70, -60)]   # on the cutter tray
TRAY_SLOTS = [(-150, 0), (-50, 0), (50, 0), (150, 0)]


def cutting():
    ctrl = "Canvas/Mode_6_3"
    dough = f"{ctrl}/Tool_0"
    serving = f"{ctrl}/Tool_2"
    groups = [fill(shape.capitalize(), children=[
        ui("Piece", pos, (100, 100), active=False, components=[
            image(f"pasta_{shape}"), comp("Animator"), drag_0(ctrl, serving)]) for pos in CUT_SPOTS])
        for shape in SHAPES]
    cutters = [ui(shape.capitalize(), pos, (110, 110), components=[
        image(f"cutter_{shape}"), comp("Animator"), comp("CanvasGroup"), drag_0(ctrl, dough)])
        for shape, pos in zip(SHAPES, CUTTER_SPOTS)]
    return step_scene(
        "Mode_6_3",
        tools=[
            tool("dough_sheet", (560, 300), drag=False, start=(-800, 40),
                 children=[fill("Shapes", children=groups)]),
            tool("cutter_tray", (300, 280), drag=False, start=(800, 60), children=cutters),
            tool("serving_tray", (440, 130), drag=False, start=(900, -250),
                 children=[ui(f"Slot_{i}", pos, (10, 10)) for i, pos in enumerate(TRAY_SLOTS)]),
        ],
        slots=[(-200, 40), slot(430, 60, children=[ui(f"Park_{i}", pos, (10, 10))
                                                   for i, pos in enumerate(CUTTER_SPOTS)]), (0, -260)],
        poses=[],
        target=None,
        target_field=None,
        layers=[],
        work=False,
    )


# ---- boiling

RAW_ON_PLATE = [(-75, 40), (75, 40), (-75, -40), (75, -40)]
COOKED_ON_PLATE = [(-75, 40), (75, 40), (-75, -40), (75, -40)]
IN_POT = [(-90, 30), (-30, 10), (30, 30), (90, 10)]
POT = (200, -140)


def boiling():
    ctrl = "Canvas/Mode_6_4"
    plate = f"{ctrl}/Tool_0"
    raw = [ui(f"Piece_{k}", pos, (90, 90), components=[
        image(f"pasta_{shape}"), comp("Animator"), drag_0(ctrl, "Canvas/Pot")])
        for k, (shape, pos) in enumerate(zip(SHAPES, RAW_ON_PLATE))]
    places = [ui(f"Place_{k}", pos, (10, 10)) for k, pos in enumerate(COOKED_ON_PLATE)]
    in_pot = [ui("Piece", pos, (80, 80), active=False, components=[
        image(f"pasta_{shape}"), comp("Animator"), drag_0(ctrl, plate)], children=[
        fill("Soft", components=[image(f"pasta_{shape}_soft", CLEAR, raycast=False)]),
        fill("Cooked", components=[image(f"pasta_{shape}_cooked", CLEAR, raycast=False)]),
    ]) for shape, pos in zip(SHAPES, IN_POT)]
    bubbles = [ui(f"Boil_{k}", (POT[0] + IN_POT[k][0], POT[1] + 40), (60, 20), active=False, components=[
        particles("boil_bubble", "#ffffffcc", rate=12, play=True, direction=90, spread=40, speed=50,
                  start_size=14, lifetime=0.8)]) for k in range(4)]
    return step_scene(
        "Mode_6_4",
        tools=[tool("pasta_plate", (300, 220), drag=False, start=(-800, -150), children=raw + places)],
        slots=[(-400, -150)],
        poses=[],
        target=target("Pot", "boiling_pot", POT, (420, 300)),
        target_field="bow_Img_Rect",
        layers=in_pot,
        work=False,
        fields={"boiling_Imgs": [f"Canvas/Boil_{k}" for k in range(4)]},
        extra=bubbles,
    )


# ---- eating: no step controller; the eat object ends the line

def eating():
    return scene([
        obj("Canvas", rect={"size": [1280, 720]}, components=[canvas()], children=[
            *KITCHEN,
            picture("Dish", "pasta_dish", (0, -20), (460, 340)),
            tapper("Eat", (0, -20), (460, 340), image_ref="Canvas/Dish", active=None,
                   frames=["pasta_dish", "pasta_dish_bitten", "pasta_dish_half", "pasta_dish_empty"]),
            prefab("step_overlay"),
        ]),
        crumbs(),
    ])


SCENES = {"Mode_6_0": fridge, "Mode_6_1": mixing, "Mode_6_2": rolling, "Mode_6_3": cutting, "Mode_6_4": boiling,
          "Mode_6_5": eating}
