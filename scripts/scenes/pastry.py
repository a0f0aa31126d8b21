"""The pastry line, in line 7's place: its own loading screen ("LoadingScene")
with the scene-number table, and its scenes in world space under an
orthographic camera. Pieces are dragged by their 3D colliders (`Drag`) into
the targets' triggers; buttons are `PexaButton`s hit through the camera ray.

Mode 7 of the menu opens "Mode_7_0", the ingredient scene; from there every
move goes through "LoadingScene" by number. The line's title ("1title_scene")
leads, by its Play button, to number 2, line 6's first step. "1comment_scene"
goes on to the circle decoration scene (number 7) and "1fortune_scene" to the
frying scene (number 6), both through a button that sends "Load_Scene" to the
scene's `velkor_namespace.Config` object.

Depth: pieces and buttons stand at z 0 (0.2 deep), drop triggers just behind
them at z 0.1, so a press meets the piece and a trigger never hides a button.
"""
import re

from scenekit.prims import audio, canvas, comp, image, obj, scene, text, ui
from scenekit.world import animator, box_3d, camera, keys, sprite, state, text_mesh, world_particles

ORDER = 70

SPRITES = {
    "confetti", "mixer", "pastry_bakery", "pastry_balloons", "pastry_bar_back", "pastry_bar_fill",
    "pastry_base_circle", "pastry_base_flower", "pastry_base_heart", "pastry_base_star", "pastry_batter_0",
    "pastry_batter_1", "pastry_batter_2", "pastry_bite", "pastry_black", "pastry_board", "pastry_bowl",
    "pastry_bubble_dot", "pastry_cheese", "pastry_cheese_slice", "pastry_chef", "pastry_cream_chocolate",
    "pastry_cream_strawberry", "pastry_cream_vanilla", "pastry_cream_white", "pastry_cupcake",
    "pastry_cutter_circle", "pastry_cutter_flower", "pastry_cutter_heart", "pastry_cutter_star",
    "pastry_cutter_tray", "pastry_cutting_board", "pastry_dough_ball", "pastry_dough_circle", "pastry_dough_mid",
    "pastry_dough_sheet", "pastry_dough_thick", "pastry_dough_thin", "pastry_droplet", "pastry_dust", "pastry_egg",
    "pastry_egg_cracked", "pastry_flour", "pastry_flour_heap", "pastry_fortune", "pastry_fried",
    "pastry_fruit_blueberry", "pastry_fruit_kiwi", "pastry_fruit_orange", "pastry_fruit_strawberry", "pastry_frying",
    "pastry_glaze_chocolate", "pastry_glaze_lemon", "pastry_glaze_mint", "pastry_glaze_pink", "pastry_grain",
    "pastry_hand", "pastry_jug", "pastry_kitchen", "pastry_knife", "pastry_layer_empty", "pastry_leaf",
    "pastry_loading_bg", "pastry_milk", "pastry_milk_pool", "pastry_mixer_tray", "pastry_next", "pastry_oil_bubbles",
    "pastry_pan", "pastry_panel", "pastry_pantry", "pastry_party", "pastry_piece_circle", "pastry_piece_flower",
    "pastry_piece_heart", "pastry_piece_star", "pastry_place", "pastry_plate", "pastry_platter", "pastry_play",
    "pastry_recipe", "pastry_recipe_closed", "pastry_replay", "pastry_reset", "pastry_rolling_pin",
    "pastry_serving_tray", "pastry_shape_tray", "pastry_speech_bubble", "pastry_sprinkles_chocolate",
    "pastry_sprinkles_hearts", "pastry_sprinkles_rainbow", "pastry_sprinkles_silver", "pastry_star", "pastry_street",
    "pastry_sugar", "pastry_sugar_heap", "pastry_tab_bar", "pastry_tab_cherry", "pastry_tab_color",
    "pastry_tab_cream", "pastry_tab_fruit", "pastry_tab_particle", "pastry_table", "pastry_title",
    "pastry_top_candy", "pastry_top_cherry", "pastry_top_heart", "pastry_top_star", "pastry_tray_slot",
    "pastry_tray_spot", "pastry_van", "pastry_water_pool", "pastry_yolk", "sparkle",
    # each spot of the ingredient scene with a faint picture of what it takes
    "pastry_spot_cheese", "pastry_spot_egg", "pastry_spot_flour", "pastry_spot_jug", "pastry_spot_milk",
    "pastry_spot_sugar",
}

SCREEN = {"size": [1280, 720]}
TRIGGER_Z = 0.1

# ---------------------------------------------------------------- shared pieces


def slug(name):
    return re.sub(r"[^a-z0-9]+", "_", name.lower()).strip("_")


# Scene sounds: the object's name, whether it loops. The clip is "pastry_" and the name's slug.
LOOPING = {"mix (1)", "roll (1)", "water (1)", "rubsound (2)", "fry (1)", "fry (2)", "fry (3)", "fry (4)",
           "having-fun (1)"}


def clip_of(name):
    return "pastry_" + slug(name)


def sounds(*names):
    """The scene's sounds, one object each, found by name."""
    return obj("Sounds", children=[obj(n, components=[audio(clip_of(n), loop=True if n in LOOPING else None)])
                                   for n in names])


def effect(name, sprite_, color, position, **kw):
    """A scene particle: a world-space particle system found by name."""
    return obj(name, position=list(position), components=[world_particles(sprite_, color, **kw)])


