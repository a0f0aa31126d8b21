"""Line 3, the factory line: eleven step scenes, "Mode_3_0" to "Mode_3_10".

Coconut milk is bottled and loaded onto a truck; a pot is filled from bowls
and valves, blended and carried off by a claw crane; the batter gets a
flavour and is baked, mixed, rolled, pressed, shaped, sprinkled and packed a
cookie at a time into a box; the box is stamped, rides the overhead line and
is loaded onto a truck that drives away.

Most steps are machines on a conveyor: the belt (the machine's picture,
which a Sprite_Swapper animates while it runs), the wheels that show and
spin meanwhile, and buttons the step arms in turn (each with a hint, its
child 0). The child order of every machine is what its controller reads.
"""
from scenekit.prims import button, canvas, comp, fill, hint_animator, image, obj, particles, prefab, rect, scene, ui
from scenekit.step import burst, end_particles

ORDER = 30

# Every sprite the scenes name (the belt, blender, drum and pipe frames through their Sprite_Swappers too).
SPRITES = {
    "axe", "batter_banana", "batter_blueberry", "batter_chocolate", "batter_plain", "batter_strawberry", "belt_0",
    "belt_1", "belt_rollers", "blender_0", "blender_1", "blender_button", "bottle_cap", "bottle_empty",
    "bottle_milk", "bowl_steel", "box_closed", "box_label", "box_open", "box_spot", "box_spot_stamped",
    "button_used", "chopping_block", "claw_hub", "claw_jaw", "coconut_open", "coconut_sack", "coconut_yard",
    "confetti", "cookie_flower", "cookie_heart", "cookie_moon", "cookie_packed", "cookie_star", "cookie_on_tray",
    "steel_pot", "crane_button", "crane_head", "crate", "crumb", "dispenser", "dispenser_wheel", "dough_banana",
    "dough_blueberry", "dough_chocolate", "dough_piece_banana", "dough_piece_blueberry", "dough_piece_chocolate",
    "dough_piece_plain", "dough_piece_strawberry", "dough_plain", "dough_sheet_banana", "dough_sheet_blueberry",
    "dough_sheet_chocolate", "dough_sheet_plain", "dough_sheet_strawberry", "dough_strawberry", "drop_banana",
    "drop_blueberry", "drop_chocolate", "drop_strawberry", "drum_0", "drum_1", "factory_floor", "factory_wall",
    "flavour_banana", "flavour_blueberry", "flavour_chocolate", "flavour_hopper", "flavour_strawberry", "flour_dust",
    "flour_heap", "pot_layer_flour", "flour_sack", "gear", "go_button", "hit_star", "hook", "loading_dock", "milk_drop",
    "milk_jug", "pot_layer_milk", "mix_splash", "mixer_machine", "mixer_panel", "oil_bottle", "oil_drop", "pot_layer_oil",
    "oil_pool", "bake_button", "oven_cold", "oven_door", "oven_window_cold", "oven_window_hot", "pack_button",
    "packer", "pipe_full_0", "pipe_full_1", "pot_rim", "press_button", "press_down", "press_up", "rail",
    "rail_with_boxes", "road_view", "roller", "roller_frame", "shadow", "sparkle", "sprinkle",
    "sprinkle_button_choco", "sprinkle_button_rainbow", "sprinkle_button_sugar", "sprinkles_choco",
    "sprinkles_rainbow", "sprinkles_sugar", "stamp_button", "stamp_down", "stamp_up", "pot_layer_sugar", "sugar_sack",
    "hint_hand", "tap_ring", "trolley", "truck", "tyre", "valve_closed", "valve_open"
}
CANVAS = "Canvas"

FLAVOURS = ["strawberry", "chocolate", "banana", "blueberry"]
FLAVOUR_COLOURS = ["#f06292ff", "#795548ff", "#ffd54fff", "#5c6bc0ff"]
SHAPES = ["star", "heart", "moon", "flower"]
SPRINKLES = ["rainbow", "choco", "sugar"]
SPRINKLE_COLOURS = ["#ff80abff", "#6d4c41ff", "#ffffffff"]


# ---------------------------------------------------------------- pieces

def pic(name, sprite, pos=None, size=None, *, active=None, children=None, extra=(), color=None, **kw):
    """A picture that takes no pointer hits."""
    return ui(name, pos, size, active=active, children=children,
              components=[image(sprite, color, raycast=False), *extra], **kw)


def hint(pos=(0, 95)):
    """A button's hint: a bobbing hand, hidden until the step arms the button."""
    return pic("Hint", "hint_hand", pos, (64, 64), active=False, extra=[comp("Hand_Indicator")])


