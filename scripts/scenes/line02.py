"""Line 2, the fruit desserts: fruit cutting ("Mode_2_0"), the custard pot on
the stove ("Mode_2_1"), two syrups into two bowls ("Mode_2_2") and three
ovens of two dishes ("Mode_2_3" to "Mode_2_5"), all three on the oven step's
controller: its finishes are counted across them, and the third ends the line."""
from scenekit import kitchen
from scenekit.prims import button, comp, fill, image, particles, prefab, ui
from scenekit.step import KITCHEN, burst, empty_stream, pose, shown_stream, spout, step_scene, target, tool

ORDER = 20

FRUITS = ["apple", "orange", "kiwi"]
CUT_SPRITES = ({f"{f}_whole" for f in FRUITS} | {f"{f}_slice_{i}" for f in FRUITS for i in range(3)}
               | {"fruit_tray", "fruit_plate", "cutting_board", "kitchen_knife", "cut_spot"})
POT_SPRITES = {"cooking_pot", "pot_front", "water_jug_blue", "custard_pack", "sugar_pack", "fruit_bowl_small",
               "strawberry_piece", "banana_piece", "kiwi_piece", "wooden_spoon", "water_stream_blue",
               "custard_stream", "sugar_stream", "pot_water", "pot_custard_powder", "pot_sugar", "custard_done",
               "custard_stirring", "steam_puff"}
BOTTLE_SPRITES = {"chocolate_syrup", "strawberry_syrup", "chocolate_stream", "strawberry_stream", "dessert_bowl",
                  "chocolate_pool", "strawberry_pool"}
OVEN_DISHES = {
    "Mode_2_3": (("custard_dish", "custard_raw", "custard_baked"), "cupcake_tray"),
    "Mode_2_4": (("pie_dish", "pie_raw", "pie_baked"), "cookie_tray"),
    "Mode_2_5": (("cake_tin", "cake_raw", "cake_baked"), "donut_tray"),
}
OVEN_SPRITES = {name for (tray, raw, baked), other in OVEN_DISHES.values() for name in (tray, raw, baked, other)}
SPRITES = ({"kitchen_wall", "kitchen_counter", "shelf", "confetti", "sparkle", "mix_splash"} | CUT_SPRITES
           | POT_SPRITES | BOTTLE_SPRITES | OVEN_SPRITES | kitchen.OVEN_SPRITES | kitchen.STOVE_SPRITES)

# ---- fruit cutting

CUT_AT = (150, -175)       # where the boards show, the fruit and the knife are dropped
FRUIT_SLOT = (-330, -190)  # every fruit's place; its plate is to the right of the fruit
PLATE_AT = (90, -8)        # the plate, in the fruit's own frame
SLICE_XS = (-55, 0, 55)
SLICE_W = 56               # the slices meet at the cut lines (x -27 and 27), so uncut they draw the whole fruit


def fruit_board():
    """A cutting board ("Slices", dragged onto the fruit's plate when the cut
    is done): three slices that show the fruit (0 to 2) and the fruit cutter
    (3), whose knife strokes down two cut lines; slices 2 and 1 fall."""
    slices = [ui(f"Slice_{i}", (x, 8), (SLICE_W, 120), components=[image(f"apple_slice_{i}", raycast=False)])
              for i, x in enumerate(SLICE_XS)]
    cutter = ui("Cutter", (0, 0), (300, 180), active=False, components=[
        comp("FruitCutController", cutLines=["Cutter/Cut_0", "Cutter/Cut_1"],
             slices=[f"Slice_{i}" for i in range(3)], knife="Cutter/Knife")], children=[
        ui("Cut_0", (-27, 8), (4, 150)),
        ui("Cut_1", (27, 8), (4, 150)),
        ui("Knife", (0, 0), (60, 180), active=False, components=[image("kitchen_knife", raycast=False)]),
    ])
    return ui("Slices", None, (300, 180), components=[image("cutting_board")], children=slices + [cutter])


