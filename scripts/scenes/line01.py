"""Line 1, the baked chicken: the marinade bowl ("Mode_1_0"), rubbing the
marinade in ("Mode_1_1") and the oven ("Mode_1_2"), which ends the line."""
from scenekit import kitchen
from scenekit.prims import comp, fill, image, obj, particles, ui
from scenekit.step import (KITCHEN, burst, empty_stream, end_particles, layer, played_stream, pose, spout,
                           step_scene, target, tool)

ORDER = 10

BOWL_SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "mix_splash", "confetti", "sparkle",
    "chicken_plate", "drumstick", "yogurt_cup", "yogurt_fill", "lemon_juice", "lemon_juice_fill", "chili_pack",
    "masala_pack", "salt_shaker", "salt_grain", "wooden_spoon", "whole_lemon", "garlic_bulb", "red_chili",
    "herb_pot", "marinade_bowl", "yogurt_pool", "lemon_pool", "chili_dust", "masala_dust", "salt_grains",
    "yogurt_drop", "lemon_drop", "chili_grain", "masala_grain", "marinade_swirl", "marinated_pieces",
}
RUB_SPRITES = {"chicken_tray", "chicken_raw", "chicken_marinated", "marinade_dab", "basting_brush", "guide_arrow",
               "marinade_pot", "marinade_inside"}
OVEN_DISH_SPRITES = {"baking_tray", "chicken_tray_raw", "chicken_tray_baked"}
SPRITES = BOWL_SPRITES | RUB_SPRITES | OVEN_DISH_SPRITES | kitchen.OVEN_SPRITES


def pour_from(sprite, height, angle, dust=None):
    """A work pose above the bowl whose stream falls from the tool's top."""
    return pose(-120 if angle < 0 else 120, 150, angle,
                stream=played_stream(dust, "#ffffffff", **spout(angle, height, 110, 40), rate=50, speed=160,
                                     start_size=12, lifetime=0.7))


def level(name, sprite):
    """A cup's content: an image drained from the top by its fill amount."""
    return ui(name, (0, -10), (70, 80), components=[image(sprite, raycast=False, fill_method="Vertical",
                                                          fill_origin=0)])


def bowl():
    pieces = [ui(f"Piece_{i}", (x, y), (70, 70), components=[image("drumstick", raycast=False)])
              for i, (x, y) in enumerate([(-50, 18), (0, 24), (50, 18)])]
    grains = ui("Grains", (0, 60), (10, 10), components=[
        particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)])
    decoration = dict(drag=False)
    return step_scene(
        "Mode_1_0",
        tools=[
            tool("chicken_plate", (190, 80), children=pieces),
            tool("yogurt_cup", (100, 120), children=[level("Yogurt", "yogurt_fill")]),
            tool("lemon_juice", (90, 130), children=[level("Juice", "lemon_juice_fill")]),
            tool("chili_pack", (100, 130)),
            tool("masala_pack", (100, 130)),
            tool("salt_shaker", (70, 120), children=[grains]),
            tool("wooden_spoon", (60, 190)),
            # They fly in with the tools and stay: the kitchen's company.
            tool("whole_lemon", (70, 60), name="Lemon", **decoration),
            tool("garlic_bulb", (70, 70), name="Garlic", **decoration),
            tool("red_chili", (80, 50), name="Chili", **decoration),
            tool("herb_pot", (80, 90), name="Herbs", **decoration),
        ],
        slots=[(-430, -225), (-540, 75), (-410, 80), (410, 80), (540, 80), (-260, -205), (280, -180),
               (-600, -180), (-160, -250), (170, -255), (590, -180)],
        poses=[
            pose(-60, 110, -25, stream=empty_stream()),
            pour_from("yogurt_cup", 120, -125, "yogurt_drop"),
            pour_from("lemon_juice", 130, -125, "lemon_drop"),
            pour_from("chili_pack", 130, 125, "chili_grain"),
            pour_from("masala_pack", 130, 125, "masala_grain"),
            pose(110, 170, 150),
            pose(0, 70, 0),
        ],
        target=target("Bowl", "marinade_bowl", (0, -60), (340, 230)),
        layers=[
            ui("Pieces", (0, 10), (250, 130), children=[ui(f"Slot_{i}", (x, y), (10, 10)) for i, (x, y) in
                                                        enumerate([(-70, 0), (0, 12), (70, 0)])]),
            layer("yogurt_pool"),
            layer("lemon_pool"),
            layer("chili_dust"),
            layer("masala_dust"),
            layer("salt_grains"),
            layer("marinade_swirl", scale=1, active=False),
            layer("marinated_pieces", "#ffffff00", scale=1),
        ],
    )