def burst(name, position, sprite_="sparkle", color="#fff6a8ff"):
    return effect(name, sprite_, color, position, rate=0, burst=24, loop=False, duration=0.6, spread=180, speed=3)


def confetti(name="on_complete", position=(0, 4.5, 0)):
    return effect(name, "confetti", "#ff6f91ff", position, rate=40, loop=False, duration=2, direction=-90,
                  spread=120, speed=3, gravity=-2, start_size=0.35, lifetime=2)


def backdrop(sprite_, order=0):
    return obj("Backdrop", position=[0, 0, 1], components=[sprite(sprite_, size=[17.8, 10], sorting_order=order)])


def picture(name, sprite_, position, size, *, order=2, on=None, rotation=None, scale=None, components=(),
            children=None, tag=None, active=None, color=None):
    """A sprite in world space, no collider."""
    sr = sprite(sprite_, size=list(size), sorting_order=order, color=color)
    if on is False:
        sr["enabled"] = False
    return obj(name, tag=tag, active=active, position=list(position), rotation=rotation, scale=scale,
               components=[sr, *components], children=children)


def box(size, *, trigger=None, on=None, center=None):
    c = box_3d([size[0], size[1], 0.2], trigger=trigger, center=center)
    if on is False:
        c["enabled"] = False
    return c


def draggable(name, sprite_, position, size, *, order=5, collider=True, tag=None, on=None, rotation=None,
              color=None, components=(), children=None, box_size=None):
    """A piece the pointer drags: a sprite, its 3D collider (the sprite's
    size, or `box_size`; off until the scene arms it when `collider` is
    False) and Drag."""
    return picture(name, sprite_, position, size, order=order, on=on, rotation=rotation, tag=tag, color=color,
                   components=[box(box_size or size, on=None if collider else False), comp("Drag"), *components],
                   children=children)


def drop_target(name, sprite_, position, size, trigger, *, order=2, on=None, trigger_on=None, components=(),
                children=None, scale=None):
    """A drop target: its picture and a trigger just behind the pieces."""
    x, y = position[0], position[1]
    return picture(name, sprite_, (x, y, TRIGGER_Z), size, order=order, on=on, scale=scale,
                   components=[box(trigger, trigger=True, on=trigger_on), *components], children=children)


def button(name, sprite_, position, size, target, up, *, item=None, down=None, on=None, order=30, children=None,
           components=(), scale=None):
    """A PexaButton: its release sends `up` (with the item number) to `target`."""
    fields = dict(targetObject=target, ActionUp=up, ActionDown=down, itemNumber=item,
                  buttonDownSound="pastry_button_down", buttonPressedSound="pastry_button_up")
    pb = comp("PexaButton", **fields)
    if on is False:
        pb["enabled"] = False
    return picture(name, sprite_, position, size, order=order, scale=scale,
                   components=[box(size), pb, *components], children=children)


def pulse(size=1.1, period=0.8):
    """The attention animation: a gentle swell, looping; off until hinted."""
    return animator(state("Hint", period, loop=True,
                          scale=keys((0, (1, 1, 1)), (period / 2, (size, size, 1)), (period, (1, 1, 1)))),
                    enabled=False)


def hand(name, position, *, order=60, moves_to=None, on_start=True):
    """A pointing hand; with `moves_to` it slides there and back, looping.
    One that waits for its animator (on_start=False) is unseen (scale 0)
    until the animation shows it. Sorting order -1 puts a hand out of sight
    behind the backdrop."""
    anim = []
    if moves_to is not None:
        x, y = position[0], position[1]
        anim = [animator(state("Point", 1.6, loop=True,
                               position=keys((0, (x, y, 0)), (1.2, (moves_to[0], moves_to[1], 0)),
                                             (1.6, (x, y, 0))),
                               scale=keys((0, (1, 1, 1)))), enabled=on_start)]
    return picture(name, "pastry_hand", position, (1, 1), order=order, components=anim,
                   scale=None if on_start else [0, 0, 1])


def next_button(target, up="next", *, y=-3.9):
    """"next" waits off screen to the right; the slide-in brings it to "next_Pos"."""
    return [button("next", "pastry_next", (11, y, 0), (1.8, 1.1), target, up, order=90),
            obj("next_Pos", position=[7.3, y, 0])]


def scene_config():
    """The object that takes "Load_Scene" messages of buttons in scenes without code of their own."""
    return obj("Config", components=[comp("velkor_namespace.Config")])


def world_scene(backdrop_sprite, objects, *, background="#f6e7cfff"):
    return scene([camera(background=background), backdrop(backdrop_sprite), *objects])


# ---------------------------------------------------------------- the ingredient scene ("Mode_7_0")

# Ingredient, its picture, where it waits in the pantry, where its spot is on the table (its picture
# "pastry_spot_" and the name: a faint picture of the ingredient), the spot's glow.
INGREDIENTS = [
    ("egg", "pastry_egg", (-6.4, 2.3), (2.2, 2.1), "glow (1)"),
    ("cheese", "pastry_cheese", (-4.5, 2.3), (4.6, 2.1), "glow (2)"),
    ("sugar", "pastry_sugar", (-2.6, 2.3), (7.0, 2.1), "glow (4)"),
    ("flour", "pastry_flour", (-6.4, -1.1), (2.2, -1.4), "glow (3)"),
    ("milk", "pastry_milk", (-4.5, -1.1), (4.6, -1.4), "glow (5)"),
    ("jug", "pastry_jug", (-2.6, -1.1), (7.0, -1.4), "glow"),
]


