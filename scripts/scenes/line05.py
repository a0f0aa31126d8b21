"""Line 5: the pizza mixing step ("Mode_5_0"), a kitchen counter with a dough
bowl, six tools on their shelf slots, and the step overlay."""
from scenekit import kitchen
from scenekit.eat import crumbs, tapper
from scenekit.lists import grid
from scenekit.prims import button, call, comp, fill, image, particles, ui
from scenekit.step import (CANVAS, KITCHEN, burst, drag_item, empty_stream, free_step_scene, layer, played_stream,
                           pose, shown_stream, spout, step_scene, target, tool)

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
            # Each pouring tool turns its top down over the bowl; its stream
            # falls from there.
            pose(-120, 150, -125, stream=shown_stream("oil_stream", "#f2d35bcc", **spout(-125, 170, 100))),
            pose(-130, 150, -120, stream=played_stream(**dust, **spout(-120, 150, 100, 40))),
            pose(-120, 150, -125, stream=shown_stream("water_stream", "#9bd3f0cc", **spout(-125, 150, 100))),
            pose(130, 150, 120, stream=played_stream(**dust, **spout(120, 140, 100, 40))),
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


# ---- the pizza's later steps: rolling ("Mode_5_1"), the oven ("Mode_5_2"),
# the toppings and eating ("Mode_5_3"). Next after the last leads on to "Mode_5_4".

ROLLING_SPRITES = {"wooden_board", "rolling_pin", "roll_arrow_left", "roll_arrow_right", "dough_rolled_1", "dough_rolled_2", "dough_rolled_3",
                   "pizza_base_raw"}
OVEN_DISH_SPRITES = {"pizza_tray", "pizza_baked"}
TOPPINGS = ["Cheese", "Tomato", "Olive", "Mushroom", "Pepper", "Basil", "Onion", "Corn", "Bacon", "Pineapple",
            "Chili", "Egg", "Shrimp"]
TOPPING_SPRITES = ({f"topping_{t.lower()}" for t in TOPPINGS} | {f"toppings_{t.lower()}" for t in TOPPINGS}
                   | {"topping_panel", "eat_button", "bite_mark", "pizza_peel"})
SPRITES |= ROLLING_SPRITES | OVEN_DISH_SPRITES | TOPPING_SPRITES | kitchen.OVEN_SPRITES


def rolling():
    """The flour pack snaps over the board and pours; the pin snaps onto the
    board and becomes the slider, whose handle is the pin."""
    at = "Canvas/Stick_Slider"
    # The pin lies across the board and rolls from one end to the other.
    pin = ui("Handle", None, (250, 90), rotation=[0, 0, 90], components=[image("rolling_pin", raycast=False)])
    slider = ui("Stick_Slider", (60, -120), (460, 260), active=False, components=[
        image(color="#ffffff01"),
        comp("Slider", handle_rect=f"{at}/Handle_Area/Handle", onValueChanged=[call("Canvas/Scene_Pizza_2", "Tool_111")])],
        children=[
            fill("Handle_Area", children=[pin]),
            # Where a swipe goes: past either end of the board.
            ui("Roll_Left", (-300, 0), (70, 70), components=[image("roll_arrow_left", raycast=False)]),
            ui("Roll_Right", (300, 0), (70, 70), components=[image("roll_arrow_right", raycast=False)]),
        ])
    flour = ui("Flour", (0, 48), (80, 44), components=[image("flour_heap", raycast=False)])
    return step_scene(
        "Scene_Pizza_2",
        tools=[tool("flour_pack", (120, 150), children=[flour], smooth=False, snap_to="poses"),
               tool("rolling_pin", (300, 70), smooth=False, snap_to="poses", start=(800, -120))],
        slots=[(-470, 100), (470, 55)],
        poses=[pose(-130, 90, -110, stream=empty_stream()), pose(60, -120, -10, stream=empty_stream())],
        target=target("Board", "wooden_board", (60, -120), (480, 300)),
        layers=[ui("Dough", (0, 0), (380, 250), active=False,
                   components=[image("dough_ball", raycast=False), comp("Animator")])],
        work=False,
        fields={"stick_Slider": at, "flour_Sprites": ["dough_rolled_1", "dough_rolled_2", "dough_rolled_3",
                                                      "pizza_base_raw"]},
        extra=[slider],
    )


def baking():
    """The rolled base bakes in the oven."""
    return kitchen.oven_step("Scene_Pizza_1", [
        kitchen.dish("pizza_tray", (250, 250), raw="pizza_base_raw", baked="pizza_baked", inner=(210, 210))])