def board(fruit):
    ctrl = "Canvas/Mode_2_0"
    return prefab("fruit_board", rect={"pos": list(CUT_AT)}, active=False, components=[
        comp("DragItem_0", enabled=False, isSmoothlyFix=True, rect_Img="Canvas/Plate_Spot", Tool_Working_Objects=ctrl,
             Tool_Working_Objects_Position="Canvas/Slots")],
        overrides={**{f"Slice_{i}": {"components": [image(f"{fruit}_slice_{i}", raycast=False)]} for i in range(3)},
                   "Cutter": {"components": [comp("FruitCutController", Tool_Working_Objects=ctrl,
                                                  particles_system=["Burst"])]}})


def fruit(name):
    ctrl = "Canvas/Mode_2_0"
    whole = ui("Tool_0", (-85, 10), (130, 130), components=[
        image(f"{name}_whole"), comp("Animator"),
        comp("DragItem_2", enabled=False, isSmoothlyFix=True, rect_Img="Canvas/Cut_Spot", Tool_Working_Objects=ctrl,
             Tool_Working_Objects_Position="Canvas/Slots")])
    plate = ui("Plate", PLATE_AT, (180, 70), components=[image("fruit_plate", raycast=False)])
    return tool("fruit_tray", (380, 150), name=name.capitalize(), children=[whole, plate], drag=False,
                start=(-900, FRUIT_SLOT[1]))


def knife():
    return tool("kitchen_knife", (60, 200), name="Knife", drop_on="Canvas/Cut_Spot", start=(900, 60))


def cutting():
    return step_scene(
        "Mode_2_0",
        tools=[fruit("apple"), knife(), fruit("orange"), knife(), fruit("kiwi"), knife()],
        slots=[FRUIT_SLOT, (470, 95), FRUIT_SLOT, (470, 95), FRUIT_SLOT, (470, 95)],
        poses=[],
        target=target("Cut_Spot", "cut_spot", CUT_AT, (320, 200)),
        layers=[],
        work=False,
        fields={"Tool_Working_Objects_Fixed_Position": "Canvas/Boards"},
        extra=[ui("Plate_Spot", (FRUIT_SLOT[0] + PLATE_AT[0], FRUIT_SLOT[1] + PLATE_AT[1]), (220, 130)),
               fill("Boards", children=[board(f) for f in FRUITS])],
    )


# ---- the custard pot

POT_AT = (20, -60)


def pour_pose(x, y, angle, height, sprite, length=120):
    return pose(x, y, angle, stream=shown_stream(sprite, **spout(angle, height, length, 26)))