def ingredient_scene():
    objects = [
        obj("Scene", components=[comp("mix_1", bg_sprite="pastry_recipe")]),
        button("bg", "pastry_pantry", (-4.5, 0.6, -0.5), (6.4, 8.2), "Scene", "bg_change", order=1),
        picture("Table", "pastry_table", (4.6, 0.3, 0.5), (7.6, 7.4), order=1),
        hand("indication", (-4.5, -3.3)),
        hand("indication (1)", (-4.5, 0.6), moves_to=(3.5, 0.6), on_start=False),
    ]
    for name, sprite_, at, spot, glow in INGREDIENTS:
        objects.append(draggable(name, sprite_, (at[0], at[1], 0), (1.6, 1.6), on=False, collider=False,
                                 tag="fall_sound"))
        objects.append(drop_target(name + "_down", "pastry_spot_" + name, spot, (1.8, 1.8), (1.6, 1.6), on=False,
                                   components=[comp("element_trigger")], scale=[0.9, 0.9, 1]))
        objects.append(burst(glow, (spot[0], spot[1], 0)))
    objects += [
        *next_button("Scene"),
        confetti(),
        sounds("fixsound (1)", "pr", "good", "task", "fall"),
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            ui("bgsss", (470, 290), (200, 110), components=[image("pastry_recipe_closed", raycast=False)])]),
    ]
    return world_scene("pastry_kitchen", objects)


# ---------------------------------------------------------------- the bowl scene ("1Mix_2")

BOWL_AT = (0, -1.4)


def in_bowl(name, sprite_, size, *, dy=0.0, order=3, grows=False, on=None, components=()):
    """Something in the bowl; with `grows` it starts at scale 0 and its
    animation (off until switched on) grows it in."""
    x, y = BOWL_AT
    parts = list(components)
    scale = None
    if grows:
        scale = [0, 0, 1]
        parts.append(animator(state("Fill", 1.5, scale=keys((0, (0, 0, 1)), (1.5, (1, 1, 1)))), enabled=False))
    return picture(name, sprite_, (x, y + dy, 0.02), size, order=order, on=on, scale=scale, components=parts)


def dough_layer(name, sprite_, event):
    """A dough layer stirred round, one event a turn (off until the mixer comes)."""
    x, y = BOWL_AT
    turn = state("Stir", 0.5, loop=True, rotation=keys((0, (0, 0, 0)), (0.25, (0, 0, 8)), (0.5, (0, 0, 0))),
                 events=[[0.5, event]])
    return picture(name, sprite_, (x, y + 0.1, 0.02), (2.6, 1.2), on=False,
                   components=[comp("event_call"), animator(turn, enabled=False)])


