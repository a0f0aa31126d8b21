"""Line 10: puris with a filling, in seven steps ("Mode_10_0" to "Mode_10_6"):
the dough, rolling and cutting, frying, the filling bowl, the stove, cracking
and filling, serving. Every step but cracking and filling keeps its
controller on "GameManager" (the find-by-name field set); the tools snap onto
their work poses."""
import math

from scenekit.prims import button, call, canvas, comp, fill, hint_animator, image, obj, particles, prefab, scene, ui
from scenekit.step import KITCHEN, burst, end_particles, layer, pose, step_scene, target, tool
from scenekit.stove import STOVE_SPRITES, stove

ORDER = 100

GM = "Canvas/GameManager"
CLEAR = "#ffffff00"  # a picture that fades in starts see-through

SPRITES = {
    # shared with the pizza kitchen
    "kitchen_wall", "kitchen_counter", "shelf", "dough_bowl", "bowl_inside", "flour_pack", "flour_dust", "flour_heap",
    "salt_shaker", "salt_grains", "dough_ball", "confetti", "sparkle",
    # line 10
    "cooking_oil", "oil_pour", "oil_layer", "water_jug_full", "water_jug_pouring", "water_pour", "water_layer",
    "semolina_pack", "semolina_heap", "kneading_hands", "kneading_motion",
    "rolling_board", "dough_lump", "rolled_dough_1", "rolled_dough_2", "rolled_dough_3", "rolled_dough_4",
    "rolled_dough_5", "cut_dough_1", "cut_dough_2", "cut_dough_3", "cut_dough_4", "cut_dough_5", "cut_dough_6",
    "rolling_pin", "roll_arrow_left", "roll_arrow_right", "round_cutter", "cut_mark", "dough_disc", "serving_plate",
    "kadai", "frying_oil", "oil_bubbles", "frying_disc", "puri", "ladle", "skimmer",
    "small_bowl", "mashed_potato", "chickpeas", "chopped_onion", "coriander", "potato_bits", "chickpea_bits",
    "onion_bits", "coriander_bits", "masala_shaker", "masala_grains", "spice_sprinkle", "filling_mix", "stir_swirl",
    "wooden_spoon", "frying_pan", "gram_flour_pack", "gram_flour_paste", "chili_shaker", "chili_flakes",
    "spiced_paste", "tamarind_jar", "tamarind_water", "tamarind_stream", "ragda", "spatula",
    "puri_tray", "cracked_puri", "puri_chana", "puri_chutney", "chana_filling", "chutney_filling",
    "water_pot", "filled_puri", "pani_puri", "character_face", "character_eyes", "mouth_open", "mouth_closed",
} | STOVE_SPRITES


def picture(name, sprite, pos, size, *, color=None, active=None, scale=None, rotation=None, children=None, **fields):
    """A plain picture (no pointer hits)."""
    return ui(name, pos, size, active=active, scale=scale, rotation=rotation, children=children,
              components=[image(sprite, color, raycast=False, **fields)])


def shown_stream(sprite, width=26):
    """A pour stream shown while it pours (see pour_pose)."""
    return lambda pos, size, rotation: picture("Stream", sprite, pos, (width, size[1]), rotation=rotation, active=False)


def pour_pose(x, y, angle, tool_height, stream, into_y=-40):
    """A work pose turned by `angle` whose child 0, the stream, hangs straight
    down from the turned tool's mouth to `into_y`. `stream(pos, size,
    rotation)` makes the child, placed in the pose's turned frame."""
    a = math.radians(angle)
    mouth_x, mouth_y = -tool_height / 2 * math.sin(a), tool_height / 2 * math.cos(a)
    length = max(40.0, y + mouth_y - into_y)
    cx, cy = mouth_x, mouth_y - length / 2
    local = (round(cx * math.cos(a) + cy * math.sin(a), 1), round(-cx * math.sin(a) + cy * math.cos(a), 1))
    return pose(x, y, angle, stream=stream(local, (0, round(length, 1)), [0, 0, -angle]))


def grains(sprite, pos=(0, 70), size=(60, 50)):
    """A shaker's grains: its child 0, shown while it shakes."""
    return picture("Grains", sprite, pos, size, active=False)


def shown_and_played(bits, width=40):
    """A pour stream that is shown and plays its particles while it pours."""
    return lambda pos, size, rotation: ui("Stream", pos, (width, size[1]), rotation=rotation, active=False, components=[
        image(bits, raycast=False),
        particles(bits, "#ffffffff", rate=30, direction=270, spread=20, speed=140, start_size=14, play=True)])