def topping_button(name):
    return ui(name, None, (88, 88), components=[image(f"topping_{name.lower()}"), button()])


PIZZA_AT, EAT_AT = (-150, -40), (0, 0)


def topping():
    """Thirteen buttons on the right put toppings on the baked pizza; the fifth
    brings the eat button. The eat object is a bite-mark picture over the
    pizza: when it is eaten up it brings Next, which leads on in line 5, and
    the eat button goes."""
    pizza_layers = [ui(t, (0, 0), (300, 300), active=False,
                       components=[image(f"toppings_{t.lower()}", raycast=False)]) for t in TOPPINGS]
    panel = ui("Topping_Panel", (400, -95), (470, 470), components=[image("topping_panel", raycast=False)], children=[
        fill("Viewport", children=[
            grid("Content_scroll", (0, 0), (376, 376), cell=(88, 88), spacing=(8, 8), columns=4,
                 items=[topping_button(t) for t in TOPPINGS])])])
    eat_button = ui("Eat_Button", (PIZZA_AT[0], -470), (240, 90),
                    components=[image("eat_button"), button(), comp("Animator")])
    bite = ui("Bite_Mark", None, (160, 160), components=[image("bite_mark", raycast=False)])
    # Eaten up, the pizza brings Next and the eat button, spent, goes.
    eat = ui("Eat_Pizza", EAT_AT, (330, 330), active=False, components=[
        image(color="#ffffff01"),
        comp("TapToEat", biteMarkPrefab="Bite_Mark",
             onEaten=[call("Canvas/Step_Overlay", "onComplete_level", component="GameHandler"),
                      call("Canvas/Eat_Button", "SetActive", False)])])
    backdrop = list(KITCHEN) + [ui("Pizza_Bg", PIZZA_AT, (400, 400), components=[image("pizza_peel", raycast=False)])]
    return step_scene(
        "Scene_Pizza_3",
        tools=[tool("pizza_baked", (300, 300), children=pizza_layers, drag=False, start=PIZZA_AT)],
        slots=[EAT_AT],
        poses=[],
        target=target("Pizza_Spot", None, PIZZA_AT, (10, 10), color="#ffffff00"),
        layers=[],
        work=False,
        backdrop=backdrop,
        fields={"Bowl_Image_Rect": "Canvas/Scene_Pizza_3/Tool_0",
                "Content_scroll": "Canvas/Topping_Panel/Viewport/Content_scroll",
                "tap_to_eat_button": "Canvas/Eat_Button", "tap_to_eat_button_Pos": "Canvas/Eat_Button_Pos",
                "tap_To_Eat_Process": "Canvas/Eat_Pizza", "pizza_Bg": "Canvas/Pizza_Bg",
                "home_Btn": "Canvas/Step_Overlay/Home"},
        extra=[panel, eat_button, ui("Eat_Button_Pos", (PIZZA_AT[0], -290), (10, 10)), eat],
        templates=[burst(), bite],
    )


SCENES.update({"Mode_5_1": rolling, "Mode_5_2": baking, "Mode_5_3": topping})


# ---- the samosas: the filling spread on the dough ("Mode_5_4", no step
# controller: a paint-by-drag hand ends it), the pieces folded ("Mode_5_5"),
# put into the hot oil ("Mode_5_6") and eaten ("Mode_5_7", no step
# controller: a tap-to-eat tapper ends the line).

SAMOSA_SPRITES = {
    "rolling_board", "serving_plate", "small_bowl", "mashed_potato", "chopped_onion", "tap_hint", "kadai", "frying_oil", "oil_bubbles",
    "samosa_sheet", "filled_sheet", "filling_stamp", "filling_spoon", "green_chili", "coriander_sprig",
    "stroke_arrow", "dough_circle", "samosa_fold_1", "samosa_fold_2", "samosa_fold_3", "samosa_raw", "samosa_tray",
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
        picture("Dough", "samosa_sheet", (0, 0), (360, 240)),
        ui("Brush_Canvas", (0, 0), (720, 480), scale=[0.5, 0.5, 1]),
        picture("Chili", "green_chili", (-250, 250), (90, 90)),
        picture("Bowl", "small_bowl", (-90, 250), (150, 110),
                children=[picture("Content", "mashed_potato", (0, 15), (115, 52))]),
        picture("Onion", "chopped_onion", (90, 250), (90, 90)),
        picture("Coriander", "coriander_sprig", (250, 250), (90, 90)),
        spoon,
        picture("Arrow", "stroke_arrow", (0, -250), (80, 80), active=False),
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
