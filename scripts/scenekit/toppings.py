"""The topping steps of lines 8 and 9: the dish on its station, the panel of
thirteen topping buttons (Content_scroll, whose parent's parent is the
panel), a tab per button over the dish (sub_Scrolls), the eat button that
slides in, and the eat object that ends the line.

    topping_step("Mode_8_1", dish="burger_plate", dish_size=(380, 280), toppings=["ketchup", ...],
                 icon=lambda t: f"topping_{t}", tab=lambda t: f"topping_{t}",
                 tab_rect=((0, 40), (170, 120)), frames=["burger_plate", "burger_plate_bitten", ...])
"""
from .eat import crumbs, tapper
from .lists import grid
from .prims import button, comp, fill, hint_animator, image, ui
from .step import step_scene, tool

DISH_AT = (-250, 20)
PANEL = "Canvas/Topping_Panel"


def topping_button(t, icon):
    return ui(f"Button_{t}", None, (100, 84), components=[image("topping_button"), button()],
              children=[ui("Icon", (0, 0), (64, 64), components=[image(icon, raycast=False)])])


def topping_step(controller, *, dish, dish_size, toppings, icon, tab, tab_rect, frames):
    """`icon(t)` and `tab(t)` name the button's and the tab's pictures; each
    tab lies at `tab_rect` (position, size) over the dish."""
    panel = ui("Topping_Panel", (300, -20), (400, 560), components=[image("topping_panel")], children=[
        fill("Viewport", children=[
            grid("Content", (0, -10), (340, 500), cell=(100, 84), spacing=(12, 12), columns=3,
                 items=[topping_button(t, icon(t)) for t in toppings])])])
    tab_pos, tab_size = tab_rect
    tabs = ui("Tabs", DISH_AT, dish_size, children=[
        ui(f"Tab_{t}", tab_pos, tab_size, active=False, components=[image(tab(t), raycast=False)]) for t in toppings])
    eat = ui("Eat_Button", (DISH_AT[0], -520), (220, 90), components=[image("eat_button"), button(), hint_animator()],
             children=[ui("Label", None, (220, 90), components=[comp("Text", text="Eat!", font_size=36,
                                                                     color="#ffffffff", raycast_target=False)])])
    return step_scene(
        controller,
        tools=[tool(dish, dish_size, drag=False, start=DISH_AT)],
        slots=[(0, 10)],  # where the dish is eaten
        poses=[],
        target=None,
        target_field=None,
        layers=[],
        work=False,
        backdrop=[
            fill("Background", components=[image("kitchen_wall", "#f6e7cfff", raycast=False)]),
            ui("Station", (DISH_AT[0], 0), (520, 520), components=[image("topping_station", raycast=False)]),
        ],
        fields={
            "Content_scroll": f"{PANEL}/Viewport/Content",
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
            ui("Eat_Button_Pos", (DISH_AT[0], -290), (10, 10)),
            eat,
            tapper("Eat", (0, 10), dish_size, image_ref=f"Canvas/{controller}/Tool_0", frames=frames),
        ],
        roots=[crumbs()],
    )