def pot():
    """The find-by-name field set: the controller on "GameManager", the poses
    "Mode_Obj_Pos", the slots "Start_Value", the drop zone "rect_Img"."""
    pieces = [ui(f"Piece_{i}", (x, 14), (50, 50), components=[image(p, raycast=False)])
              for i, (x, p) in enumerate([(-45, "strawberry_piece"), (0, "banana_piece"), (45, "kiwi_piece")])]
    fill_imgs = ui("Pot_Fill", (POT_AT[0], POT_AT[1] + 42), (200, 56), children=[
        ui("Water", (0, 0), (190, 50), scale=[0, 0, 1], components=[image("pot_water", raycast=False)]),
        ui("Powder", (0, 2), (170, 44), scale=[0, 0, 1], components=[image("pot_custard_powder", raycast=False)]),
        ui("Sugar", (0, 4), (150, 40), scale=[0, 0, 1], components=[image("pot_sugar", raycast=False)]),
        ui("Pieces", (0, 0), (190, 50), children=[
            ui(f"Slot_{i}", (x, 4), (40, 40), active=False, components=[image(p, raycast=False)])
            for i, (x, p) in enumerate([(-50, "strawberry_piece"), (0, "banana_piece"), (50, "kiwi_piece")])]),
        ui("Custard", (0, 2), (196, 54), components=[image("custard_done", "#ffffff00", raycast=False)]),
        ui("Stirring", (0, 2), (196, 54), active=False, components=[image("custard_stirring", raycast=False)]),
    ])
    half_pot = ui("Half_Pot", (POT_AT[0], POT_AT[1] - 22), (240, 100), active=False,
                  components=[image("pot_front", raycast=False)])
    steam = ui("Steam", (POT_AT[0], POT_AT[1] + 120), (220, 150), active=False,
               components=[image("steam_puff", raycast=False)])
    return step_scene(
        "Mode_2_1", field_set="find_by_name",
        tools=[
            tool("cooking_pot", (240, 150)),
            tool("water_jug_blue", (110, 140)),
            tool("custard_pack", (100, 130)),
            tool("fruit_bowl_small", (170, 70), children=pieces),
            tool("sugar_pack", (100, 130)),
            tool("wooden_spoon", (60, 190), start=(900, 200)),
        ],
        slots=[(-470, 90), (380, 85), (-540, -200), (-370, -225), (340, -200), (480, 110)],
        poses=[
            pose(*POT_AT, stream=empty_stream()),
            pour_pose(-110, 130, -125, 140, "water_stream_blue"),
            pour_pose(-100, 135, -130, 130, "custard_stream"),
            pose(-60, 110, -25, stream=empty_stream()),
            pour_pose(150, 135, 130, 130, "sugar_stream"),
            pose(POT_AT[0] + 30, POT_AT[1] + 80, -20, stream=empty_stream()),
        ],
        target=target("rect_Img", None, (POT_AT[0], POT_AT[1] + 20), (320, 240), color="#ffffff00"),
        layers=[],
        backdrop=list(KITCHEN) + kitchen.stove(),
        fields={"stove_Btn": "Canvas/Stove/Knob", "fire_Img": "Canvas/Stove/Fire", "fill_Imgs": "Canvas/Pot_Fill",
                "half_pot": "Canvas/Half_Pot", "Tools_Particles": [],
                "particles_system": ["Burst", "Canvas/End_Particles", "Canvas/Steam"]},
        extra=[fill_imgs, half_pot, steam],
    )


# ---- two syrups, two bowls

def syrup_pose(x, sprite):
    stream = shown_stream(sprite, **spout(-125, 160, 110, 22), fill_method="Vertical", fill_origin=1, fill_amount=0)
    return pose(x, 110, -125, stream=stream)


def bottles():
    bowl_2 = ui("Bowl_2", (200, -110), (260, 160), components=[image("dessert_bowl", raycast=False)], children=[
        ui("Syrup", (0, 14), (200, 70), scale=[0, 0, 1], components=[image("strawberry_pool", raycast=False)])])
    return step_scene(
        "Mode_2_2",
        tools=[tool("chocolate_syrup", (80, 160)),
               tool("strawberry_syrup", (80, 160), active=False, drop_on="Canvas/Bowl_2")],
        slots=[(470, 100), (470, 100)],
        poses=[syrup_pose(-240, "chocolate_stream"), syrup_pose(120, "strawberry_stream")],
        target=target("Bowl", "dessert_bowl", (-160, -110), (260, 160)),
        layers=[ui("Syrup", (0, 14), (200, 70), scale=[0, 0, 1],
                   components=[image("chocolate_pool", raycast=False)])],
        work=False,
        backdrop=list(KITCHEN) + [bowl_2],
        fields={"Bowl_Image_Rect_1": "Canvas/Bowl_2"},
    )


# ---- the ovens

def oven(scene):
    (tray, raw, baked), other = OVEN_DISHES[scene]
    return lambda: kitchen.oven_step("Mode_2_3", [
        kitchen.dish(tray, (200, 150), raw=raw, baked=baked, inner=(170, 120), start=(-900, -215)),
        kitchen.dish(other, (180, 130), start=(-900, -225))], scale=0.55)


SCENES = {"Mode_2_0": cutting, "Mode_2_1": pot, "Mode_2_2": bottles,
          **{name: oven(name) for name in OVEN_DISHES}}
PREFABS = {"fruit_board": fruit_board}