def wall():
    return [fill("Background", components=[image("kitchen_wall", raycast=False)])]


def places(name, pos, spots, size=(10, 10)):
    """Empty places (where pieces go), as children of one holder."""
    return ui(name, pos, (10, 10), children=[ui(f"Place_{i}", p, size) for i, p in enumerate(spots)])


# Six spots in two rows of three, centred.
def six(dx, dy, x0=0, y0=0):
    return [(x0 + (i % 3 - 1) * dx, y0 + (0.5 - i // 3) * dy) for i in range(6)]


# ---------------------------------------------------------------- step 0: the dough

def dough():
    # The tools snap above the bowl on its right and tilt to the left to pour.
    return step_scene(
        "Mode_10_0", field_set="find_by_name",
        tools=[
            tool("cooking_oil", (90, 170), smooth=False),
            tool("flour_pack", (120, 150), smooth=False),
            tool("water_jug_full", (110, 150), smooth=False),
            tool("semolina_pack", (110, 140), smooth=False),
            tool("salt_shaker", (70, 120), smooth=False, children=[grains("salt_grains")]),
            tool("kneading_hands", (130, 120), smooth=False),
        ],
        slots=[(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (480, 110)],
        poses=[
            pour_pose(150, 150, 78.46, 170, shown_stream("oil_pour")),
            pour_pose(150, 150, 92.15, 150, shown_stream("flour_dust", 50)),
            pour_pose(140, 150, 65.112, 150, shown_stream("water_pour")),
            pour_pose(150, 150, 78.46, 140, shown_stream("flour_dust", 50)),
            pose(60, 130, 125),
            pose(0, 0, 125),
        ],
        target=target("rect_Img", "dough_bowl", (0, -60), (320, 220)),
        layers=[
            layer("bowl_inside", scale=1, name="Bowl_Inside"),
            layer("oil_layer", name="oil_Img"),
            layer("flour_heap", name="floor_Img"),
            layer("water_layer", name="water_Img"),
            layer("semolina_heap", name="suji_Img"),
            layer("dough_ball", CLEAR, scale=1, name="dough_Img"),
            obj("mixture_Img", active=False, rect={"pos": [0, 10], "size": [250, 130]}, children=[
                picture("Kneading", "kneading_motion", (0, 20), (200, 150))]),
        ],
        extra=[picture("starParticle", "sparkle", (0, -20), (260, 180), active=False)],
        fields={
            "oil_Img": "Canvas/rect_Img/oil_Img", "floor_Img": "Canvas/rect_Img/floor_Img",
            "water_Img": "Canvas/rect_Img/water_Img", "suji_Img": "Canvas/rect_Img/suji_Img",
            "dough_Img": "Canvas/rect_Img/dough_Img", "mixture_Img": "Canvas/rect_Img/mixture_Img",
            "starParticle": "Canvas/starParticle",
            "full_Water_Jug_Sprite": "water_jug_full", "pouring_Water_Jug_Sprite": "water_jug_pouring",
        },
    )


# ---------------------------------------------------------------- step 1: rolling and cutting

CUT_SPOTS = six(78, 78, 0, 0)


def rolling_slider():
    """The rolling pin as a slider over the dough: pushed to the right end and
    back to the left end is one swipe."""
    handle = ui("Handle", (0, 0), (240, 56), anchor=[0, 0.5], components=[image("rolling_pin")])
    return ui("stick_Slider", (0, -60), (640, 70), active=False, components=[
        comp("Slider", handle_rect="Canvas/stick_Slider/Track/Handle",
             onValueChanged=[call(GM, "Tool_111")])], children=[
        ui("Track", (0, 0), (240, 56), children=[handle]),
        picture("Left_End", "roll_arrow_left", (-290, 0), (60, 60)),
        picture("Right_End", "roll_arrow_right", (290, 0), (60, 60)),
    ])


def rolling():
    # The dough lies on the board (shown by the bowl's pour); its picture is
    # sized to 100 x 100 at each swipe, so its scale makes it board-sized.
    dough_on_board = picture("flour_", "dough_lump", (0, 0), (100, 100), active=False, scale=[2.8, 2.8, 1])
    marks = [picture(f"Cut_Mark_{k}", "cut_mark", p, (70, 70), active=False) for k, p in enumerate(CUT_SPOTS)]
    # Each disc in its own holder, so that every one has a path of its own.
    discs = ui("Cut_Pieces", (0, -60), (10, 10), children=[
        ui(f"Disc_{k}", p, (10, 10), children=[
            ui("Cut_Piece", (0, 0), (66, 66), active=False, components=[
                image("dough_disc"), hint_animator(), comp("DragItem", enabled=False, isSmoothlyFix=True)])])
        for k, p in enumerate(CUT_SPOTS)])
    plate_at = (470, -150)
    cutters = [tool("round_cutter", (90, 90), smooth=False) for _ in range(6)]
    cutters[0]["start"] = (780, 140)
    return step_scene(
        "Mode_10_1", field_set="find_by_name",
        tools=[
            tool("dough_bowl", (200, 140), smooth=False, children=[picture("Dough", "dough_ball", (0, 20), (140, 90))]),
            tool("rolling_pin", (240, 56), smooth=False, start=(-780, -260)),
            *cutters,
            tool("serving_plate", (260, 200), drag=False, start=(820, -150)),
        ],
        slots=[(-500, 120), (-480, -260)] + [(470, 140)] * 6 + [plate_at],
        poses=[pour_pose(200, 190, 78.46, 140, lambda pos, size, rotation: picture(
                   "Stream", "dough_lump", pos, (100, 100), rotation=rotation, active=False, scale=[0.3, 0.3, 1]),
                   into_y=190)]
              + [pose(0, -60, 41)] + [pose(x, y - 60, 65.112) for x, y in CUT_SPOTS] + [pose(*plate_at)],
        target=target("rect_Img", "rolling_board", (0, -60), (480, 320)),
        layers=[dough_on_board] + marks,
        # The plate's places stay where the plate lands, for discs dropped while it still flies.
        extra=[places("Plate_Places", plate_at, six(70, 70)), discs, rolling_slider()],
        fields={
            "flour_": "Canvas/rect_Img/flour_", "stick_Slider": "Canvas/stick_Slider",
            "flour_Sprites": ["dough_lump"] + [f"rolled_dough_{n}" for n in range(1, 6)],
            "flour_Cutting_Sprites": [f"cut_dough_{k}" for k in range(1, 7)],
            "flour_Cutting_Indication_Imgs": [f"Canvas/rect_Img/Cut_Mark_{k}" for k in range(6)],
            "flour_Cutpieces_Slices": [f"Canvas/Cut_Pieces/Disc_{k}/Cut_Piece" for k in range(6)],
            "flour_CutPieces_FinalPos": [f"Canvas/Plate_Places/Place_{k}" for k in range(6)],
        },
    )


# ---------------------------------------------------------------- step 2: frying

PAN_SPOTS = six(70, 70, 0, 0)


def frying():
    stove_objects, stove_refs = stove(burner=(0, -40), before=4, bound=True)
    pan_at = (0, -40)
    raw = ui("Raw_Discs", (-470, -120), (240, 180), components=[image("serving_plate", raycast=False)], children=[
        ui(f"Disc_{k}", (x, y), (10, 10), children=[
            ui("Cut_Piece", (0, 0), (60, 60), components=[
                image("dough_disc"), hint_animator(), comp("DragItem", enabled=False, isSmoothlyFix=True)])])
        for k, (x, y) in enumerate(six(62, 62))])
    oil = picture("oil_Img", "frying_oil", pan_at, (280, 170), scale=[0, 0, 1],
                  children=[picture("Bubbles", "oil_bubbles", (0, 0), (250, 150), color=CLEAR)])
    in_pan = ui("Pan_Contents", pan_at, (10, 10), children=[
        picture(f"Fry_{k}", "frying_disc", p, (64, 64), color=CLEAR, active=False) for k, p in enumerate(PAN_SPOTS)] + [
        picture(f"Puri_{k}", "puri", p, (66, 66), color=CLEAR) for k, p in enumerate(PAN_SPOTS)])
    spoon = comp("DragItem_Spoon", enabled=False, rect_Img_For_Pori_Drop=f"{GM}/Tool_4")
    return step_scene(
        "Mode_10_2", field_set="find_by_name",
        backdrop=wall() + stove_objects,
        tools=[
            tool("kadai", (340, 200), smooth=False),
            tool("cooking_oil", (90, 170), smooth=False),
            tool("ladle", (70, 170), drag=False),
            tool("skimmer", (90, 190), smooth=False, drag=spoon,
                 children=[ui("Net", (0, 55), (10, 10))]),
            tool("serving_plate", (260, 200), drag=False, start=(820, -110)),
        ],
        slots=[(-440, 170), (-250, 170), (290, 170), (430, 170), (470, -110)],
        poses=[pose(*pan_at), pour_pose(160, 140, 92.15, 170, shown_stream("oil_pour"), into_y=-30),
               pose(290, 170), pose(430, 170), pose(470, -110)],
        target=target("rect_Img", None, pan_at, (300, 180), color=CLEAR),
        layers=[],
        # The plate's places stay where the plate lands, for puris laid down while it still flies.
        extra=[oil, in_pan, raw, places("Plate_Places", (470, -110), six(70, 70))],
        fields={
            **stove_refs,
            "oil_Img": "Canvas/oil_Img",
            "cut_Pieces": [f"Canvas/Raw_Discs/Disc_{k}/Cut_Piece" for k in range(6)],
            "cut_Piece_Fry_imgs": [f"Canvas/Pan_Contents/Fry_{k}" for k in range(6)],
            "puri_Imgs": [f"Canvas/Pan_Contents/Puri_{k}" for k in range(6)],
            "cut_Piece_Final_Pos": [f"Canvas/Plate_Places/Place_{k}" for k in range(6)],
        },
    )


# ---------------------------------------------------------------- step 3: the filling bowl

def container(content):
    return tool("small_bowl", (130, 100), smooth=False, children=[
        picture("Content", content, (0, 12), (100, 50), fill_method="Vertical")])


def filling_bowl():
    fills = [("mashed_potato", "potato_bits", (-50, 15)), ("chickpeas", "chickpea_bits", (50, 15)),
             ("chopped_onion", "onion_bits", (-40, -20)), ("coriander", "coriander_bits", (45, -20))]
    return step_scene(
        "Mode_10_3", field_set="find_by_name",
        tools=[
            container("mashed_potato"),
            container("chickpeas"),
            container("chopped_onion"),
            container("coriander"),
            tool("masala_shaker", (70, 120), smooth=False, children=[grains("masala_grains")]),
            tool("salt_shaker", (70, 120), smooth=False, children=[grains("salt_grains")]),
            tool("wooden_spoon", (60, 200), smooth=False),
        ],
        slots=[(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (480, 110), (300, 120)],
        poses=[pour_pose(150, 120, 60, 100, shown_and_played(bits)) for _, bits, _ in fills] + [pose(80, 140, 125), pose(90, 140, 125), pose(0, 0, 30)],
        target=target("rect_Img", "dough_bowl", (0, -60), (340, 220)),
        layers=[picture(f"Fill_{k}", sprite, p, (150, 80), fill_method="Vertical", fill_amount=0)
                for k, (sprite, _, p) in enumerate(fills)] + [
            picture("Masala", "spice_sprinkle", (0, 0), (250, 120), color=CLEAR),
            picture("Salt", "salt_grains", (0, 0), (250, 120), color=CLEAR),
            picture("Filling_Mix", "filling_mix", (0, 0), (260, 130), color=CLEAR),
        ],
        extra=[picture("mixture_Img", "stir_swirl", (0, -40), (240, 140), active=False)],
        fields={"bowl": "Canvas/rect_Img", "mixture_Img": "Canvas/mixture_Img"},
    )


# ---------------------------------------------------------------- step 4: the stove

def stove_step():
    stove_objects, stove_refs = stove(burner=(0, -40), before=3)
    # The pan's handle sticks out to the left: its pan stands over the burner.
    pan_at, in_pan = (-45, -40), (0, -40)
    layers = ui("fill_Imgs", in_pan, (10, 10), children=[
        picture("Oil", "oil_layer", (0, 0), (210, 130), scale=[0, 0, 1]),
        picture("Gram_Flour", "gram_flour_paste", (0, 0), (190, 110), scale=[0, 0, 1]),
        picture("Chili", "spice_sprinkle", (0, 0), (190, 110), scale=[0, 0, 1]),
        picture("Spiced_Paste", "spiced_paste", (0, 0), (200, 120), color=CLEAR),
        picture("Tamarind", "tamarind_water", (0, 0), (200, 120), scale=[0, 0, 1]),
        picture("Ragda", "ragda", (0, 0), (205, 125), color=CLEAR),
        picture("First_Stir", "stir_swirl", (0, 0), (180, 100), active=False),
        picture("Second_Stir", "stir_swirl", (0, 0), (180, 100), active=False),
    ])
    return step_scene(
        "Mode_10_4", field_set="find_by_name",
        backdrop=wall() + stove_objects,
        tools=[
            tool("frying_pan", (380, 200), smooth=False),
            tool("cooking_oil", (90, 170), smooth=False),
            tool("gram_flour_pack", (120, 150), smooth=False),
            tool("chili_shaker", (70, 120), smooth=False, children=[grains("chili_flakes")]),
            tool("masala_shaker", (70, 120), smooth=False, children=[grains("masala_grains")]),
            tool("spatula", (60, 200), smooth=False),
            # Tools 6 and 7 wait hidden and fly in all the same.
            tool("tamarind_jar", (100, 140), smooth=False, active=False),
            tool("spatula", (60, 200), smooth=False, active=False),
        ],
        slots=[(-440, 170), (-250, 170), (-110, 170), (150, 170), (290, 170), (430, 170), (-250, 170), (430, 170)],
        poses=[pose(*pan_at),
               pour_pose(160, 140, 80, 170, shown_stream("oil_pour"), into_y=-30),
               pour_pose(160, 140, 90, 150, shown_stream("flour_dust", 50), into_y=-30),
               pose(80, 120, 125), pose(90, 120, 125), pose(0, -10, 30),
               pour_pose(150, 140, 70, 140, shown_stream("tamarind_stream"), into_y=-30),
               pose(0, -10, 30)],
        target=target("rect_Img", None, in_pan, (320, 200), color=CLEAR),
        layers=[],
        extra=[layers],
        fields={**stove_refs, "fill_Imgs": "Canvas/fill_Imgs"},
    )


# ---------------------------------------------------------------- step 5: cracking and filling

def cracking():
    ctrl = "Canvas/Mode_10_5"
    puris = [ui(f"Puri_{i}", p, (90, 90), components=[
        image("puri"), button(call(ctrl, "Tool_0")), hint_animator()], children=[
        picture("Chana", "puri_chana", (0, 8), (60, 40), active=False),
        picture("Chutney", "puri_chutney", (0, -4), (56, 30), active=False)]) for i, p in enumerate(six(110, 110))]

    def bowl(name, content, handler, interactable=None):
        return ui(name, (800, 0), (200, 150), components=[image("small_bowl"), hint_animator()], children=[
            ui("Button", (0, 10), (160, 90), components=[
                image(content), button(call(ctrl, handler), interactable=interactable)])])

    tools = [
        ui("Tool_0", (-800, 0), (420, 300), components=[image("puri_tray")], children=puris),
        bowl("Tool_1", "chana_filling", "Tool_1"),
        bowl("Tool_2", "chutney_filling", "Tool_2", interactable=False),
    ]
    slots = [(-180, -40), (300, 120), (300, -170)]
    return scene([obj("Canvas", rect={"size": [1280, 720]}, components=[canvas()], children=list(KITCHEN) + [
        fill("Start_Value", children=[ui(f"Slot_{i}", p, (10, 10)) for i, p in enumerate(slots)]),
        end_particles(),
        fill("Mode_10_5", components=[comp("Mode_10_5", Tools_Particles=["Burst", "Canvas/End_Particles"],
                                           broken_Puri="cracked_puri")], children=tools),
        prefab("step_overlay"),
    ])], [burst()])


# ---------------------------------------------------------------- step 6: serving

def serving():
    puris = [ui("Puri", p, (80, 80), components=[
        image("filled_puri"), hint_animator(), comp("DragItem", enabled=False, isSmoothlyFix=True)])
        for p in six(90, 90)]
    face = ui("Character", (330, 20), (320, 320), components=[image("character_face", raycast=False)], children=[
        picture("Eyes", "character_eyes", (0, 30), (180, 70)),
        picture("Mouth", "mouth_closed", (0, -80), (100, 64)),
    ])
    tools = [
        ui("Tool_0", (-800, -150), (260, 230), components=[image("water_pot")], children=[ui("Dip", (0, 60), (10, 10))]),
        ui("Tool_1", (-800, -150), (340, 260), components=[image("serving_plate")], children=puris),
    ]
    slots = [(-60, -170), (-450, -150)]
    return scene([obj("Canvas", rect={"size": [1280, 720]}, components=[canvas()], children=list(KITCHEN) + [
        face,
        ui("rect_Img", (-60, -140), (280, 260)),
        ui("Mouth_Pos", (330, -60), (10, 10)),
        fill("Start_Value", children=[ui(f"Slot_{i}", p, (10, 10)) for i, p in enumerate(slots)]),
        end_particles(),
        fill("GameManager", components=[comp(
            "Mode_10_6", Tools_Particles=["Burst", "Canvas/End_Particles"], pani_Puri="pani_puri",
            mouth_Pos="Canvas/Mouth_Pos", charater="Canvas/Character", mouth_Open="mouth_open",
            mouth_Close="mouth_closed")], children=tools),
        prefab("step_overlay"),
    ])], [burst()])


SCENES = {
    "Mode_10_0": dough,
    "Mode_10_1": rolling,
    "Mode_10_2": frying,
    "Mode_10_3": filling_bowl,
    "Mode_10_4": stove_step,
    "Mode_10_5": cracking,
    "Mode_10_6": serving,
}
