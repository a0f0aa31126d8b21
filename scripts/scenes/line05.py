"""Line 5: the pizza mixing step ("Mode_5_0"), a kitchen counter with a dough
bowl, six tools on their shelf slots, and the step overlay."""
from scenekit.eat import crumbs, tapper
from scenekit.prims import comp, image, particles, ui
from scenekit.step import (CANVAS, burst, drag_item, empty_stream, free_step_scene, layer, played_stream, pose,
                           shown_stream, step_scene, target, tool)

ORDER = 50

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "dough_bowl", "mix_splash", "confetti", "sparkle",
    "oil_bottle", "flour_pack", "water_jug", "spice_pack", "salt_shaker", "mixer", "flour_fill", "salt_grain",
    "oil_stream", "water_stream", "flour_dust",
    "bowl_inside", "flour_heap", "oil_pool", "water_pool", "salt_grains", "mixing_swirl", "dough_ball",
}


def mixing():
    flour_fill = ui("Flour_Fill", (0, -20), (100, 80), components=[
        {"type": "Image", "sprite": "flour_fill", "color": "#fffaf0ff", "raycast_target": False}])
    grains = ui("Grains", (0, 60), (10, 10), components=[
        particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)])
    dust = dict(sprite="flour_dust", color="#f7f3eaff")
    return step_scene(
        "Scene_Pizza_0",
        tools=[
            tool("oil_bottle", (90, 170), color="#e8c547ff"),
            tool("flour_pack", (120, 150), color="#f3ede1ff", children=[flour_fill]),
            tool("water_jug", (110, 150), color="#6fb7e8ff"),
            tool("spice_pack", (110, 140), color="#d9a066ff"),
            tool("salt_shaker", (70, 120), color="#ffffffff", children=[grains]),
            tool("mixer", (100, 170), color="#b0b7c3ff"),
        ],
        # Rest slots on the shelves left and right of the bowl, work poses above it.
        slots=[(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (480, 110)],
        poses=[
            pose(-120, 150, -60, stream=shown_stream("oil_stream", "#f2d35bcc")),
            pose(-130, 150, -70, stream=played_stream(**dust)),
            pose(-120, 150, -60, stream=shown_stream("water_stream", "#9bd3f0cc")),
            pose(130, 150, 70, stream=played_stream(**dust)),
            pose(110, 170, 150, stream=empty_stream()),
            pose(0, 70, 0, stream=empty_stream()),
        ],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220), color="#d8d2c8ff"),
        layers=[
            layer("bowl_inside", "#c9b79cff", scale=1),
            layer("flour_heap", "#f7f3eaff"),
            layer("oil_pool", "#f2d35bff"),
            layer("water_pool", "#9bd3f0ff"),
            layer("salt_grains", "#ffffffff"),
            layer("mixing_swirl", "#e6dcc8ff", scale=1, active=False),
            layer("dough_ball", "#f0d9a800", scale=1),
        ],
    )


SCENES = {"Mode_5_0": mixing}


# ---- the samosas: the filling spread on the dough ("Mode_5_4", no step
# controller: a paint-by-drag hand ends it), the pieces folded ("Mode_5_5"),
# put into the hot oil ("Mode_5_6") and eaten ("Mode_5_7", no step
# controller: a tap-to-eat tapper ends the line).

SAMOSA_SPRITES = {
    "rolling_board", "serving_plate", "small_bowl", "mashed_potato", "chopped_onion", "tap_hint", "kadai", "frying_oil", "oil_bubbles",
    "dough_sheet", "filled_sheet", "filling_stamp", "filling_spoon", "green_chili", "coriander_sprig",
    "guide_arrow", "dough_circle", "samosa_fold_1", "samosa_fold_2", "samosa_fold_3", "samosa_raw", "samosa_tray",
    "samosa_plate_full", "samosa_plate_half", "samosa_plate_crumbs", "samosa_crumb",
}
SPRITES |= SAMOSA_SPRITES


def picture(name, sprite, pos, size, *, active=None, scale=None, children=None, extra=()):
    """A plain picture that takes no pointer hits."""
    return ui(name, pos, size, active=active, scale=scale, children=children,
              components=[image(sprite, raycast=False), *extra])


