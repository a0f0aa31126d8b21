"""Line 9: blueberry muffins. The batter is mixed ("Mode_9_0": the pizza
dough's five tools, three eggs cracked by taps, a bowl of blueberries and the
mixer), scooped into a tray of six cups ("Mode_9_1"), baked ("Mode_9_2") and
topped tab by tab, then eaten ("Mode_9_3")."""
from scenekit.prims import button, comp, fill, hint_animator, image, particles, ui
from scenekit.step import (cracked_egg, empty_stream, layer, played_stream, pose, shown_stream, step_scene, target,
                           tool)
from scenekit.toppings import topping_step

ORDER = 90

TOPPINGS = ["strawberry", "cherry", "chocolate", "candy", "lollipop", "star", "heart", "blueberry", "banana", "kiwi",
            "coconut", "peach", "cream"]

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "sparkle", "confetti", "mix_splash", "crumb",
    # the batter
    "oil_bottle", "oil_stream", "flour_pack", "flour_fill", "flour_dust", "water_jug", "water_stream", "sugar_bag",
    "salt_shaker", "salt_grain", "egg_carton", "whole_egg", "egg_shell_left", "egg_shell_right", "egg_yolk",
    "berry_bowl", "blueberry", "mixer", "dough_bowl", "bowl_inside", "flour_heap", "oil_pool", "water_pool",
    "salt_grains", "egg_pool", "mixing_swirl", "muffin_batter",
    # the tray, the scoop and the oven
    "muffin_tray", "batter_cup", "baked_muffin", "muffin_scoop", "scoop_batter",
    "muffin_oven", "muffin_oven_shut", "muffin_oven_open", "oven_button", "hint_arrow", "oven_dial",
    # the toppings and eating
    "topping_station", "topping_panel", "topping_button", "eat_button", "muffin_tray_baked",
    "muffin_tray_bitten", "muffin_tray_half", "muffin_tray_empty",
    *(f"muffin_{t}" for t in TOPPINGS), *(f"muffin_{t}_tab" for t in TOPPINGS),
}

CLEAR = "#ffffff00"


def picture(name, sprite, pos, size, *, color=None, active=None, children=None):
    return ui(name, pos, size, active=active, children=children, components=[image(sprite, color, raycast=False)])


def drag_0(ctrl, onto):
    return comp("DragItem_0", enabled=False, isSmoothlyFix=True, rect_Img=onto, Tool_Working_Objects=ctrl)


# ---- the batter

def batter():
    ctrl = "Canvas/Mode_9_0"
    eggs = [ui("Egg", (-45 + 45 * i, 10), (60, 76), children=[cracked_egg(80, 90)], components=[
        image("whole_egg"), hint_animator(), drag_0(ctrl, "Canvas/Bowl"), button(), comp("CanvasGroup")])
        for i in range(3)]
    berries = [picture("Berry", "blueberry", (-36 + 24 * k, 24), (34, 34)) for k in range(4)]
    flour_fill = ui("Flour_Fill", (0, -20), (100, 80), components=[image("flour_fill", raycast=False)])
    grains = ui("Grains", (0, 60), (10, 10), components=[
        particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)])
    dust = dict(sprite="flour_dust", color="#f7f3eaff")
    yolk_at = [(-60, 20), (0, 36), (60, 20)]
    berry_at = [(-80, 4), (-30, -8), (30, -8), (80, 4)]
    return step_scene(
        "Mode_9_0",
        tools=[
            tool("oil_bottle", (90, 170)),
            tool("flour_pack", (120, 150), children=[flour_fill]),
            tool("water_jug", (110, 150)),
            tool("sugar_bag", (110, 140)),
            tool("salt_shaker", (70, 120), children=[grains]),
            tool("egg_carton", (170, 80), drag=False, children=eggs),
            tool("berry_bowl", (140, 80), children=berries),
            tool("mixer", (100, 170)),
        ],
        slots=[(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (-370, 60), (470, 60), (470, 110)],
        poses=[
            pose(-120, 150, -60, stream=shown_stream("oil_stream", "#f2d35bcc")),
            pose(-130, 150, -70, stream=played_stream(**dust)),
            pose(-120, 150, -60, stream=shown_stream("water_stream", "#9bd3f0cc")),
            pose(130, 150, 70, stream=played_stream(**dust)),
            pose(110, 170, 150, stream=empty_stream()),
            pose(0, 130),
            pose(0, 140, -30),
            pose(0, 70, 0),
        ],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220)),
        layers=[
            layer("bowl_inside", scale=1),
            layer("flour_heap"),
            layer("oil_pool"),
            layer("water_pool"),
            layer("salt_grains"),
            *[layer("egg_pool", scale=1, active=False, pos=p, size=(90, 56)) for p in yolk_at],
            *[layer("blueberry", scale=1, active=False, pos=p, size=(40, 40)) for p in berry_at],
            layer("mixing_swirl", scale=1, active=False),
            layer("muffin_batter", CLEAR, scale=1),
        ],
    )


