"""The step overlay prefab every step scene holds (scenes/prefabs/step_overlay.json):
Next, Home, the coin counter, the pause button, the completion, loss and pause
panels, the countdown text and the coin fly. Its references are relative to
its root, Step_Overlay."""
from scenekit.prims import button, call, canvas, comp, fill, image, obj, ui

ORDER = 1

SPRITES = {"next_button", "home_button", "coin", "confetti", "gold_burst", "star_burst", "well_done_banner", "sparkle",
           "restart_button", "resume_button", "pause_button", "coin_bar", "timer_back"}

WHITE = "#ffffffff"
GREEN, ORANGE, BLUE, GOLD = "#4caf50ff", "#ff9800ff", "#2196f3ff", "#ffd23fff"


def label(words, size, font_size=28):
    return ui("Label", None, size, components=[comp("Text", text=words, font_size=font_size, color=WHITE)])


def key(name, pos, size, colour, sprite, words, *calls, extra=(), font_size=28):
    c = [comp("Image", color=colour, sprite=sprite), button(*calls), *extra]
    return ui(name, pos, size, components=c, children=[label(words, size, font_size)])


def picture(name, sprite, colour, pos, size, children=None):
    return ui(name, pos, size, active=False, children=children,
              components=[image(sprite, colour, raycast=False)])


def panel_text(words):
    return ui("Title", (0, 150), (600, 100), components=[comp("Text", text=words, font_size=48, color=WHITE)])


def on(target, method, handler):
    return call(target, method, component=handler)


def step_overlay():
    confetti = [picture(f"Confetti_{i}", "confetti", GOLD, (-450 + 180 * i, 90), (120, 120),
                        children=[picture("Gold", "gold_burst", "#ffb400ff", (0, -40), (90, 90))]) for i in range(6)]
    stars = [picture(f"Star_{6 + i}", "star_burst", "#fff27aff", (-400 + 200 * i, -40), (100, 100)) for i in range(5)]
    # The celebration shows children 0 to 12 in turn; the banner is there
    # from the panel's opening, popping in, with the last two sparkles at its
    # ends.
    sparkles = [picture(f"Sparkle_{side}", "sparkle", "#ffffffdd", (x, 230), (110, 110))
                for side, x in (("Left", -330), ("Right", 330))]
    banner = ui("Banner", (0, 230), (560, 100), scale=(0, 0, 1),
                components=[image("well_done_banner", "#e85d75ff", raycast=False), comp("Set_Active_De_Soomthly")],
                children=[ui("Label", None, (560, 100),
                             components=[comp("Text", text="Well done!", font_size=48, color=WHITE)])])
    complete = fill("Complete_Panel", active=False, components=[
        image(color="#000000aa"), comp("EndParticleGenerator", goldParticelDelay=1, confinitiParticelDelay=1)],
        children=confetti + stars + sparkles + [banner])
    # The loss and pause panels sort above the Home key (which stands over
    # the completion panel): their veils cover Home and the countdown, and
    # only their own buttons take a press.
    def over_home():
        return canvas(override_sorting=True, sort_order=2)

    loss = fill("Loss_Panel", active=False, components=[image(color="#000000cc"), over_home(), comp("Loss_Game")], children=[
        panel_text("Time is up!"),
        key("Restart", (-130, -60), (220, 90), GREEN, "restart_button", "Restart", on("Loss_Panel", "Restart", "Loss_Game")),
        key("Home", (130, -60), (220, 90), ORANGE, "home_button", "Home", on("Loss_Panel", "Home", "Loss_Game")),
    ])
    pause = fill("Pause_Panel", active=False, components=[image(color="#000000cc"), over_home(), comp("PauseGameHandler")],
                 children=[
        panel_text("Paused"),
        key("Resume", (-250, -60), (220, 90), GREEN, "resume_button", "Resume",
            on("Pause_Panel", "Resume", "PauseGameHandler"), call("Pause_Panel", "SetActive", False)),
        key("Restart", (0, -60), (220, 90), BLUE, "restart_button", "Restart",
            on("Pause_Panel", "Restart", "PauseGameHandler")),
        key("Home", (250, -60), (220, 90), ORANGE, "home_button", "Home", on("Pause_Panel", "Home", "PauseGameHandler")),
    ])
    # The small square Home keys take a smaller label, which fits inside them.
    home_2 = key("Home_2", (-460, 290), (90, 90), ORANGE, "home_button", "Home", font_size=20)
    home_2["active"] = False
    return fill("Step_Overlay", components=[comp("GameHandler", loss_Panel="Loss_Panel", coinCollectorUI="Coin_Fly"),
                                            comp("Ads")],
                children=[
        fill("Frame"),
        key("Next", (800, -280), (220, 90), GREEN, "next_button", "Next", call("Next", "Show_Inter_Ad"),
            extra=[comp("Show_Interstitial")]),
        ui("Next_Target", (520, -280), (10, 10)),
        key("Home", (-570, 290), (90, 90), ORANGE, "home_button", "Home",
            extra=[canvas(override_sorting=True, sort_order=1)], font_size=20),
        home_2,
        # The coin count on a bar of its own, as on the mode menu.
        ui("NVK_Coins_Holder", (520, 300), (180, 56), components=[
            image("coin_bar", raycast=False), comp("NVK_Coins_Holder", text="NVK_Coins_Holder/Amount")],
           children=[ui("Amount", (25, 0), (120, 50),
                        components=[comp("Text", text="0", font_size=30, color=GOLD, raycast_target=False)])]),
        ui("Pause_Button", (570, 190), (90, 90), components=[
            image("pause_button", BLUE), button(on(".", "Pause", "GameHandler"), call("Pause_Panel", "SetActive", True))],
           children=[label("II", (90, 90))]),
        complete,
        loss,
        ui("Home_Target", (0, -180), (10, 10)),
        pause,
        # The countdown on its backing, hidden in steps without one: a timed
        # step shows it (overrides {"Timer_Text": {"active": True}}) and points
        # its Timer's TimeLeftText at "Canvas/Step_Overlay/Timer_Text".
        ui("Timer_Text", (0, 305), (190, 64), active=False, components=[
            image("timer_back", raycast=False), comp("Text", text="", font_size=36, color=WHITE, raycast_target=False)]),
        fill("Coin_Fly", components=[comp("CoinCollectorUI", coinPrefab="Coin_Fly/Coin_Store/Coin")], children=[
            ui("SpawnPoint", (0, -100), (10, 10)),
            obj("Coin_Store", active=False,
                children=[ui("Coin", None, (40, 40), components=[image("coin", GOLD, raycast=False)])]),
        ]),
    ])


PREFABS = {"step_overlay": step_overlay}
SCENES = {}