def push(name, sprite, pos, size=(120, 120), *, active=None, children=(), hint_at=(0, 95)):
    """A button the step arms by code: no bindings of its own; child 0 its hint."""
    return ui(name, pos, size, active=active, components=[image(sprite), button()],
              children=[hint(hint_at), *children])


def flavoured(prefix):
    """Shows the picture of the stored flavour ("Mixer_Flavour")."""
    return comp("Sprite_Setter", sprites=[f"{prefix}_{f}" for f in FLAVOURS])


def belt(name, pos=(0, -150), size=(1280, 70), *, children):
    """A machine on its conveyor belt: the belt runs (a Sprite_Swapper) while the step says so."""
    return ui(name, pos, size, children=children, components=[
        image("belt_0", raycast=False),
        comp("Sprite_Swapper", enabled=False, spritesForSwap=["belt_0", "belt_1"], perSwapTime=0.12)])


def wheels(name="Wheels", pos=(0, -55), count=6, spacing=200):
    """Gears under the belt, shown (and spinning) while it runs."""
    first = -(count - 1) * spacing / 2
    return ui(name, pos, (count * spacing, 60), active=False, children=[
        pic(f"Gear_{i}", "gear", (first + i * spacing, 0), (56, 56), extra=[comp("Rotate", rotationAngle=-240, duration=0)])
        for i in range(count)])


def stations(name, points, kids=None):
    """Station i at points[i]; `kids` gives some stations children of their own."""
    kids = kids or {}
    return ui(name, None, (10, 10),
              children=[ui(f"Station_{i}", p, (10, 10), children=kids.get(i)) for i, p in enumerate(points)])


def spot(name, pos):
    return ui(name, pos, (10, 10))


def factory_hall():
    return [fill("Background", components=[image("factory_wall", raycast=False)]),
            ui("Floor", (0, -300), (1280, 120), components=[image("factory_floor", raycast=False)])]


def tap_fx():
    return obj("Tap", components=[particles("tap_ring", "#ffffffff", rate=0, play=True, loop=False, duration=0.4,
                                            burst=10, spread=180, speed=90, lifetime=0.4, start_size=14, sorting_order=6)])


def hit_fx():
    return obj("Hit", components=[particles("hit_star", "#ffe082ff", rate=0, play=True, loop=False, duration=0.5,
                                            burst=14, spread=180, speed=140, lifetime=0.5, start_size=18, sorting_order=6)])


def effects(work=None):
    """particles_system: the burst, the end particles, the work effect, the tap and hit effects."""
    return ["Burst", f"{CANVAS}/End_Particles", work, "Tap", "Hit"]


def factory_scene(controller, *, fields, objects=(), after=(), tools=(), own=(), templates=(), work=None, hall=True):
    """Canvas: the hall, the step's objects, the controller (with its tools
    as children and its own components `own`), what comes after it, the end
    particles and the step overlay."""
    ctrl = fill(controller, components=[*own, {"type": controller, "particles_system": effects(work), **fields}],
                children=list(tools))
    children = (factory_hall() if hall else []) + list(objects) + [ctrl] + list(after) + [
        end_particles(), prefab("step_overlay")]
    return scene([obj(CANVAS, rect={"size": [1280, 720]}, components=[canvas()], children=children)],
                 [burst(), tap_fx(), hit_fx(), *templates])


def drag_item(target, slots=f"{CANVAS}/Slots", controller=None):
    """A drag item that starts switched off; the step arms it."""
    return comp("DragItem_0", enabled=False, isSmoothlyFix=True, rect_Img=target, Tool_Working_Objects=controller,
                Tool_Working_Objects_Position=slots)


def truck(name, pos, *, active=None, extra=()):
    """A truck facing right; its tyres sit on the picture's wheels; child 3
    is where loads go (its cargo box)."""
    return ui(name, pos, (240, 220), active=active, components=[image("truck"), *extra], children=[
        pic("Tyre_Back", "tyre", (-68, -65), (50, 50)),
        pic("Tyre_Front", "tyre", (58, -65), (50, 50)),
        pic("Shadow", "shadow", (0, -95), (250, 26)),
        ui("Load_Point", (-50, 30), (10, 10)),
    ])


def car_effect(path):
    """The departing truck bounces and spins its tyres as it shows."""
    return comp("CartoonCarEffect", body=path, tyreLeft=f"{path}/Tyre_Back", tyreRight=f"{path}/Tyre_Front",
                tyreSpinDuration=10)


