"""Line 5: the pizza mixing step ("Mode_5_0"), a kitchen counter with a dough
bowl, six tools on their shelf slots, and the step overlay."""
from scenekit import kitchen
from scenekit.lists import grid
from scenekit.prims import button, call, comp, fill, image, particles, ui
from scenekit.step import (KITCHEN, burst, empty_stream, layer, played_stream, pose, shown_stream, spout, step_scene,
                           target, tool)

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
    pizza: when it is eaten up it brings Next, which leads on in line 5."""
    pizza_layers = [ui(t, (0, 0), (300, 300), active=False,
                       components=[image(f"toppings_{t.lower()}", raycast=False)]) for t in TOPPINGS]
    panel = ui("Topping_Panel", (400, -95), (470, 470), components=[image("topping_panel", raycast=False)], children=[
        fill("Viewport", children=[
            grid("Content_scroll", (0, 0), (376, 376), cell=(88, 88), spacing=(8, 8), columns=4,
                 items=[topping_button(t) for t in TOPPINGS])])])
    eat_button = ui("Eat_Button", (PIZZA_AT[0], -470), (240, 90),
                    components=[image("eat_button"), button(), comp("Animator")])
    bite = ui("Bite_Mark", None, (160, 160), components=[image("bite_mark", raycast=False)])
    eat = ui("Eat_Pizza", EAT_AT, (330, 330), active=False, components=[
        image(color="#ffffff01"),
        comp("TapToEat", biteMarkPrefab="Bite_Mark",
             onEaten=[call("Canvas/Step_Overlay", "onComplete_level", component="GameHandler")])])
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
