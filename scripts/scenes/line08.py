"""Line 8: three burger patties fried and lifted out with a skimmer each
("Mode_8_0"), then the burger's sauces and toppings chosen tab by tab and the
burger eaten ("Mode_8_1")."""
from scenekit.prims import comp, hint_animator, image, particles, ui
from scenekit.step import step_scene, target, tool
from scenekit.toppings import topping_step

ORDER = 80

TOPPINGS = ["ketchup", "mustard", "mayo", "chili", "cheese", "tomato", "lettuce", "onion", "pickles", "bacon", "egg",
            "avocado", "mushroom"]

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "sparkle", "confetti",
    "deep_fryer", "oil_bubble", "raw_patty", "fried_patty", "patty_board", "skimmer", "serving_plate",
    "topping_station", "topping_panel", "topping_button", "eat_button", "crumb",
    "burger_plate", "burger_plate_bitten", "burger_plate_half", "burger_plate_crumbs",
    *(f"burger_{t}" for t in TOPPINGS),
}


def raw_piece(x):
    fried = ui("Fried", (0, 0), (84, 84), components=[image("fried_patty", "#ffffff00", raycast=False)])
    return ui("Meat_Piece", (x, 6), (76, 76), children=[fried], components=[
        image("raw_patty"), hint_animator(), comp("DragItem", enabled=False, isSmoothlyFix=True)])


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


def toppings():
    return topping_step(
        "Mode_8_1", dish="burger_plate", dish_size=(380, 280), toppings=TOPPINGS,
        icon=lambda t: f"burger_{t}", tab=lambda t: f"burger_{t}", tab_rect=((0, 40), (170, 120)),
        frames=["burger_plate", "burger_plate_bitten", "burger_plate_half", "burger_plate_crumbs"])


SCENES = {"Mode_8_0": frying, "Mode_8_1": toppings}