# The painting: the raw chicken (fading out) over the marinated chicken.
RUB_AT, RUB_SIZE = (60, -60), (260, 260)
HAND_AT = (-250, -60)
STROKE_XS, STROKE_YS = (0, 60, 120, 170), (-120, -80, -40, 0, 40, 80, 120)


def rubbing():
    """The rubbing hand paints the marinade over the chicken; the marinade pot
    (tool 0) empties as the painting grows. The brush canvas is half the
    picture's scale, so the picture can be finished (see PaintByDragBase)."""
    brush_at = "Canvas/Rub/Brush_Canvas"
    hand = ui("Hand", HAND_AT, (110, 110), components=[
        image("basting_brush"),
        comp("Hand_Drag", brushPrefab="Dab", uncoloredImageRect="Canvas/Rub/Raw", brushCanvasRect=brush_at,
             bowl_Img="Canvas/Mode_1_1/Tool_0", particles_system=["Dab", "Canvas/End_Particles"],
             guideArrow="Canvas/Rub/Arrow")])
    rub = fill("Rub", children=[
        ui("Tray", RUB_AT, (340, 300), components=[image("chicken_tray", raycast=False)]),
        ui("Marinated", RUB_AT, RUB_SIZE, components=[image("chicken_marinated", raycast=False)]),
        ui("Raw", RUB_AT, RUB_SIZE, components=[image("chicken_raw", raycast=False)]),
        ui("Brush_Canvas", RUB_AT, (RUB_SIZE[0] * 2, RUB_SIZE[1] * 2), scale=[0.5, 0.5, 1]),
        ui("Arrow", (HAND_AT[0] + 80, HAND_AT[1]), (90, 60), components=[image("guide_arrow", raycast=False)]),
        hand,
        # Where a player's strokes from the hand's place end, row by row over
        # the chicken (the play script rubs along them).
        fill("Strokes", children=[ui(f"Stroke_{i}", (RUB_AT[0] + x, RUB_AT[1] + y), (4, 4))
                                  for i, (x, y) in enumerate((x, y) for x in STROKE_XS for y in STROKE_YS)]),
    ])
    inside = ui("Marinade", (0, 14), (110, 50), components=[image("marinade_inside", raycast=False)])
    return step_scene(
        "Mode_1_1",
        tools=[tool("marinade_pot", (140, 110), children=[inside], drag=False)],
        slots=[(-470, 80)],
        poses=[],
        target=target("Rub_Spot", None, RUB_AT, (10, 10), color="#ffffff00"),
        layers=[],
        work=False,
        kit_fields=("Tool_Working_Objects_Position", "Tool_Working_Objects_Fixed_Position"),
        extra=[rub],
        templates=[burst(), ui("Dab", None, (120, 120), components=[image("marinade_dab", raycast=False)])],
    )


def baking():
    return kitchen.oven_step("Mode_1_2", [
        kitchen.dish("baking_tray", (280, 180), raw="chicken_tray_raw", baked="chicken_tray_baked",
                     inner=(240, 150))])


SCENES = {"Mode_1_0": bowl, "Mode_1_1": rubbing, "Mode_1_2": baking}