def road_scroll(distance):
    """The road that scrolls by as a truck leaves (`distance` to the left):
    tiles of one picture, its left edge at the screen's left to begin with
    and its right edge still on screen after the scroll."""
    tiles = (1280 + distance + 1279) // 1280
    span = tiles * 1280
    return ui("Moving_Bg", ((span - 1280) / 2, 0), (span, 720), active=False, children=[
        pic(f"Road_{i}", "road_view", (-span / 2 + 640 + 1280 * i, 0), (1282, 720)) for i in range(tiles)])


def crane(name, pos, *, drop, closed_jaws=(-25, 25), load_sprite, load_size, parent=CANVAS):
    """A claw crane: child 0 the hanging line (child 1 the arm: jaws 0 and 2,
    the carried load 1), child 1 the lowered pose (its child 1 the closed
    rotations of the arm and, in its children 0 and 1, of the jaws); a cable
    from the crane's head down to the arm."""
    path = f"{parent}/{name}"
    arm = ui("Arm", (0, -40), (90, 50), children=[
        pic("Jaw_L", "claw_jaw", (-28, -15), (26, 64), rotation=[0, 0, 25], pivot=[0.5, 1]),
        pic("Load", load_sprite, (0, -55), load_size, active=False),
        pic("Jaw_R", "claw_jaw", (28, -15), (26, 64), rotation=[0, 0, -25], pivot=[0.5, 1]),
    ], components=[image("claw_hub", raycast=False)])
    return ui(name, pos, (160, 60), components=[image("crane_head", raycast=False)], children=[
        ui("Line", (0, 0), (10, 10), children=[ui("Mark", (0, 0), (10, 10)), arm]),
        ui("Lowered", (0, -drop), (10, 10), children=[
            ui("Mark", None, (10, 10)),
            ui("Closed", None, (10, 10), children=[
                ui("Jaw_L", None, (10, 10), rotation=[0, 0, closed_jaws[0]]),
                ui("Jaw_R", None, (10, 10), rotation=[0, 0, closed_jaws[1]])])]),
        ui("Top", (0, -20), (10, 10)),
        ui("Cable", None, (10, 10), components=[
            comp("UILineRenderer", width=4, color="#455a64ff"),
            comp("LR_Line_Controller", uiPoints=[f"{path}/Top", f"{path}/Line/Arm"])]),
    ])


def pour_stream(colour, sprite):
    return ui("Stream", (0, -40), (20, 20), components=[
        particles(sprite, colour, rate=50, direction=270, spread=12, speed=200, lifetime=0.5, start_size=12)])


# ------------------------------------------------------------ step 0

def coconuts():
    """The axe cracks coconuts over the bottle on the stand; the bottles go
    into the crate, the crate and the sack onto the truck, and it leaves."""
    ctrl = f"{CANVAS}/Mode_3_0"

    def loose(name, sprite, pos, size, target, *, active=None, children=None, extra=()):
        return ui(name, pos, size, active=active, children=children, components=[
            image(sprite), hint_animator(), drag_item(target, controller=ctrl), *extra])

    def bottle():
        return loose("Tool_3", "bottle_empty", (900, -150), (64, 140), f"{ctrl}/Tool_2", children=[
            ui("Milk", (0, -12), (46, 96), components=[image("bottle_milk", raycast=False, fill_method=1, fill_amount=0)]),
            pic("Cap", "bottle_cap", (0, 72), (34, 22), active=False)])

    dep = truck("Departing_Truck", (-380, -150), active=False, extra=[car_effect(f"{ctrl}/Departing_Truck")])
    tools = [
        truck("Truck", (-1000, -150)),
        loose("Tool_1", "coconut_sack", (150, -235), (120, 110), f"{ctrl}/Truck", active=False),
        loose("Tool_2", "crate", (-60, -235), (220, 110), f"{ctrl}/Truck", active=False,
              children=[ui(f"Place_{i}", (-65 + 65 * i, 20), (10, 10)) for i in range(3)]),
        bottle(), bottle(), bottle(),
        dep,
    ]
    # The block with its coconut; children: 0 the cracked coconut (shown at
    # every strike), 1 the axe, 2 the spout, 3 and 4 the tap and hit spots.
    block = ui("Chopping_Block", (330, 90), (220, 200), components=[image("chopping_block", raycast=False)], children=[
        pic("Cracked", "coconut_open", (0, 55), (130, 100), active=False),
        ui("Axe", (75, -35), (90, 130), active=False, pivot=[0.9, 0.05], rotation=[0, 0, -20],
           components=[image("axe"), button()], children=[hint((-120, 60))]),
        spot("Spout", (0, -60)),
        spot("Tap_Spot", (80, 150)),
        spot("Hit_Spot", (0, 60)),
    ])
    slots = fill("Slots", children=[ui(f"Slot_{i}", p, (10, 10)) for i, p in enumerate(
        [(-380, -150), (0, 0), (0, 0), (330, -150), (330, -150), (330, -150)])])
    poses = fill("Poses", children=[
        ui(f"Pose_{i}", p, (10, 10), children=kids) for i, (p, kids) in enumerate([
            ((0, 0), None), ((0, 0), None), ((0, 0), None), ((330, -110), [ui("Drop_Floor", None, (10, 10))]),
            ((0, 0), None), ((0, 0), None), ((1000, -150), None)])])
    return factory_scene(
        "Mode_3_0", hall=False,
        objects=[road_scroll(3847)],
        own=[image("coconut_yard", raycast=False)],
        tools=tools,
        after=[block, slots, poses],
        fields={"Tool_Working_Objects_Position": f"{CANVAS}/Slots",
                "Tool_Working_Objects_Fixed_Position": f"{CANVAS}/Poses",
                "Bowl_Image_Rect": f"{CANVAS}/Chopping_Block", "moving_Bg": f"{CANVAS}/Moving_Bg", "drop_Prefab": "Drop"},
        templates=[ui("Drop", None, (22, 30), components=[image("milk_drop", raycast=False), comp("Destroy_Object")])],
    )



