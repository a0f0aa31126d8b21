"""Line 8: three burger patties fried and lifted out with a skimmer each
("Mode_8_0"), then the burger's sauces and toppings chosen tab by tab and the
burger eaten ("Mode_8_1")."""
from scenekit.eat import crumbs, tapper
from scenekit.lists import grid
from scenekit.prims import button, comp, fill, image, particles, ui
from scenekit.step import step_scene, target, tool

ORDER = 80

TOPPINGS = ["ketchup", "mustard", "mayo", "chili", "cheese", "tomato", "lettuce", "onion", "pickles", "bacon", "egg",
            "avocado", "mushroom"]

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "sparkle", "confetti",
    "deep_fryer", "oil_bubble", "raw_patty", "fried_patty", "patty_board", "skimmer", "serving_plate",
    "topping_station", "topping_panel", "topping_button", "eat_button", "crumb",
    "burger_plate", "burger_plate_bitten", "burger_plate_half", "burger_plate_crumbs",
    *(f"topping_{t}" for t in TOPPINGS),
}


def raw_piece(x):
    fried = ui("Fried", (0, 0), (84, 84), components=[image("fried_patty", "#ffffff00", raycast=False)])
    return ui("Meat_Piece", (x, 6), (76, 76), children=[fried], components=[
        image("raw_patty"), comp("Animator"), comp("DragItem", enabled=False, isSmoothlyFix=True)])


def frying():
    spoons = [tool("skimmer", (110, 230), drag=comp("DragItem_Spoon", enabled=False,
                                                    rect_Img_For_Pori_Drop="Canvas/Plate_Zone"),
                   active=False if k > 1 else None, children=[ui("Seat", (0, 72), (10, 10))]) for k in (1, 2, 3)]
    places = [ui(f"Place_{i}", (-72 + 72 * i, 8), (10, 10)) for i in range(3)]
    return step_scene(
        "Mode_8_0", field_set="find_by_name",
        tools=[
            tool("patty_board", (320, 110), drag=False, start=(-800, 70),
                 children=[raw_piece(-95 + 95 * i) for i in range(3)]),
            *spoons,
            tool("serving_plate", (260, 116), drag=False, children=places),
        ],
        # The board on the left shelf, the skimmers on the right one, the plate on the counter.
        slots=[(-470, 80), (420, 142), (420, 142), (420, 142), (270, -245)],
        poses=[],
        target=target("rect_Img", "deep_fryer", (-140, -170), (400, 250)),
        layers=[ui("Oil_Spot", (0, 30), (10, 10))],
        fields={
            "meat_Pieces": [f"Canvas/GameManager/Tool_0/Meat_Piece[{i}]" for i in range(3)],
            "boiling_Particle": "Canvas/Boiling",
        },
        extra=[
            ui("Boiling", (-140, -140), (300, 40), active=False, components=[
                particles("oil_bubble", "#fff3c4ff", rate=30, direction=90, spread=50, speed=60, start_size=14,
                          lifetime=0.7)]),
            ui("Plate_Zone", (270, -230), (260, 200)),
        ],
    )


def topping_button(t):
    return ui(f"Button_{t}", None, (100, 84), components=[image("topping_button"), button()],
              children=[ui("Icon", (0, 0), (64, 64), components=[image(f"topping_{t}", raycast=False)])])


def toppings():
    at = "Canvas/Mode_8_1"
    panel = ui("Topping_Panel", (300, -20), (400, 560), components=[image("topping_panel")], children=[
        fill("Viewport", children=[
            grid("Content", (0, -10), (340, 500), cell=(100, 84), spacing=(12, 12), columns=3,
                 items=[topping_button(t) for t in TOPPINGS])])])
    tabs = ui("Tabs", (-250, 20), (360, 260), children=[
        ui(f"Tab_{t}", (0, 40), (170, 120), active=False, components=[image(f"topping_{t}", raycast=False)])
        for t in TOPPINGS])
    eat = ui("Eat_Button", (-250, -520), (220, 90), components=[image("eat_button"), button(), comp("Animator")],
             children=[ui("Label", None, (220, 90), components=[comp("Text", text="Eat!", font_size=36,
                                                                     color="#ffffffff", raycast_target=False)])])
    return step_scene(
        "Mode_8_1",
        tools=[tool("burger_plate", (380, 280), drag=False, start=(-250, 20))],
        slots=[(0, 10)],
        poses=[],
        target=None,
        layers=[],
        target_field=None,
        work=False,
        backdrop=[
            fill("Background", components=[image("kitchen_wall", "#f6e7cfff", raycast=False)]),
            ui("Station", (-250, 0), (520, 520), components=[image("topping_station", raycast=False)]),
        ],
        fields={
            "Content_scroll": "Canvas/Topping_Panel/Viewport/Content",
            "sub_Scrolls": "Canvas/Tabs",
            "tap_to_eat_button": "Canvas/Eat_Button",
            "tap_to_eat_button_Pos": "Canvas/Eat_Button_Pos",
            "tap_To_Eat_Process": "Canvas/Eat",
            "pizza_Bg": "Canvas/Station",
            "home_Btn": "Canvas/Step_Overlay/Home",
        },
        extra=[
            tabs,
            panel,
            ui("Eat_Button_Pos", (-250, -290), (10, 10)),
            eat,
            tapper("Eat", (0, 10), (380, 280), image_ref=f"{at}/Tool_0",
                   frames=["burger_plate", "burger_plate_bitten", "burger_plate_half",
                           "burger_plate_crumbs"]),
        ],
        roots=[crumbs()],
    )


SCENES = {"Mode_8_0": frying, "Mode_8_1": toppings}