def bowl_scene():
    left = obj("Left", position=[-5, 0, 0], children=[
        draggable("jug", "pastry_jug", (-1.5, 2.3, 0), (1.6, 1.8), collider=False, tag="drag_element",
                  components=[pulse()]),
        # The egg stays draggable in the bowl, and is its own button there.
        draggable("egg", "pastry_egg", (0.8, 2.3, 0), (1.2, 1.5), collider=False, tag="drag_element", components=[
            pulse(), comp("PexaButton", targetObject="Scene", ActionUp="egg_break", enabled=False)]),
        draggable("milk", "pastry_milk", (-1.5, -1.6, 0), (1.3, 1.8), collider=False, tag="drag_element",
                  components=[pulse()]),
        draggable("sugar", "pastry_sugar", (0.8, -1.6, 0), (1.5, 1.5), collider=False, tag="drag_element",
                  components=[pulse()]),
        picture("milk_pos", "pastry_milk", (3.9, 2.0, 0), (1.3, 1.8), order=8, on=False, rotation=[0, 0, -60]),
        picture("sugar_pos", "pastry_sugar", (6.3, 2.0, 0), (1.5, 1.5), order=8, on=False, rotation=[0, 0, 50],
                components=[comp("event_call"), animator(state(
                    "Shake", 3, loop=True, rotation=keys((0, (0, 0, 50)), (0.25, (0, 0, 70)), (0.5, (0, 0, 50))),
                    events=[[0.25, "sugar_particle"], [1.0, "placing_sound"]]), enabled=False)]),
    ])
    right = obj("Right", position=[6, 0, 0], children=[
        draggable("cheese", "pastry_cheese", (-1.5, 2.3, 0), (1.8, 1.3), tag="drag_element", components=[
            pulse(), comp("PexaButton", targetObject="Scene", ActionUp="cheese_button", enabled=False)],
            children=[picture(n, "pastry_cheese_slice", (dx, 0.05, 0), (0.45, 1.0), order=6)
                      for n, dx in (("cut_cheese", -0.5), ("cut_cheese (1)", 0.0), ("cut_cheese (2)", 0.5))]),
        draggable("flour", "pastry_flour", (0.8, -1.6, 0), (1.5, 1.8), collider=False, tag="drag_element",
                  components=[pulse()]),
        picture("flour_pos", "pastry_flour", (-4.8, 2.0, 0), (1.5, 1.8), order=8, on=False, rotation=[0, 0, 55]),
        picture("egg_right", "pastry_egg_cracked", (-7.2, 2.1, 0), (1.5, 1.5), order=9, scale=[0, 0, 1],
                components=[animator(state("Crack", 1, scale=keys((0, (1, 1, 1)), (0.5, (1.1, 0.9, 1)),
                                                                   (1, (1, 1, 1)))), enabled=False)],
                children=[picture("egg_inner", "pastry_yolk", (0, -0.6, 0), (0.6, 0.6), order=10)]),
    ])
    knife = picture("knife", "pastry_knife", (4.2, -2.0, 0), (1.0, 2.0), order=103, rotation=[0, 0, 20],
                    components=[comp("event_call"), animator(state(
                        "Chop", 0.75, loop=True, rotation=keys((0, (0, 0, 20)), (0.35, (0, 0, -10)), (0.75, (0, 0, 20))),
                        events=[[0.35, "layer_cheese"]]), enabled=False)])
    mixer_tray = picture("tray", "pastry_mixer_tray", (0.04, 7.5, 0), (3.0, 1.0), order=6, children=[
        draggable("mixer", "mixer", (0.1595405, -0.1422914, 0), (0.8, 2.0), order=7, rotation=[0, 0, 270],
                  components=[animator(state("Whisk", 0.3, loop=True,
                                             scale=keys((0, (1, 1, 1)), (0.15, (0.9, 1, 1)), (0.3, (1, 1, 1)))),
                                       enabled=False)])])
    objects = [
        obj("Scene", components=[comp("mix2_scene")]),
        picture("Counter", "pastry_table", (0, -2.6, 0.5), (17.8, 4.8), order=1),
        drop_target("bowl", "pastry_bowl", BOWL_AT, (3.8, 2.6), (3.0, 1.4), order=3,
                    components=[comp("bowl_trigger")]),
        picture("Board", "pastry_cutting_board", (3.4, -3.0, 0.4), (2.6, 1.6), order=1),
        left, right, knife, mixer_tray,
        obj("cheese_pos", position=[3.4, -2.9, 0]),
        obj("egg_pos", position=[-1.2, 2.1, 0], rotation=[0, 0, -20]),
        obj("jug_position", position=[-1.3, 1.3, 0], rotation=[0, 0, -70]),
        in_bowl("water", "pastry_water_pool", (2.4, 0.7), grows=True),
        in_bowl("milk_bowl", "pastry_milk_pool", (2.2, 0.6), dy=0.05, grows=True),
        in_bowl("sugar_bowl", "pastry_sugar_heap", (1.2, 0.5), dy=0.15, order=4, grows=True),
        in_bowl("flour_bowl", "pastry_flour_heap", (1.8, 0.8), dy=0.2, order=5, grows=True),
        in_bowl("egg_bowl", "pastry_yolk", (0.8, 0.8), dy=0.1, order=6, on=False),
        *cheese_slots(),
        dough_layer("mix_0", "pastry_batter_0", "mix_0"),
        dough_layer("mix_1", "pastry_batter_1", "mix_1"),
        dough_layer("mix_2", "pastry_batter_2", "mix_2"),
        # Under the bowl until the mixing is done.
        in_bowl("last_layer", "pastry_dough_ball", (2.4, 1.3), dy=0.2, order=2),
        hand("indication", (4.5, 1.2), moves_to=(0.5, -0.8)),
        picture("indication (1)", "pastry_hand", (4.2, -2.4, 0), (1, 1), order=-1),
        effect("water_particle", "pastry_droplet", "#9bd3f0ff", (-0.3, 0.3, 0), rate=40, direction=-90, spread=20,
               speed=3, gravity=-3),
        effect("milk_particle", "pastry_droplet", "#ffffffff", (-0.3, 0.3, 0), rate=40, direction=-90, spread=20,
               speed=3, gravity=-3),
        effect("sugar_particle", "pastry_grain", "#ffffffff", (0.6, 0.8, 0), rate=0, burst=20, loop=False,
               duration=0.3, direction=-90, spread=40, speed=2, gravity=-3),
        effect("flour_particle", "pastry_dust", "#fffaf0ff", (0.5, 0.6, 0), rate=50, direction=-100, spread=40,
               speed=2, gravity=-2, start_size=0.4),
        burst("Hit_03", (0, -0.6, 0)),
        confetti(),
        *next_button("Scene"),
        sounds("water (1)", "task", "on_going", "on_going (1)", "on_going (2)", "on_going (3)", "rubsound (2)",
               "click", "cut", "egg_craker (1)", "salt (1)", "placing (1)", "mix (1)", "good", "yee", "fall"),
        # The line's music, carried on to the final scene, whose replay removes it.
        obj("having-fun (1)", components=[audio("pastry_having_fun", loop=True, play_on_awake=True, volume=0.4),
                                          comp("BgSoundScript")]),
    ]
    return world_scene("pastry_kitchen", objects)


def cheese_slots():
    """Where the three cheese slices land in the bowl (shown as they fall in)."""
    x, y = BOWL_AT
    return [picture(n, "pastry_cheese_slice", (x + dx, y + 0.15, 0.02), (0.4, 0.8), order=6, on=False,
                    rotation=[0, 0, r])
            for n, dx, r in (("cut_cheese_pos", -0.6, 70), ("cut_cheese_pos2", 0.0, 95), ("cut_cheese_pos3", 0.6, 110))]


# ---------------------------------------------------------------- the rolling scene ("1Mix_3")