# ------------------------------------------------------------ step 1

BOWL_X = [-470, -250, -30, 190]
POURS = [("flour_sack", "#ffffffff", "flour_dust"), ("oil_bottle", "#ffd54fff", "oil_drop"),
         ("sugar_sack", "#ffffffff", "flour_dust"), ("milk_jug", "#fffde7ff", "milk_drop")]


def pot_line():
    """Four bowls filled by pouring, drained by their valves into the pot on
    the belt; the blender; the crane that takes the pot away."""
    ctrl = f"{CANVAS}/Mode_3_1"
    bowls = ui("Bowls", (0, 0), (10, 10), children=[
        pic(f"Bowl_{k}", "bowl_steel", (x, 110), (170, 110), children=[
            pic("Content", "flour_heap" if k % 2 == 0 else "oil_pool", (0, 12), (140, 70), scale=[0, 0, 1])])
        for k, x in enumerate(BOWL_X)])
    pours = [push(f"Pour_{k}", POURS[k][0], (x, 260), (80, 110), hint_at=(70, 0)) for k, x in enumerate(BOWL_X)]
    valves = [push(f"Valve_{k}", "valve_closed", (x, 40), (56, 56), hint_at=(60, 0)) for k, x in enumerate(BOWL_X)]
    blend_btn = push("Blender_Btn", "blender_button", (-330, -300), (110, 90))
    slots = fill("Slots", children=[ui(f"Slot_{k}", (x, 260), (10, 10)) for k, x in enumerate(BOWL_X)])
    poses = fill("Poses", children=[
        ui(f"Pose_{k}", (x - 45, 200), (10, 10), rotation=[0, 0, -115],
           children=[pour_stream(POURS[k][1], POURS[k][2])]) for k, x in enumerate(BOWL_X)] + [
        ui(f"Pose_{k + 4}", (x, 10), (10, 10), children=[ui("Stream", None, (20, 20), components=[
            particles(POURS[k][2], POURS[k][1], rate=50, direction=270, spread=10, speed=160, lifetime=0.5,
                      start_size=12)])]) for k, x in enumerate(BOWL_X)])
    station_points = [(x, 75) for x in BOWL_X] + [(320, 75), (440, 75)]
    pot = pic("Pot", "steel_pot", station_points[0], (150, 120), children=[
        pic(f"Layer_{i}", sprite, (0, 5 + 8 * i), (120, 40), scale=[0, 0, 1])
        for i, sprite in enumerate(["pot_layer_flour", "pot_layer_oil", "pot_layer_sugar", "pot_layer_milk"])] + [
        pic("Blend", "batter_plain", (0, 20), (124, 60), color="#ffffff00"),
        pic("Rim", "pot_rim", (0, 45), (150, 30))])
    machine = belt("Conveyor", children=[
        pot,
        stations("Stations", station_points, {4: [ui("Blend_Spot", (0, 90), (10, 10))]}),
        pic("Rollers", "belt_rollers", (0, -25), (1280, 20)),
        wheels(),
    ])
    blender = pic("Blender", "blender_0", (320, 230), (110, 160), active=False,
                  extra=[comp("Sprite_Swapper", enabled=False, spritesForSwap=["blender_0", "blender_1"], perSwapTime=0.1)])
    splash = pic("Blend_Splash", "mix_splash", (320, -60), (200, 120), active=False, color="#fff4dcaa")
    return factory_scene(
        "Mode_3_1",
        objects=[machine, bowls, slots, poses, blender, splash,
                 crane("Crane", (440, 250), drop=250, load_sprite="steel_pot", load_size=(150, 120)),
                 ui("Crane_Away", (900, 260), (10, 10)),
                 push("Crane_Btn", "crane_button", (-170, -300), (110, 90))],
        tools=pours + valves + [blend_btn],
        work=f"{CANVAS}/Blend_Splash",
        fields={"Tool_Working_Objects_Position": f"{CANVAS}/Slots",
                "Tool_Working_Objects_Fixed_Position": f"{CANVAS}/Poses", "Bowl_Image_Rect": f"{CANVAS}/Bowls",
                "machine_Image_Rect": f"{CANVAS}/Conveyor", "blender": f"{CANVAS}/Blender",
                "handleSprites": ["valve_open"] * 4, "picker": f"{CANVAS}/Crane", "picker_Pos": f"{CANVAS}/Crane_Away",
                "picker_Btn": f"{CANVAS}/Crane_Btn", "picker_Off_Btn_Sprite": "button_used"},
    )


