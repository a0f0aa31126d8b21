"""The screens around the cooking lines: the splash that brings the sound
player and the coin balance ("Loading"), the title ("Main"), the mode menu
("MainMenu") and the five-second loading screen between steps ("Fake_Loading")."""
from scenekit import ads
from scenekit.lines import LINES
from scenekit.prims import audio, button, call, canvas, comp, image, obj, scene, stretched, text, ui
from scenes.salon import global_variables

ORDER = 0

SPRITES = {
    "splash_background", "cookery_logo", "loading_bar", "loading_bar_back",
    "title_background", "cookery_title", "play_button", "sound_button", "sound_on_mark", "sound_off_mark", "coin_bar",
    "settings_panel", "switch_track", "switch_knob", "sound_on", "sound_off", "music_on", "music_off",
    "menu_background", "gray_star", "gold_star", "solitaire_button", "salon_button", "back_button",
    "loading_background", "loading_chef",
    *(f"mode_{n}" for n in LINES),
    *ads.SPRITES,
}

SCREEN = {"size": [1280, 720]}


def label(caption, size, *, font_size=28, pos=None, name="Label"):
    """A caption over its parent, taking no pointer rays."""
    return ui(name, pos, size, components=[text(caption, font_size=font_size, raycast=False)])


def picture(name, sprite, pos, size):
    return ui(name, pos, size, components=[image(sprite, raycast=False)])


def backdrop(sprite):
    return picture("Background", sprite, (0, 0), (1280, 720))


def sound_button(pos):
    """The sound on/off button: its first child the speaker (hidden while the
    sound is off), its second the struck-out speaker shown in its place."""
    off = ui("Off", (0, 0), (64, 64), components=[image("sound_off_mark", raycast=False, enabled=False)])
    return ui("SoundButton", pos, (90, 90), components=[image("sound_button"), comp("Button"), comp("NVK_Sound_Setting")],
              children=[picture("On", "sound_on_mark", (0, 0), (64, 64)), off])


def coins_holder():
    return ui("NVK_Coins_Holder", (520, 300), (180, 56),
              components=[image("coin_bar"), comp("NVK_Coins_Holder", text="Canvas/NVK_Coins_Holder/Amount")],
              children=[label("0", (120, 50), font_size=30, pos=(50, 0), name="Amount")])


# ---- the splash

# The sound player's sources: field and clip names, and whether they loop.
EFFECTS = [(f"sound_{i}", False) for i in range(1, 11)] + [
    ("water_Drop", True), ("oil_Drop", True), ("flour_Drop", False), ("salt_Drop", False), ("vegetabl_Drop", False),
    ("puri_Broken", False), ("boiling", True), ("egg_Craker", False), ("samosa_Shape", True), ("chicken_Mag", False),
    ("blender", True), ("oven", True), ("electricity", True), ("dough_Drop", False), ("corn_Click", False),
    ("corn_inComing", False), ("corn_outGoing", False), ("corn_Baking", True), ("endParticel_1", False),
    ("endParticel_2", False)]
PHRASES = ["phrase_1", "phrase_2", "phrase_3"]
SHOUTS = ["shout_1", "shout_2"]


def sound_player():
    at = "NVK_SoundManager/"
    fields = {"bg_Music": at + "bg_Music", "phrases": [at + p for p in PHRASES], "shouts": [at + s for s in SHOUTS]}
    fields.update({name: at + name for name, _ in EFFECTS})
    sources = [obj("bg_Music", components=[audio("bg_music", loop=True, volume=0.5, play_on_awake=True)])]
    sources += [obj(name, components=[audio(name, loop=loops)]) for name, loops in EFFECTS]
    sources += [obj(name, components=[audio(name)]) for name in PHRASES + SHOUTS]
    return obj("NVK_SoundManager", components=[comp("NVK_SoundManager", **fields)], children=sources)


def loading():
    return scene([
        sound_player(),
        obj("NVK_Game_Balance", components=[comp("NVK_Game_Balance", start_coins=200, video_ads_coins=200)]),
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            backdrop("splash_background"),
            picture("Logo", "cookery_logo", (0, 110), (420, 260)),
            # The bar's track, and the bar over it, filled as the percentage counts.
            picture("Bar_Back", "loading_bar_back", (0, -170), (540, 48)),
            ui("Bar", (0, -170), (520, 36), components=[image("loading_bar", raycast=False, fill_method=1, fill_amount=0)]),
            ui("LoadingText", (0, -230), (300, 50),
               components=[comp("Label", text="0%", font_size=34, raycast_target=False)]),
        ]),
        obj("Splash", components=[comp("Loading", scene_Load_Name="Main", loadingText="Canvas/LoadingText",
                                       loadingBar="Canvas/Bar", duration=5)]),
        *ads.ads_services(),
        global_variables(),
    ])


# ---- the title

# A switch stands right of the panel's middle, its icon to its left, both
# inside the panel's drawn edge (the panel's picture leaves room round it for
# its shadow).
SWITCH_X = 35
ICON_X = -148