def rolling_scene():
    # The first rolling flattens the ball in three stages (children keyed in);
    # the second spreads the sheet. Each runs only while the pin is dragged.
    first = state("Roll", 3.0, tracks=[
        {"path": "dough_2", "scale": keys((0, (0, 0, 1)), (1.0, (0, 0, 1)), (1.5, (1, 1, 1)))},
        {"path": "dough_3", "scale": keys((0, (0, 0, 1)), (2.0, (0, 0, 1)), (2.5, (1, 1, 1)))},
    ], events=[[3.0, "dough_3"]])
    second = state("Spread", 2.5, scale=keys((0, (0.6, 0.6, 1)), (2.5, (1, 1, 1))), events=[[2.5, "stick_finish"]])
    objects = [
        picture("Counter", "pastry_table", (0, -2.6, 0.6), (17.8, 4.8), order=1),
        picture("Board", "pastry_board", (0.3, -1.0, 0.5), (6.0, 3.6), order=1),
        picture("dough_1", "pastry_dough_thick", (0.3, -1.0, 0.05), (2.2, 1.6), order=1,
                components=[comp("event_call"), animator(first, enabled=False)], children=[
                    picture("dough_2", "pastry_dough_mid", (0, 0, 0), (1.3, 1.3), order=2, scale=[0, 0, 1]),
                    picture("dough_3", "pastry_dough_thin", (0, 0, 0), (1.7, 1.4), order=3, scale=[0, 0, 1])]),
        picture("dough_3 (1)", "pastry_dough_sheet", (0.3, -1.0, 0.05), (4.6, 2.8), order=4, scale=[0, 0, 1],
                components=[comp("event_call"), animator(second, enabled=False)]),
        draggable("stick", "pastry_rolling_pin", (1.3, 0.3, 0), (3.6, 0.7), order=20),
        hand("indication", (1.3, -0.4), moves_to=(0.3, -1.6)),
        # The fade to black starts see-through.
        picture("black", "pastry_black", (0, 0, -1), (17.8, 10), order=200, color=[1, 1, 1, 0], components=[
            animator(state("Fade", 1, color=keys((0, (1, 1, 1, 0)), (1, (1, 1, 1, 1)))), enabled=False)]),
        effect("scene_complete", "confetti", "#ffd54fff", (0, 4.5, 0), rate=40, loop=False, duration=2,
               direction=-90, spread=120, speed=3, gravity=-2, start_size=0.35, lifetime=2),
        sounds("roll (1)", "nice", "yee"),
    ]
    return world_scene("pastry_kitchen", objects)


# ---------------------------------------------------------------- the cutting scene ("1shape_scene")

# The cutters and where they rest on their tray (local to "tray"); each place
# of the dough lies straight above one of them.
CUTTERS = [("circle", -1.7, -0.4), ("flower", -0.21, -0.51), ("heart", 1.33, -0.46), ("star", 2.72, -0.48)]
PLACES = [("shape_collider", "circle"), ("shape_collider (1)", "flower"), ("shape_collider (3)", "heart"),
          ("shape_collider (2)", "star")]
POSE_SUFFIX = ["_pos", "_pos_2", "_pos_3", "_pos_4"]
CUT_TRAY_AT = (0.0, -3.0)
PLACE_Y = 1.2
# A place is drawn as a circle 1.2 across, a cutter's picture fills some
# 0.95 of its 1.1 square. A cut is taken where the cutter's box (0.8, inside
# the picture drawn) meets the middle of the place (0.4): a cutter brought
# over a place cuts it, and one dragged straight from its rest to any place
# passes the places between at least 0.7 from their middles, clear of them.
PLACE_SIZE = 1.2
PLACE_TRIGGER = 0.4
CUTTER_SIZE = 1.1
CUTTER_BOX = 0.8


def place_x(cutter):
    return CUT_TRAY_AT[0] + next(x for c, x, _ in CUTTERS if c == cutter)


def cutting_scene():
    groups = {"star_shapes": "star_shapes", "heart_shapes": "heart_shapes", "flower_shapes": "flower_shapes",
              "circle_shapes": "circle_shapes"}
    cutting = comp("shape_trigger1", **groups)
    press = state("Idle", 1, loop=True)
    stamps = [state(s, 0.5, scale=keys((0, (1, 1, 1)), (0.25, (0.85, 0.85, 1)), (0.5, (1, 1, 1))))
              for s in ("s_1", "s2", "s3", "s4")]
    cutters = [draggable(c, f"pastry_cutter_{c}", (x, y, 0), (CUTTER_SIZE, CUTTER_SIZE), order=12,
                         box_size=(CUTTER_BOX, CUTTER_BOX), components=[animator(press, *stamps, enabled=False)])
               for c, x, y in CUTTERS]
    places = [drop_target(name, "pastry_place", (place_x(c), PLACE_Y), (PLACE_SIZE, PLACE_SIZE),
                          (PLACE_TRIGGER, PLACE_TRIGGER), order=1, components=[cutting]) for name, c in PLACES]
    poses = [obj(c + POSE_SUFFIX[k], position=[place_x(PLACES[k][1]), PLACE_Y + 0.1, 0])
             for c, _, _ in CUTTERS for k in range(4)]
    # Each cutter's four pieces, one at each place in place order, hidden and
    # still until cut.
    pieces = [obj(f"{c}_shapes", children=[
        draggable(f"{c}_{k + 1}", f"pastry_piece_{c}", (place_x(PLACES[k][1]), PLACE_Y, 0), (1.0, 1.0), order=8,
                  on=False, collider=False, tag="shapes") for k in range(4)]) for c, _, _ in CUTTERS]
    slots = [picture(f"s{n}", "pastry_tray_slot", (-1.95 + 0.78 * n, 0, 0), (0.7, 0.7), order=31) for n in range(1, 5)]
    objects = [
        picture("Counter", "pastry_table", (0, -2.6, 0.6), (17.8, 4.8), order=1),
        picture("Sheet", "pastry_dough_sheet", (0.5, PLACE_Y, 0.5), (6.4, 2.6), order=1),
        *places, *poses, *pieces,
        obj("tray", position=[*CUT_TRAY_AT, 0], children=[
            picture("Board", "pastry_cutter_tray", (0.5, -0.45, 0.4), (6.0, 1.6), order=1), *cutters]),
        # The collection tray: hidden (scale 0) until the cuts are done, then
        # carried on to the end of the line.
        picture("shape_tray", "pastry_shape_tray", (-12, 2.55, TRIGGER_Z), (3.4, 1.1), order=30,
                components=[box((3.2, 1.0), trigger=True), cutting, comp("BgSoundScript")], children=slots),
        hand("indication", (place_x("circle"), -2.2), moves_to=(place_x("circle"), PLACE_Y)),
        confetti(),
        *next_button("shape_collider"),
        sounds("fall", "coin (1)", "taske", "nice", "yee"),
    ]
    return world_scene("pastry_kitchen", objects)