# ------------------------------------------------------------ step 2

def flavours():
    """The pot rides under the flavour buttons; a press pours that flavour;
    Next takes the pot into the oven, the oven button bakes it."""
    station_points = [(-520, 75), (-200, 75), (200, 75), (560, 75)]
    pot = pic("Pot", "steel_pot", station_points[0], (150, 120), children=[
        pic("Look", "batter_plain", (0, 20), (124, 60)), ui("Drop_Floor", (0, 20), (10, 10))])
    oven = pic("Oven", "oven_cold", (200, 110), (300, 230), children=[
        pic("Cold", "oven_window_cold", (0, 0), (200, 130)),
        pic("Hot", "oven_window_hot", (0, 0), (200, 130), color="#ffffff00"),
        push("Oven_Btn", "bake_button", (0, -200), (110, 90))])
    body = ui("Body", None, (10, 10), children=[
        pic("Hopper", "flavour_hopper", (-200, 230), (200, 90)),
        pic("Door_In", "oven_door", (60, 175), (30, 150), pivot=[0.5, 1]),
        pic("Door_Out", "oven_door", (340, 175), (30, 150), pivot=[0.5, 1])])
    machine = belt("Conveyor", children=[body, pot, stations("Stations", station_points), oven, wheels()])
    buttons = [push(f"Flavour_{f}", f"flavour_{name}", (-470 + 130 * f, 250), (100, 100), hint_at=(0, -90))
               for f, name in enumerate(FLAVOURS)]
    drops = [ui(f"Drop_{f}", None, (26, 34), components=[image(f"drop_{name}", raycast=False), comp("Destroy_Object")])
             for f, name in enumerate(FLAVOURS)]
    return factory_scene(
        "Mode_3_2",
        objects=[machine, ui("Spout", (-200, 110), (10, 10)),
                 push("Next_Btn", "go_button", (-200, -300), (130, 90), active=False)],
        tools=buttons,
        templates=drops,
        fields={"machine_Image_Rect": f"{CANVAS}/Conveyor", "next_Btn": f"{CANVAS}/Next_Btn",
                "mixerSprites": [f"batter_{f}" for f in FLAVOURS], "drop_Prefab": [f"Drop_{f}" for f in range(4)],
                "drop_Spawn_Pos": f"{CANVAS}/Spout"},
    )


# ------------------------------------------------------------ step 3

def mixer():
    """The mixing machine: the drum, two pipes in turn, the last stage, and
    the dough of the stored flavour out of the outlet."""
    station_points = [(-520, 75), (-250, 75)]
    pot = pic("Pot", "steel_pot", station_points[0], (150, 120), children=[
        pic("Look", "batter_plain", (0, 20), (124, 60), extra=[flavoured("batter")])])
    body = pic("Body", "mixer_machine", (150, 150), (620, 300), children=[
        pic("Panel", "mixer_panel", (0, 110), (560, 50)),
        pic("Drum", "drum_0", (-190, 0), (160, 160), scale=[0, 1, 1],
            extra=[comp("Sprite_Swapper", enabled=False, spritesForSwap=["drum_0", "drum_1"], perSwapTime=0.1)]),
        pic("Pipe_A", "pipe_full_0", (50, -20), (160, 56), active=False, pivot=[1, 0.5],
            extra=[comp("Sprite_Swapper", enabled=False, spritesForSwap=["pipe_full_0", "pipe_full_1"], perSwapTime=0.1)]),
        pic("Pipe_B", "pipe_full_0", (50, -20), (160, 56), scale=[0, 1, 1], pivot=[0, 0.5],
            extra=[comp("Sprite_Swapper", enabled=False, spritesForSwap=["pipe_full_0", "pipe_full_1"], perSwapTime=0.1)]),
        pic("Pipe_C", "pipe_full_0", (280, -20), (70, 56), active=False, pivot=[1, 0.5]),
        pic("Outlet", "dough_plain", (250, -125), (140, 80), scale=[0, 0, 1], extra=[flavoured("dough")])])
    particles_holder = ui("Dough_Particles", (400, 40), (10, 10), children=[
        ui(f"Dough_{name}", None, (10, 10), components=[
            particles("crumb", FLAVOUR_COLOURS[f], rate=40, direction=270, spread=40, speed=120, lifetime=0.6,
                      start_size=12)]) for f, name in enumerate(FLAVOURS)])
    machine = belt("Machine", children=[pot, body, stations("Stations", station_points), particles_holder, wheels()])
    return factory_scene(
        "Mode_3_3",
        objects=[machine, push("Start_Btn", "go_button", (-420, -300), (130, 90))],
        fields={"machine_Image_Rect": f"{CANVAS}/Machine", "next_Btn": f"{CANVAS}/Start_Btn"},
    )