def switch(name, caption, manager, on, off):
    """A two-position slider: the knob slides inside the track, kept a knob's
    half from either end, and stands at the end of the switch's state."""
    at = f"Canvas/SettingsPanel/{name}"
    knob = ui("Knob", (0, 0), (36, 36), anchor=(1, 0.5), components=[image("switch_knob", raycast=False)])
    return ui(name, (SWITCH_X, 30 if name == "SoundSwitch" else -100), (220, 44), components=[
        image("switch_track"),
        comp("Slider", min_value=0, max_value=1, whole_numbers=True, value=1, handle_rect=at + "/Knob_Area/Knob"),
        comp("SpriteSwapper", target=at + "/Icon", on_sprite=on, off_sprite=off),
        comp("ColorSwapper", target=at, on_color="#ffffff", off_color="#8a8a8a"),
        comp(manager, spriteSwapper=at, colorSwapper=at),
    ], children=[obj("Knob_Area", rect={**stretched(), "size": [-44, 0]}, children=[knob]),
                 picture("Icon", on, (ICON_X, 0), (56, 56)), label(caption, (220, 36), font_size=24, pos=(0, 44),
                                                                   name="Caption")])


def main():
    return scene([
        obj("Main_Controller", components=[comp("Main_Controller")]),
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            backdrop("title_background"),
            ui("Title", (-200, 170), (560, 220), components=[image("cookery_title", raycast=False)],
               children=[ui("Label", None, (560, 220), components=[text("Cookery", font_size=72, raycast=False)])]),
            ui("Play", (-200, -120), (300, 110), components=[image("play_button"), button(call("Main_Controller", "Play"))],
               children=[label("Play", (300, 110), pos=(0, 0))]),
            sound_button((-570, 290)),
            coins_holder(),
            ui("SettingsPanel", (390, -60), (380, 360), components=[image("settings_panel")], children=[
                label("Settings", (300, 50), font_size=32, pos=(0, 140), name="Heading"),
                switch("SoundSwitch", "Sound", "SoundManager", "sound_on", "sound_off"),
                switch("MusicSwitch", "Music", "MusicManager", "music_on", "music_off"),
            ]),
        ]),
        ads.ad_hooks(comp("Just_App_Open")),
    ])


# ---- the mode menu

def mode_places(count):
    """Where the mode buttons stand, in order: two rows, five across for ten
    lines; more lines stand closer, and smaller once they would touch. Each
    place is (x, y, scale)."""
    across = max(5, -(-count // 2))
    step = min(240, 1200 // across)
    scale = min(1.0, step / 200)
    return [((2 * (i % across) - (across - 1)) * step // 2, 90 if i < across else -160, scale) for i in range(count)]


def mode_slot(n, place):
    at = f"Canvas/Modes/Slot_{n}/Button"
    x, y, scale = place
    stars = [picture(f"Star_{s}", "gray_star", (-50 + 50 * s, -95), (44, 44)) for s in range(3)]
    return ui(f"Slot_{n}", (x, y), (200, 220), **({"scale": (scale, scale, 1)} if scale < 1 else {}), children=[
        ui("Button", (0, 0), (180, 150), components=[
            image(f"mode_{n}"),
            button(call(at, "SetMode", n)),
            comp("Level_Button_Handler", stars=[f"{at}/Star_{s}" for s in range(3)], gray_Star="gray_star",
                 gold_Star="gold_star"),
        ], children=[label(f"Line {n}", (160, 40), pos=(0, 0))] + stars)])


def mode_slots():
    """The menu's "Modes": a button reads its stars under the number of its
    place among these (Slot_0 and any number without a line stand empty), so
    line n's button is child n."""
    places = dict(zip(LINES, mode_places(len(LINES))))

    def empty(n):
        return ui(f"Slot_{n}", (-560, 300), (10, 10), active=False, components=[image("", raycast=False)])

    return [mode_slot(n, places[n]) if n in places else empty(n) for n in range(max(LINES) + 1)]


def main_menu():
    return scene([
        obj("Main_Menu_Manager", components=[comp("Main_Menu_Manager")]),
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            backdrop("menu_background"),
            ui("Heading", (0, 300), (600, 60), components=[text("Choose a recipe", font_size=40, raycast=False)]),
            ui("Modes", (0, -20), (1280, 600), children=mode_slots()),
            ui("Solitaire", (0, -318), (220, 56), components=[
                image("solitaire_button"), comp("SceneLink", scene="Solitaire"), button(call("Canvas/Solitaire", "Open"))],
               children=[label("Solitaire", (220, 56), pos=(0, 0))]),
            ui("Salon", (250, -318), (220, 56), components=[
                image("salon_button"), comp("SceneLink", scene="DressUp"), button(call("Canvas/Salon", "Open"))],
               children=[label("Salon", (220, 56), pos=(0, 0))]),
            ui("Back", (-570, 300), (100, 80), components=[image("back_button"),
                                                           button(call("Main_Menu_Manager", "BackToMain"))],
               children=[label("Back", (100, 80), pos=(0, 0))]),
            sound_button((-450, 295)),
            coins_holder(),
        ]),
        ads.ad_hooks(),
    ])


# ---- the loading screen between steps

def fake_loading():
    return scene([
        obj("Canvas", rect=SCREEN, components=[canvas()], children=[
            backdrop("loading_background"),
            picture("Chef", "loading_chef", (0, 80), (260, 260)),
            ui("LoadingText", (0, -130), (300, 60), components=[comp("Label", text="0%", font_size=40, raycast_target=False)]),
            ui("Hint", (0, -220), (700, 40), components=[text("Getting the kitchen ready...", font_size=26, raycast=False)]),
        ]),
        obj("Fake_Loading", components=[comp("Fake_Loading", loadingText="Canvas/LoadingText", duration=5)]),
        ads.ad_hooks(is_Rect_Banner=True),
    ])


SCENES = {"Loading": loading, "Main": main, "MainMenu": main_menu, "Fake_Loading": fake_loading}