# ---------------------------------------------------------------- the frying scene ("1cooking_scene")

PAN_AT = (2.4, 0.9)
PAN_SPOTS = [(0.6, 1.7), (2.4, 1.7), (4.2, 1.7), (0.6, 0.1), (2.4, 0.1), (4.2, 0.1)]
FRIED_PARENT = (-5.5, -3.5)
# Where the tray takes circles 1, 3, 4 and 5 (2 and 6 go to local points of their parent).
TRAY_SPOTS = {1: (-5.7, -1.15), 3: (-4.2, -1.15), 4: (-7.1, -2.06), 5: (-5.6, -2.06)}


def frying_scene():
    # Each stage fades in over the one below it.
    fry = state("Fry", 1.0, color=keys((0, (1, 1, 1, 0)), (1.0, (1, 1, 1, 1))))
    unseen = [1, 1, 1, 0]
    objects = [
        obj("Scene", components=[comp("cooking_scene")]),
        picture("Counter", "pastry_table", (0, -2.6, 0.5), (17.8, 4.8), order=1),
        drop_target("bg", "pastry_pan", PAN_AT, (6.6, 4.2), (5.6, 3.0), order=2, components=[comp("fry_trigger")]),
        # The tray takes nothing until the pieces are fried.
        drop_target("tray", "pastry_serving_tray", (-5.6, -1.6), (4.8, 2.6), (4.2, 2.2), order=2, trigger_on=False,
                    components=[comp("fry_trigger")]),
        hand("indication", (-0.9, -3.4), moves_to=(0.6, 1.2)),
        hand("indication (1)", (2.4, 0.9), moves_to=(-5.6, -1.6), on_start=False),
    ]
    fried = []
    for k in range(1, 7):
        sx, sy = PAN_SPOTS[k - 1]
        objects.append(draggable(f"circle_{k}", "pastry_dough_circle", (-0.9 + 1.35 * (k - 1), -3.6, 0), (1.2, 1.2),
                                 order=10, tag="fall_sound"))
        objects.append(obj(f"circle_{k}_pos", position=[sx, sy, 0]))
        objects.append(picture(f"circle_{k}_anime", "pastry_oil_bubbles", (sx, sy, 0), (1.4, 1.4), on=False))
        objects.append(picture(f"circle_{k}_2", "pastry_frying", (sx, sy, 0), (1.2, 1.2), order=11, color=unseen,
                               components=[animator(fry, enabled=False)]))
        piece = draggable(f"circle_{k}_3", "pastry_fried", (sx - FRIED_PARENT[0], sy - FRIED_PARENT[1], 0),
                          (1.2, 1.2), order=12, collider=False, color=unseen,
                          components=[animator(fry, enabled=False)])
        fried.append(piece)
        if k in TRAY_SPOTS:
            objects.append(picture(f"circle_{k}_3 (1)", "pastry_tray_spot", (*TRAY_SPOTS[k], 0.05), (1.2, 1.2),
                                   order=1))
    objects += [
        obj("Fried", position=[*FRIED_PARENT, 0], children=fried),
        effect("boiling_bubbles", "pastry_bubble_dot", "#fff8e1ff", (2.4, 1.7, 0), rate=12, speed=0.5, spread=360),
        effect("boiling_bubbles (1)", "pastry_bubble_dot", "#fff8e1ff", (0.6, 1.7, 0), rate=12, speed=0.5, spread=360),
        effect("boiling_bubbles (2)", "pastry_bubble_dot", "#fff8e1ff", (4.2, 1.7, 0), rate=12, speed=0.5, spread=360),
        effect("boiling_bubbles (3)", "pastry_bubble_dot", "#fff8e1ff", (2.4, 0.1, 0), rate=12, speed=0.5, spread=360),
        confetti(),
        *next_button("Scene"),
        sounds("fry (1)", "fry (2)", "fry (3)", "fry (4)", "nice", "good", "yee", "fall"),
    ]
    return world_scene("pastry_kitchen", objects)


# ---------------------------------------------------------------- scenes without code of the line