# ------------------------------------------------------------ step 4

def roller():
    """The dough ball rides under the roller, which rolls it into a sheet."""
    body = ui("Body", None, (10, 10), children=[
        pic("Dough", "dough_plain", (-520, 75), (130, 90), extra=[flavoured("dough")]),
        stations("Dough_Pos", [(-520, 75), (-120, 75)]),
        pic("Roller", "roller", (-120, 170), (120, 120), extra=[comp(
            "TweenAnimation", animation="local_rotate", end_value=[0, 0, -360], duration=1, ease=0, loops=-1,
            loop_type=2, rotate_mode=1, relative=True, autoplay=False)]),
        ui("Long_Dough", (330, 60), (10, 10), children=[
            pic("Sheet", "dough_sheet_plain", (-450, 0), (420, 40), extra=[flavoured("dough_sheet")])]),
        pic("Roller_Frame", "roller_frame", (-120, 180), (220, 200)),
    ])
    return factory_scene(
        "Mode_3_4",
        objects=[belt("Roller_Machine", children=[body, wheels()]),
                 push("Roll_Btn", "go_button", (-420, -300), (130, 90), active=False)],
        fields={"machine_Image_Rect": f"{CANVAS}/Roller_Machine", "next_Btn": f"{CANVAS}/Roll_Btn"},
    )


# ------------------------------------------------------------ step 5

def press():
    """The sheet slides under the press; each press cuts a piece that rides off."""
    body = ui("Body", None, (10, 10), children=[
        ui("Long_Dough", None, (10, 10), children=[
            pic("Sheet", "dough_sheet_plain", (-900, 60), (520, 40), extra=[flavoured("dough_sheet")]),
            ui("Under_Press", (-360, 60), (10, 10))]),
        ui("Cut_Path", None, (10, 10), children=[ui("Cut_Start", (-40, 70), (10, 10)), ui("Cut_End", (700, 70), (10, 10))]),
        pic("Press", "press_up", (-60, 200), (180, 200)),
    ])
    return factory_scene(
        "Mode_3_5",
        objects=[belt("Press_Machine", children=[body, wheels()]),
                 push("Press_Btn", "press_button", (-420, -300), (130, 90), active=False)],
        templates=[pic("Piece", "dough_piece_plain", None, (90, 44), extra=[flavoured("dough_piece")])],
        fields={"machine_Image_Rect": f"{CANVAS}/Press_Machine", "next_Btn": f"{CANVAS}/Press_Btn",
                "short_Dough_Prefab": "Piece", "press_Sprites": ["press_up", "press_down"]},
    )


# ------------------------------------------------------------ step 6