def spreading():
    """The spoon spreads the potato filling over the dough sheet: a
    paint-by-drag hand (Hand_Drag) whose stamps fill the sheet; the bowl
    empties as it goes, and the filled sheet pays the step coins and brings
    Next. The spoon rests below the sheet; its strokes run up across the
    sheet towards the bowl and the garnishes above it."""
    at = f"{CANVAS}/Spread"
    spoon = ui("Spoon", (0, -250), (110, 110), components=[
        image("filling_spoon"),
        comp("Hand_Drag", brushPrefab="Stamp", uncoloredImageRect=f"{at}/Dough", brushCanvasRect=f"{at}/Brush_Canvas",
             bowl_Img=f"{at}/Bowl", guideArrow=f"{at}/Arrow", particles_system=["Burst", f"{CANVAS}/End_Particles"])])
    spread = ui("Spread", (40, -60), (900, 640), children=[
        picture("Board", "rolling_board", (0, 0), (460, 330)),
        picture("Filled", "filled_sheet", (0, 0), (360, 240)),
        picture("Dough", "dough_sheet", (0, 0), (360, 240)),
        ui("Brush_Canvas", (0, 0), (720, 480), scale=[0.5, 0.5, 1]),
        picture("Chili", "green_chili", (-250, 250), (90, 90)),
        picture("Bowl", "small_bowl", (-90, 250), (150, 110),
                children=[picture("Content", "mashed_potato", (0, 15), (115, 52))]),
        picture("Onion", "chopped_onion", (90, 250), (90, 90)),
        picture("Coriander", "coriander_sprig", (250, 250), (90, 90)),
        spoon,
        picture("Arrow", "guide_arrow", (0, -250), (80, 80), active=False),
    ])
    stamp = ui("Stamp", None, (240, 240), components=[image("filling_stamp", raycast=False)])
    return free_step_scene([spread], templates=[burst(), stamp])


def folding():
    """Four dough circles on a plate; each is dragged onto the board, folds
    there frame by frame and is laid on the tray."""
    ctrl, board = f"{CANVAS}/Mode_5_5", f"{CANVAS}/Board"
    circles = [ui("Circle", p, (100, 100), components=[image("dough_circle"), comp("Animator"), drag_item(board, ctrl)])
               for p in ((-60, 60), (60, 60), (-60, -60), (60, -60))]
    places = [ui(f"Place_{i}", (x, 4), (10, 10)) for i, x in enumerate((-132, -44, 44, 132))]
    return step_scene(
        "Mode_5_5",
        tools=[tool("serving_plate", (290, 290), drag=False, children=circles, start=(-800, -190)),
               tool("samosa_tray", (380, 150), drag=False, children=places)],
        slots=[(-440, -190), (440, -235)],
        poses=[],
        target=target("Board", "rolling_board", (0, -225), (300, 200)),
        layers=[ui("Fold_Spot", (0, 10), (10, 10))],
        work=False,
        fields={"flour_Sprites": ["samosa_fold_1", "samosa_fold_2", "samosa_fold_3", "samosa_raw"]},
    )


def frying():
    """The folded samosas from the tray into the hot oil, each into its own
    place, in any order; a pointing hand shows where to start."""
    ctrl, kadai = f"{CANVAS}/Mode_5_6", f"{CANVAS}/Kadai"
    rings = [ui(f"Slot_{i}", p, (120, 120), components=[image("oil_bubbles", raycast=False)],
                children=[ui("Place", (0, 0), (10, 10))]) for i, p in enumerate(((-80, 45), (80, 45), (-80, -45), (80, -45)))]
    pieces = [ui("Comment", (x, 8), (100, 100), components=[image("samosa_raw"), comp("Animator"), drag_item(kadai, ctrl)])
              for x in (-132, -44, 44, 132)]
    hint = picture("Hint", "tap_hint", (-440, -110), (70, 70), extra=[comp("Hand_Indicator")])
    return step_scene(
        "Mode_5_6",
        tools=[tool("frying_oil", (360, 240), drag=False, children=rings, start=(120, -170)),
               tool("samosa_tray", (380, 150), drag=False, children=pieces, start=(-800, -235))],
        slots=[(120, -170), (-440, -235)],
        poses=[],
        target=target("Kadai", "kadai", (120, -170), (460, 330)),
        layers=[],
        work=False,
        fields={"tool_Indicator": "Canvas/Hint"},
        extra=[hint],
    )


def eating():
    """The fried samosas, eaten a bite a tap; the 21st tap ends the line."""
    return free_step_scene([
        picture("Samosas", "samosa_plate_full", (0, -40), (440, 360)),
        tapper("Eat_Samosas", (0, -40), (440, 360), image_ref=f"{CANVAS}/Samosas",
               frames=["samosa_plate_full", "samosa_plate_half", "samosa_plate_crumbs"], seconds_per_frame=0.13,
               active=None),
    ], roots=[crumbs("samosa_crumb", "#ffffffff")])


SCENES.update({"Mode_5_4": spreading, "Mode_5_5": folding, "Mode_5_6": frying, "Mode_5_7": eating})