def message_scene(person, words, next_number):
    """A scene of a person and a few words; its next button asks the
    loading scene for `next_number`."""
    return world_scene("pastry_party", [
        scene_config(),
        picture("Person", person, (-3.5, -0.8, 0.2), (4.0, 4.0), order=2, components=[animator(state(
            "Bob", 1.2, loop=True, position=keys((0, (-3.5, -0.8, 0.2)), (0.6, (-3.5, -0.5, 0.2)),
                                                 (1.2, (-3.5, -0.8, 0.2)))))]),
        picture("Bubble", "pastry_speech_bubble", (2.6, 1.4, 0.2), (7.0, 3.2), order=3, children=[
            obj("Words", position=[0, 0.15, 0], components=[
                text_mesh(words, character_size=0.45, size=(6.2, 2.4), color="#4e342eff", sorting_order=4)])]),
        button("next", "pastry_next", (7.3, -3.9, 0), (1.8, 1.1), "Config", "Load_Scene", item=next_number),
    ])


def comment_scene():
    return message_scene("pastry_chef", "Yummy! Now let's decorate them.", 7)


def fortune_scene():
    return message_scene("pastry_fortune", "A sweet surprise is on its way!", 6)


# ---------------------------------------------------------------- the decoration scenes

# The five categories: tab button, its handler, panel, item handler, the
# scene's sprite list, and the choices (each also the item button's picture).
CATEGORIES = [
    ("color_button", "color_button", "color_panel", "color_change", "color_sprites", "pastry_tab_color",
     ["pastry_glaze_pink", "pastry_glaze_chocolate", "pastry_glaze_mint", "pastry_glaze_lemon"]),
    ("cream_button", "cream_button", "cream_panel", "cream_change", "cream_sprites", "pastry_tab_cream",
     ["pastry_cream_white", "pastry_cream_strawberry", "pastry_cream_chocolate", "pastry_cream_vanilla"]),
    ("particle_button", "particle_button", "particle_panel", "particle_change", "particle_sprites",
     "pastry_tab_particle",
     ["pastry_sprinkles_rainbow", "pastry_sprinkles_chocolate", "pastry_sprinkles_silver", "pastry_sprinkles_hearts"]),
    ("fruit_button", "fruit_button", "fruit_panel", "fruit_change", "fruit_sprites", "pastry_tab_fruit",
     ["pastry_fruit_strawberry", "pastry_fruit_blueberry", "pastry_fruit_kiwi", "pastry_fruit_orange"]),
    ("cheery_button", "cheery_button", "cherry_panel", "cherry_change", "cherry_sprites", "pastry_tab_cherry",
     ["pastry_top_cherry", "pastry_top_star", "pastry_top_candy", "pastry_top_heart"]),
]
# The pastry's layers, bottom to top: the objects the choices change.
LAYERS = [("drink", 2, 3.2), ("cream", 3, 2.6), ("33", 4, 3.0), ("34", 5, 2.2), ("pastry", 6, 1.8), ("cherry", 7, 1.0)]
# The decoration scenes: the scene, its pastry's name and base shape.
DECORATIONS = [("1decoration_scene_circle", "circle"), ("1decoration_scene_star", "star"),
               ("1decoration_scene_heart", "heart"), ("1decoration_scene_flower", "flower")]


def tab_bar():
    """The tab buttons on "grid", which bounces up from below the screen.
    "grid" sits in a frame scaled a hundredth, so that its moves are in
    hundredths of a unit, and is itself scaled back up."""
    tabs = []
    for i, (tab, handler, _, _, _, icon, _) in enumerate(CATEGORIES):
        pop = state("Pop", 0.5, loop=True, scale=keys((0, (1, 1, 1)), (0.25, (1.15, 1.15, 1)), (0.5, (1, 1, 1))))
        tabs.append(button(tab, icon, (-3.2 + 1.6 * i, 0, 0), (1.3, 1.3), "Scene", handler, item=i, on=False,
                           order=41, components=[animator(pop, enabled=False)]))
    grid = picture("grid", "pastry_tab_bar", (0, -150, 0), (8.6, 1.6), order=40, scale=[100, 100, 1], children=tabs)
    return obj("GridFrame", position=[0, -6.7, 0], scale=[0.01, 0.01, 1], children=[grid])