def shaper():
    """Stamp a shape, sprinkle it, pack it."""
    station_points = [(-380, 75), (0, 75), (330, 75), (800, 75)]
    shapes = ui("Shapes", station_points[0], (10, 10), children=[
        ui("Shape_Layers", None, (10, 10), children=[
            pic(f"Shape_{name}", f"cookie_{name}", None, (110, 110), active=False) for name in SHAPES]),
        ui("Sprinkle_Layers", None, (10, 10), children=[
            pic(f"Sprinkles_{name}", f"sprinkles_{name}", None, (100, 100), active=False) for name in SPRINKLES]),
        pic("Packed", "cookie_packed", None, (130, 110), active=False)])
    dispenser = ui("Dispenser", None, (10, 10), children=[
        pic("Turner", "dispenser_wheel", (0, 20), (110, 110)),
        pic("Hopper", "dispenser", (0, 40), (150, 150)),
        ui("Sprinkles", (0, -60), (10, 10), children=[ui(f"Sprinkle_{name}", None, (10, 10), components=[
            particles("sprinkle", SPRINKLE_COLOURS[j], rate=60, loop=False, duration=1.5, direction=270, spread=25,
                      speed=150, lifetime=0.5, start_size=10)]) for j, name in enumerate(SPRINKLES)])])
    machine = ui("Shaper", (0, -150), (1280, 70), children=[
        ui("Rack", None, (1280, 70), components=[image("belt_0", raycast=False), comp(
            "Sprite_Swapper", enabled=False, spritesForSwap=["belt_0", "belt_1"], perSwapTime=0.12)]),
        pic("Piece", "dough_piece_plain", (-800, 75), (100, 50), extra=[flavoured("dough_piece")]),
        stations("Stations", station_points),
        shapes,
        pic("Press", "press_up", (-380, 200), (160, 180)),
        pic("Packer", "packer", (330, 190), (180, 150)),
        ui("Dispenser_Holder", (0, 220), (10, 10), children=[dispenser]),
        ui("Wheels_Holder", None, (10, 10), children=[ui("Axle", None, (10, 10)), wheels()]),
    ])
    shape_row = ui("Shape_Buttons", (-400, -300), (10, 10), children=[
        push(f"Shape_{name}", f"cookie_{name}", (-165 + 110 * i, 0), (90, 90)) for i, name in enumerate(SHAPES)])
    sprinkle_row = ui("Sprinkle_Buttons", (40, -300), (10, 10), children=[
        push(f"Sprinkle_{name}", f"sprinkle_button_{name}", (-110 + 110 * j, 0), (90, 90))
        for j, name in enumerate(SPRINKLES)])
    return factory_scene(
        "Mode_3_6",
        objects=[machine, shape_row, sprinkle_row,
                 push("Next_Btn", "go_button", (330, -190), (130, 80), active=False),
                 push("Packing_Btn", "pack_button", (330, -300), (130, 80), active=False)],
        fields={"machine_Image_Rect": f"{CANVAS}/Shaper", "next_Btn": f"{CANVAS}/Next_Btn",
                "packing_Btn": f"{CANVAS}/Packing_Btn", "shpes_Btns": f"{CANVAS}/Shape_Buttons",
                "sprinkles_Btns": f"{CANVAS}/Sprinkle_Buttons", "press_Sprites": ["press_up", "press_down"]},
    )


# ------------------------------------------------------------ step 7

def packer():
    """The crane packs one cookie per run into the box; the scene reloads
    for the next until the box is full."""
    station_points = [(-420, 75), (-120, 75)]
    shapes = ui("Shapes", (-800, 75), (10, 10), children=[
        pic("On_Belt", "cookie_packed", None, (130, 110)),
        pic("Ready", "cookie_on_tray", None, (130, 110), active=False)])
    box = pic("Box", "box_open", (300, 90), (260, 150), active=False, extra=[comp("Box_Entry_Animation")], children=[
        pic(f"Slot_{i}", "cookie_packed", (-84 + 56 * i, 10), (56, 48), active=False) for i in range(4)] + [
        pic("Label", "box_label", (0, -45), (160, 30))])
    machine = ui("Packer", (0, -150), (1280, 70), children=[
        ui("Rack", None, (1280, 70), components=[image("belt_0", raycast=False), comp(
            "Sprite_Swapper", enabled=False, spritesForSwap=["belt_0", "belt_1"], perSwapTime=0.12)]),
        shapes,
        stations("Stations", station_points),
        pic("Frame", "belt_rollers", (0, -25), (1280, 20)),
        box,
        crane("Crane", (-120, 400), drop=260, load_sprite="cookie_on_tray", load_size=(130, 110), parent=f"{CANVAS}/Packer"),
        ui("Crane_Target", (300, 400), (10, 10)),
        ui("Wheels_Holder", None, (10, 10), children=[ui("Axle", None, (10, 10)), wheels()]),
    ])
    return factory_scene(
        "Mode_3_7",
        objects=[machine,
                 push("Crane_Btn", "crane_button", (-420, -300), (130, 90), active=False),
                 push("Pack_Again", "pack_button", (0, -480), (150, 90)),
                 ui("Pack_Again_Pos", (0, -290), (10, 10))],
        fields={"machine_Image_Rect": f"{CANVAS}/Packer", "next_Btn": f"{CANVAS}/Crane_Btn",
                "level_Complete_Btn": f"{CANVAS}/Pack_Again", "level_Complete_Btn_pos": f"{CANVAS}/Pack_Again_Pos"},
    )


# ------------------------------------------------------------ step 8