# ---- the tray and the scoop

ROWS = [(0, 40), (0, -40)]
CUPS = [(-100, 0), (0, 0), (100, 0)]


def tray(cell_sprite, *, cells_shown, baked=False):
    """The tray: two rows of three cups; a baked tray's cups fade to their baked look (child 0)."""
    def cup(i):
        kids = [fill("Baked", components=[image("baked_muffin", CLEAR, raycast=False)])] if baked else None
        return ui("Cell", CUPS[i], (90, 80), active=None if cells_shown else False, children=kids,
                  components=[image(cell_sprite, raycast=False)])
    return [ui(f"Row_{r}", pos, (320, 80), children=[cup(i) for i in range(3)]) for r, pos in enumerate(ROWS)]


def filling():
    ctrl = "Canvas/Mode_9_1"
    return step_scene(
        "Mode_9_1",
        tools=[
            tool("muffin_tray", (340, 200), drag=False, children=tray("batter_cup", cells_shown=False)),
            tool("muffin_scoop", (90, 200), children=[picture("Batter", "scoop_batter", (0, -62), (70, 50), active=False)]),
            tool("muffin_scoop", (90, 200), active=False, drag=drag_0(ctrl, f"{ctrl}/Tool_0"),
                 children=[picture("Batter", "scoop_batter", (0, -62), (70, 50))]),
        ],
        slots=[(260, -200), (470, 120), (470, 120)],
        poses=[pose(0, 0), pose(-280, 140, -40), pose(200, 60, 40)],
        target=target("Bowl", "dough_bowl", (-280, -80), (320, 220)),
        layers=[layer("bowl_inside", scale=1), layer("muffin_batter", scale=1, pos=(0, 10), size=(230, 110))],
        work=False,
    )


def baking():
    door = ui("Door_Button", (150, -110), (80, 80), components=[image("oven_button"), button()], children=[
        picture("Hint", "hint_arrow", (0, 80), (70, 70), active=False)])
    oven_parts = [
        picture("Door_Shut", "muffin_oven_shut", (0, -10), (420, 260)),
        picture("Door_Open", "muffin_oven_open", (0, -10), (420, 260), active=False),
        door,
        picture("Dial", "oven_dial", (-150, 150), (70, 70)),
    ]
    return step_scene(
        "Mode_9_2",
        tools=[tool("muffin_tray", (340, 200), children=tray("batter_cup", cells_shown=True, baked=True))],
        slots=[(-380, -220)],
        poses=[pose(0, 0), pose(160, -50, 0, scale=[0.75, 0.75, 1])],
        target=target("Oven", "muffin_oven", (160, -40), (480, 440)),
        layers=oven_parts,
        work=False,
    )


# ---- the toppings, and eating

def toppings():
    return topping_step(
        "Mode_9_3", dish="muffin_tray_baked", dish_size=(380, 240), toppings=TOPPINGS,
        icon=lambda t: f"muffin_{t}", tab=lambda t: f"muffin_{t}_tab", tab_rect=((0, 0), (380, 240)),
        frames=["muffin_tray_baked", "muffin_tray_bitten", "muffin_tray_half", "muffin_tray_empty"])


SCENES = {"Mode_9_0": batter, "Mode_9_1": filling, "Mode_9_2": baking, "Mode_9_3": toppings}