def panels():
    """The five panels, inactive, waiting off screen to the left of their
    frame; each holds its category's choices as item buttons."""
    out = []
    for _, _, panel, handler, _, _, choices in CATEGORIES:
        items = [button(f"{panel}_item_{j}", pic, (-0.6 + 1.2 * (j % 2), 0.7 - 1.4 * (j // 2), 0), (1.1, 1.1),
                        "Scene", handler, item=j, order=36) for j, pic in enumerate(choices)]
        out.append(picture(panel, "pastry_panel", (-7.0, -0.1, 0.1), (2.6, 3.0), order=35, active=False,
                           children=items))
    return obj("PanelFrame", position=[-2.2, 0.6, 0], scale=[1.5, 1.5, 1], children=out)


def decoration_scene(shape):
    fields = {lst: choices for _, _, _, _, lst, _, choices in CATEGORIES}
    fields["decoration_items"] = ["PanelFrame/" + panel for _, _, panel, _, _, _, _ in CATEGORIES]
    layers = [picture("base", f"pastry_base_{shape}", (0, 0, 0), (3.6, 3.6), order=1)]
    layers += [picture(name, "pastry_layer_empty", (0, 0, 0), (size, size), order=order)
               for name, order, size in LAYERS]
    # The decorated pastry, carried on to the loading scene that collects it.
    pastry = obj(f"{shape}_pastry", tag="decorated_shape", position=[3.4, 0.4, 0],
                 components=[comp("BgSoundScript")], children=layers)
    return world_scene("pastry_bakery", [
        obj("Scene", components=[comp("decoration_scene", **fields)]),
        picture("Plate", "pastry_plate", (3.4, 0.2, 0.5), (4.8, 4.8), order=1),
        pastry,
        obj("text", position=[3.4, 3.9, 0], components=[
            text_mesh("1", character_size=0.7, size=(2, 1), color="#6d4c41ff", sorting_order=50)]),
        tab_bar(),
        panels(),
        button("reset", "pastry_reset", (7.6, 4.0, 0), (1.0, 1.0), "Scene", "reset"),
        effect("toolparticles", "sparkle", "#fff6a8ff", (3.4, 0.4, 0), rate=0, burst=30, loop=False, duration=0.6,
               spread=360, speed=3),
        *next_button("Scene"),
        sounds("button (1)", "button_coming (1)", "task", "yee", "good"),
    ], background="#fce4ecff")


# ---------------------------------------------------------------- the final scene ("1final_scene")

def final_scene():
    return world_scene("pastry_party", [
        obj("Scene", components=[comp("final")]),
        picture("Table", "pastry_table", (0, -3.4, 0.5), (17.8, 3.4), order=1),
        picture("qiu2", "pastry_balloons", (-5.5, -7, 0.3), (2.4, 3.2), order=1),
        # The platter eaten bite by bite: a tap inside the bite rectangle
        # leaves a copy of "DepthMask" there.
        picture("Platter", "pastry_platter", (0, -0.95, 0.2), (4.8, 1.9), order=2,
                components=[box((4.8, 1.9)), comp("EatScript")]),
        picture("DepthMask", "pastry_bite", (-20, 0, 0), (0.7, 0.7), order=3),
        obj("Caption", position=[0, 3.3, 0], components=[
            text_mesh("Tap the treats to take a bite!", character_size=0.5, size=(10, 1), color="#6d4c41ff",
                      sorting_order=50)]),
        button("replay", "pastry_replay", (7.3, -3.9, 0), (1.6, 1.1), "Scene", "replay"),
        sounds("eatingsound"),
    ])


# ---------------------------------------------------------------- the loading scene and the title

def loading_scene():
    return scene([
        camera(background="#ffe0b2ff"),
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            ui("Background", (0, 0), (1280, 720), components=[image("pastry_loading_bg", raycast=False)]),
            ui("Cupcake", (0, 90), (220, 220), components=[image("pastry_cupcake", raycast=False)]),
            ui("Bar_Back", (0, -150), (560, 44), components=[image("pastry_bar_back", raycast=False)]),
            ui("Bar", (0, -150), (540, 30), components=[image("pastry_bar_fill", raycast=False, fill_method=1)]),
            ui("Percent", (0, -210), (240, 50), components=[
                comp("Label", text="0", font_size=34, raycast_target=False, color="#5d4037ff")]),
        ]),
        obj("Loader", components=[comp("LoadingScene", LoadingBar="Canvas/Bar", percentageText="Canvas/Percent")]),
    ])


def title_scene():
    play = state("Idle", 1, loop=True, scale=keys((0, (0.9, 0.9, 1)), (0.5, (1.0, 1.0, 1)), (1, (0.9, 0.9, 1))))
    scaling = state("scaling_play", 1, loop=True, scale=keys((0, (1, 1, 1)), (0.5, (1.12, 1.12, 1)), (1, (1, 1, 1))))
    shine = state("Shine", 1.5, loop=True, rotation=keys((0, (0, 0, -8)), (0.75, (0, 0, 8)), (1.5, (0, 0, -8))))
    return world_scene("pastry_street", [
        obj("Title", components=[comp("main_script")]),
        picture("title", "pastry_title", (-0.1, 8, 0.2), (8.0, 2.4), order=10, children=[
            obj("Words", position=[0, 0.05, 0], components=[
                text_mesh("Pastry Shop", character_size=0.9, size=(7, 1.6), color="#ffffffff", sorting_order=11)])]),
        picture("van", "pastry_van", (-12, -1.6, 0.2), (5.0, 3.6), order=5),
        button("star", "pastry_star", (6.6, 3.6, 0), (1.2, 1.2), "Title", "star", components=[animator(shine, enabled=False)]),
        button("play_button", "pastry_play", (4.2, -2.6, 0), (2.8, 1.4), "Title", "play_button", on=False,
               components=[animator(play, scaling, enabled=False)]),
        burst("Hit_03", (4.2, -2.6, 0)),
        effect("leaf", "pastry_leaf", "#ffffffff", (0, 5.5, 0), rate=6, direction=-90, spread=60, speed=1.5,
               gravity=-0.3, start_size=0.4, lifetime=5),
        sounds("coin_Collection (1)"),
    ], background="#b3e5fcff")


SCENES = {
    "Mode_7_0": ingredient_scene,
    "1Mix_2": bowl_scene,
    "1Mix_3": rolling_scene,
    "1shape_scene": cutting_scene,
    "1cooking_scene": frying_scene,
    "1comment_scene": comment_scene,
    **{name: (lambda s=shape: decoration_scene(s)) for name, shape in DECORATIONS},
    "1final_scene": final_scene,
    "1fortune_scene": fortune_scene,
    "LoadingScene": loading_scene,
    "1title_scene": title_scene,
}