def stamper():
    """Four stamps on the box, one spot at a time."""
    spots = [90, 30, -30, -90]  # spot k is under the stamp at station k
    body = ui("Body", None, (10, 10), children=[
        pic("Box", "box_closed", (-800, 90), (260, 150), children=[
            ui(f"Spot_{k}", (x, 0), (50, 50), components=[image("box_spot", raycast=False)])
            for k, x in enumerate(spots)]),
        stations("Stations", [(-x, 90) for x in spots] + [(900, 90)]),
        pic("Stamp", "stamp_up", (0, 250), (120, 180)),
        pic("Frame", "belt_rollers", (0, -25), (1280, 20)),
        wheels(),
    ])
    return factory_scene(
        "Mode_3_8",
        objects=[belt("Stamper", children=[body]),
                 push("Stamp_Btn", "stamp_button", (-420, -300), (130, 90), active=False)],
        fields={"machine_Image_Rect": f"{CANVAS}/Stamper", "next_Btn": f"{CANVAS}/Stamp_Btn",
                "box_Sprites": ["box_spot", "box_spot_stamped"], "press_Sprites": ["stamp_up", "stamp_down"]},
    )


# ------------------------------------------------------------ step 9

HOLDER_X = [-420, -140, 140, 420]


def overhead():
    """Each hook of the overhead line is dragged down onto a box below; the
    hook takes the box up and its trolley rides on."""
    ctrl = f"{CANVAS}/Mode_3_9"

    def holder(i, x):
        path = f"{CANVAS}/Overhead_Line/Holder_{i}"
        return pic(f"Holder_{i}", "trolley", (x, 0), (90, 60), children=[
            ui("Top", (0, -20), (10, 10)),
            ui("Picker", (0, -110), (70, 70), components=[
                image("hook"), comp("Drag_Picker_Controller", tools_Working_Object=ctrl, snapDistance=40)],
               children=[ui("Hang", (0, -60), (10, 10))]),
            ui("Cable", None, (10, 10), components=[
                comp("UILineRenderer", width=4, color="#455a64ff"),
                comp("LR_Line_Controller", uiPoints=[f"{path}/Top", f"{path}/Picker"])]),
        ])

    line = pic("Overhead_Line", "rail", (0, 230), (1280, 30),
               children=[holder(i, x) for i, x in enumerate(HOLDER_X)])
    boxes = belt("Belt", children=[ui(f"Spot_{i}", (x, 70), (10, 10), children=[
        pic("Box", "box_closed", None, (110, 70))]) for i, x in enumerate(HOLDER_X)] + [wheels()])
    return factory_scene("Mode_3_9", objects=[boxes, line], fields={"uper_Line": f"{CANVAS}/Overhead_Line"})


# ------------------------------------------------------------ step 10

def loading():
    """The boxes go onto the truck, the screen fades, and the truck drives
    off down the road: the line is done."""
    ctrl = f"{CANVAS}/Mode_3_10"
    boxes = [ui(f"Tool_{k}", (20 + 130 * k, -110), (110, 70), active=False, components=[
        image("box_closed"), hint_animator(), drag_item(f"{ctrl}/Truck", controller=ctrl),
        comp("Box_Entry_Animation", boxDropStartY=400)]) for k in range(1, 5)]
    dep = truck("Departing_Truck", (-350, -150), active=False, extra=[car_effect(f"{ctrl}/Departing_Truck")])
    slots = fill("Slots", children=[ui("Slot_0", (-350, -150), (10, 10))])
    poses = fill("Poses", children=[ui(f"Pose_{i}", (0, -150) if i == 5 else (0, 0), (10, 10)) for i in range(6)])
    return factory_scene(
        "Mode_3_10", hall=False,
        objects=[road_scroll(5768)],
        own=[image("loading_dock", raycast=False)],
        tools=[truck("Truck", (-1000, -150))] + boxes + [dep],
        after=[pic("Overhead_Line", "rail_with_boxes", (160, 210), (640, 110)), slots, poses,
               fill("Black", components=[image(None, "#00000000", raycast=False)])],
        fields={"Tool_Working_Objects_Position": f"{CANVAS}/Slots",
                "Tool_Working_Objects_Fixed_Position": f"{CANVAS}/Poses", "uper_Line": f"{CANVAS}/Overhead_Line",
                "moving_Bg": f"{CANVAS}/Moving_Bg", "black_Fade_Img": f"{CANVAS}/Black"},
    )


SCENES = {"Mode_3_0": coconuts, "Mode_3_1": pot_line, "Mode_3_2": flavours, "Mode_3_3": mixer, "Mode_3_4": roller,
          "Mode_3_5": press, "Mode_3_6": shaper, "Mode_3_7": packer, "Mode_3_8": stamper, "Mode_3_9": overhead,
          "Mode_3_10": loading}
