"""The stylist salon: the dress-up, make-up and hair salons ("DressUp",
"MakeUpSalon", "HairSalon"), the stylist scene ("Stylist") and its like-it
scene ("LikeDislikeFashionStylistChoice"); the categories of items as data
assets (scenes/assets/); the pop-ups every salon scene holds (message,
dialogs, rating) as prefabs; and the outfit the model starts with, which the
splash holds (global_variables())."""
from scenekit import ads
from scenekit.lists import scroll_list
from scenekit.prims import button, call, canvas, comp, fill, image, obj, prefab, scene, stretched, text, ui

ORDER = 6

SCREEN = {"size": [1280, 720]}
INK = "#4a2c40ff"
WHITE = "#ffffffff"

# ---- the categories: (asset name, label, pictures on the buttons, pictures on the model)

def pictures(stem, n):
    return [f"{stem}_{i}" for i in range(1, n + 1)]


CATEGORIES = {
    "Dresses": ("Dresses", pictures("dress", 6), pictures("dress", 6)),
    "Tops": ("Tops", pictures("top", 5), pictures("top", 5)),
    "Skirts": ("Skirts", pictures("skirt", 5), pictures("skirt", 5)),
    "Shoes": ("Shoes", pictures("shoes", 5), pictures("shoes", 5)),
    "Hats": ("Hats", pictures("hat", 5), pictures("hat", 5)),
    "Hair": ("Hair", pictures("hair", 6), pictures("hair", 6)),
    "Lipstick": ("Lipstick", pictures("lipstick", 5), pictures("lips", 5)),
    "Eyeshadow": ("Eyeshadow", pictures("eyeshadow", 5), pictures("eyes", 5)),
    "Blush": ("Blush", pictures("blush", 4), pictures("cheeks", 4)),
}


def lock(i):
    """Item 0 is free; then coins and videos by turns, the price rising."""
    if i == 0:
        return {"Locked": False}
    if i % 2:
        return {"Locked": True, "lockType": 1, "coins": 20 + 20 * i}
    return {"Locked": True, "lockType": 0}


def category_asset(name):
    _, icons, materials = CATEGORIES[name]
    # Every item goes into the slot numbered like its category's button (mesh index 0).
    return {"items": [{"indexOfMesh": 0, "isDefault": i == 0, "icon": icon, "material": mat, **lock(i)}
                      for i, (icon, mat) in enumerate(zip(icons, materials))]}


ASSETS = {name: (lambda n=name: category_asset(n)) for name in CATEGORIES}


def item_ref(category, index=0):
    return {"category": category, "item": index}


def global_variables():
    """The outfit the model starts with (a skirt, a top and shoes) and her
    hair: for the splash, whose objects are kept for the whole run."""
    outfit = {"type": 2, "dress": item_ref("Dresses"), "skirt": item_ref("Skirts"), "shirt": item_ref("Tops"),
              "shoes": item_ref("Shoes")}
    return obj("GlobalVariables", components=[comp("GlobalVariables", defaultOutfit=outfit,
                                                   defaultHair=item_ref("Hair"))])


# ---- the model: a body picture with slots over it, each where its garment sits

MODEL_POS, MODEL_SIZE = (-110, -50), (280, 600)
# Where a garment sits on the model (centre and size, in the model's own space).
PLACES = {
    "dress": ((0, 18), (160, 300)),
    "top": ((0, 96), (150, 144)),
    "skirt": ((0, -24), (130, 120)),
    "shoes": ((0, -268), (120, 56)),
    "hat": ((0, 282), (130, 88)),
    "hair": ((0, 236), (130, 132)),
    "lips": ((0, 204), (24, 14)),
    "eyes": ((0, 246), (64, 16)),
    "cheeks": ((0, 216), (82, 22)),
}


def slot(name, place, sprite=None, active=False):
    pos, size = PLACES[place]
    return ui(name, pos, size, active=active, components=[image(sprite or "", raycast=False)])


def model(holders):
    return ui("Model", MODEL_POS, MODEL_SIZE, components=[image("salon_model", raycast=False)], children=holders)


# ---- the pop-ups

def popup_frame(name, body):
    """A pop-up: a dimmed screen whose AnimationHolder/Body pops in while the
    Animator's flag "IsOpen" is set and shrinks away when it is cleared."""
    grow = [[0, [0.6, 0.6, 1]], [0.2, [1, 1, 1]]]
    shrink = [[0, [1, 1, 1]], [0.2, [0.6, 0.6, 1]]]
    animator = comp("Animator", default_state="Hidden", parameters={"IsOpen": "bool"}, states=[
        {"name": "Hidden", "length": 0, "tracks": [{"path": "AnimationHolder", "scale": [[0, [0.6, 0.6, 1]]]}]},
        {"name": "Open", "length": 0.2, "tracks": [{"path": "AnimationHolder", "scale": grow}]},
        {"name": "Closed", "length": 0.2, "tracks": [{"path": "AnimationHolder", "scale": shrink}]},
    ], transitions=[{"from": "any", "to": "Open", "when": [["IsOpen", True]]},
                    {"from": "Open", "to": "Closed", "when": [["IsOpen", False]]}])
    return obj(name, rect=stretched(), components=[image(color="#00000088"), comp("Menu"), animator],
               children=[fill("AnimationHolder", children=[body])])


def words(name, caption, pos, size, font_size=30, color=INK):
    return ui(name, pos, size, components=[text(caption, font_size=font_size, color=color, raycast=False)])


def key(name, pos, size, sprite, caption, *calls, font_size=28, color=WHITE):
    return ui(name, pos, size, components=[image(sprite), button(*calls)],
              children=[words("Label", caption, None, size, font_size=font_size, color=color)])


def titled(title, message):
    return [ui("Header", (0, 130), (560, 60), children=[words("Text", title, None, (560, 60), font_size=36)]),
            ui("Content", (0, 30), (560, 110), children=[words("Text", message, None, (560, 110), font_size=26)])]


def popup_message():
    body = ui("Body", (0, 0), (620, 380), components=[image("popup_panel")], children=[
        ui("HeaderHolder", (0, 210), (360, 50), components=[image("salon_ribbon", raycast=False)],
           children=[words("TextHeader", "Salon", None, (360, 50), font_size=26, color=WHITE)]),
        *titled("", ""),
        key("ButtonOk", (0, -120), (200, 70), "salon_key_yes", "OK"),
    ])
    return popup_frame("PopUpMessage", body)


def popup_dialog():
    body = ui("Body", (0, 0), (620, 380), components=[image("popup_panel")], children=[
        *titled("", ""),
        key("ButtonYes", (-130, -120), (200, 70), "salon_key_yes", "Yes"),
        key("ButtonNo", (130, -120), (200, 70), "salon_key_no", "No"),
    ])
    return popup_frame("PopUpDialog", body)


def popup_rate():
    stars = [ui(f"Star{n}", (-200 + 100 * (n - 1), 0), (84, 84),
                components=[image("gray_star"), button(call(".", "RateClicked", n))],
                children=[ui("Star", None, (84, 84), active=False, components=[image("gold_star", raycast=False)])])
             for n in range(1, 6)]
    body = ui("Body", (0, 0), (640, 400), components=[image("popup_panel")], children=[
        words("Title", "Rate us", (0, 140), (560, 60), font_size=40),
        words("Question", "Do you like the salon? Tap a star.", (0, 80), (560, 50), font_size=26),
        ui("StarsHolder", (0, -10), (520, 100), children=stars),
        key("NoThanks", (0, -130), (220, 66), "salon_key_no", "No thanks", call(".", "NoThanks")),
    ])
    frame = popup_frame("PopUpRate", body)
    frame["components"].append(comp("Rate"))
    return frame


PREFABS = {"salon_message": popup_message, "salon_dialog": popup_dialog, "salon_rate": popup_rate}


def close_on(path, *buttons):
    """Overrides that make the pop-up's buttons close it (through the pop-up manager)."""
    bind = call("Canvas", "ClosePopUpMenu", {"object": path})
    return {f"AnimationHolder/Body/{b}": {"components": [button(bind)]} for b in buttons}


def popups():
    """The scene's pop-ups, loading and transition overlays, over everything
    else on the canvas."""
    at = "Canvas/PopUps/"
    loading = fill("LoadingMenu", components=[image(color="#00000099")], children=[
        fill("AnimationHolder", components=[comp("Animator", default_state="Idle", states=[
            {"name": "Idle", "length": 0.1},
            {"name": "Arriving", "length": 0.3, "tracks": [{"path": "Text", "scale": [[0, [0.5, 0.5, 1]], [0.3, [1, 1, 1]]]}]},
        ])], children=[words("Text", "Loading...", (0, 0), (500, 80), font_size=44, color=WHITE)])])
    return [
        obj("PopUps", rect=stretched(), children=[
            prefab("salon_message", overrides=close_on(at + "PopUpMessage", "ButtonOk")),
            prefab("salon_dialog", overrides=close_on(at + "PopUpDialog", "ButtonYes", "ButtonNo")),
            prefab("salon_dialog", name="PopUpDialogNoCoins",
                   overrides=close_on(at + "PopUpDialogNoCoins", "ButtonYes", "ButtonNo")),
        ]),
        loading,
        # No thanks is stored by the manager too.
        prefab("salon_rate", overrides={"AnimationHolder/Body/NoThanks": {"components": [
            button(call("Canvas", "RateNoThanks"), call("Canvas/PopUpRate", "NoThanks"))]}}),
    ]


def transition():
    """The curtain: it fades away as a scene opens and fades in before one is left."""
    fade = lambda a, b: [[0, [1, 1, 1, a]], [0.5, [1, 1, 1, b]]]
    return fill("Transition", components=[
        image("salon_curtain"),
        comp("Animator", default_state="TransitionReverse", states=[
            {"name": "TransitionReverse", "length": 0.5, "color": fade(1, 0), "active": [[0.5, False]]},
            {"name": "Transition", "length": 0.5, "color": fade(0, 1)},
        ])])


def manager(extra=()):
    return comp("MenuManager", disabledObjects=[
        "Canvas/PopUps/PopUpDialog", "Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialogNoCoins",
        "Canvas/PopUpRate", "Canvas/LoadingMenu", *extra], ratePopUp="Canvas/PopUpRate")


# ---- a salon scene

SALONS = [("DressUp", "Dress up"), ("MakeUpSalon", "Make-up"), ("HairSalon", "Hair")]


def category_button(n, name):
    label, icons, _ = CATEGORIES[name]
    return ui(f"Category_{n}", None, (180, 84), components=[image("salon_tab"), comp("Button")], children=[
        ui("Icon", (-55, 0), (60, 60), components=[image(icons[0], raycast=False)]),
        words("Label", label, (30, 0), (110, 60), font_size=24),
        ui("Selected", (0, 0), (184, 88), active=False, components=[image("salon_tab_selected", raycast=False)]),
    ])


def item_template(icon):
    """The item button: child 0 its icon, child 1 the selected mark, then the lock marks."""
    return ui("Item_0", None, (140, 140), components=[image("salon_item_frame"), comp("Button")], children=[
        ui("Icon", (0, 6), (100, 100), components=[image(icon, raycast=False)]),
        ui("Selected", (0, 0), (148, 148), active=False, components=[image("salon_item_selected", raycast=False)]),
        ui("LockedCoins", (0, -48), (110, 40), active=False, components=[image("salon_price_tag", raycast=False)],
           children=[ui("Coin", (-34, 0), (30, 30), components=[image("coin", raycast=False)]),
                     words("Text", "0", (14, 0), (70, 36), font_size=24, color=WHITE)]),
        ui("LockedVideo", (40, 40), (48, 48), active=False, components=[image("salon_video_lock", raycast=False)]),
    ])


def coin_counter():
    return [
        ui("NVK_Coins_Holder", (440, 315), (190, 56), components=[
            image("salon_coin_bar", raycast=False), comp("NVK_Coins_Holder", text="Canvas/NVK_Coins_Holder/Amount")],
           children=[ui("Coin", (-66, 0), (44, 44), components=[image("coin", raycast=False)]),
                     words("Amount", "0", (20, 0), (120, 50), font_size=30, color=WHITE)]),
        ui("NVK_Coins_Holderss", (570, 315), (60, 56), components=[image("salon_video_coins"), comp("Button")]),
        ui("SpawnPoint", (-110, -50), (10, 10)),
        # The coins fly inside Coin_Fly, which lies under the pop-ups, so an
        # open pop-up covers them.
        fill("Coin_Fly", components=[comp("CoinCollectorUI", coinPrefab="Canvas/Coin_Fly/Coin_Store/Coin",
                                          canvasTransform="Canvas/Coin_Fly", targetUI="Canvas/NVK_Coins_Holder",
                                          spawnPoint="Canvas/SpawnPoint")], children=[
            obj("Coin_Store", active=False, children=[ui("Coin", None, (40, 40), components=[image("coin", raycast=False)])])]),
    ]


def salon(scene_name, title, controller, categories, places, *, start=0):
    here = "Canvas/MakeUpSalon/ScrollHolder/"
    slots = [slot(f"Slot_{k}", place) for k, place in enumerate(places)]
    tabs = [key(f"Tab_{name}", (-450 + 160 * i, 315), (150, 56), "salon_tab", caption,
                call("Canvas", "LoadSceneWithComingTransition", name), font_size=24, color=INK)
            for i, (name, caption) in enumerate(SALONS) if name != scene_name]
    fields = {"working": list(categories), "spa_holder_1": "Canvas/Model/Holder", "fullParticle": "Sparkle",
              "coinCollector": "Canvas/Coin_Fly"}
    if controller == "NVK":
        fields["starting_index_working"] = start
    return scene([
        obj("Salon", components=[comp(controller, **fields)]),
        obj("Canvas", rect=SCREEN, components=[canvas(), manager()], children=[
            fill("Background", components=[image("salon_background", raycast=False)]),
            words("Title", title, (380, 258), (420, 50), font_size=34),
            model([ui("Holder", (0, 0), MODEL_SIZE, children=slots)]),
            obj("MakeUpSalon", rect=stretched(), children=[obj("ScrollHolder", rect=stretched(), children=[
                scroll_list("CategoryScrollView", (-500, -20), (200, 480), path=here + "CategoryScrollView",
                            items=[category_button(n, c) for n, c in enumerate(categories)], spacing=10,
                            alignment="UpperCenter"),
                scroll_list("SelectionScrollView", (380, -10), (320, 470), path=here + "SelectionScrollView",
                            items=[item_template(CATEGORIES[categories[start]][1][0])], cell=(140, 140), columns=2, spacing=16,
                            background="salon_list_panel", alignment="UpperCenter"),
            ])]),
            key("Home", (-590, 315), (70, 60), "salon_home", "", call("Canvas", "StartLoading"),
                call("Canvas", "Next_Scene_Dorwin", "MainMenu")),
            *tabs,
            key("Stylist", (300, -310), (180, 62), "salon_key_yes", "Stylist",
                call("Canvas", "LoadSceneWithComingTransition", "Stylist")),
            # The reset takes everything off the model, and the chosen items' marks with it.
            key("Reset", (480, -310), (150, 62), "salon_key_no", "Reset", call("Canvas", "DeleteCurrentOutfit"),
                *[call(f"Canvas/Model/Holder/Slot_{k}", "SetActive", False) for k in range(len(places))],
                call("Salon", "DeselectChoices")),
            key("Rate", (-570, -310), (120, 56), "salon_tab", "Rate us",
                call("Canvas", "ShowPopUpMenu", {"object": "Canvas/PopUpRate"}), font_size=24, color=INK),
            key("Privacy", (-440, -310), (120, 56), "salon_tab", "Privacy", call("Canvas", "OpenPPLink"),
                font_size=24, color=INK),
            key("FreeCoins", (-300, -310), (140, 56), "salon_video_key", "Free coins", call("Canvas", "HireStylist"),
                font_size=24),
            *coin_counter(),
            *popups(),
            transition(),
        ]),
        ads.ad_hooks(),
    ], templates=[sparkle()])


def sparkle():
    """The burst made where an item goes on; it goes after a few seconds."""
    return obj("Sparkle", components=[comp("ParticleSystem", play_on_awake=True, sprite="sparkle", color="#fff2a8ff",
                                           rate=0, burst=24, loop=False, duration=0.6, lifetime=0.8, speed=140,
                                           start_size=14, spread=360, screen_space=True, sorting_order=5),
                                      comp("Destroy_Object")])


def dress_up():
    return salon("DressUp", "Dress-up salon", "NVK", ["Dresses", "Tops", "Skirts", "Shoes", "Hats"],
                 ["dress", "top", "skirt", "shoes", "hat"])


def make_up():
    return salon("MakeUpSalon", "Make-up salon", "NVK", ["Lipstick", "Eyeshadow", "Blush"], ["lips", "eyes", "cheeks"])


def hair():
    return salon("HairSalon", "Hair salon", "NVK1", ["Hair", "Hats"], ["hair", "hat"])


# ---- the stylist and her like-it scene

def stylist():
    holders = [ui(name, (0, 0), MODEL_SIZE, children=[slot("Garment_0", place, active=on)])
               for name, place, on in [("PantsHolder", "skirt", False), ("SkirtsHolder", "skirt", False),
                                       ("ShirtsHolder", "top", False), ("DressesHolder", "dress", False),
                                       ("ShoesHolder", "shoes", False)]]
    holders.append(ui("HairHolder", (0, 0), MODEL_SIZE, children=[slot("Hair_0", "hair", "hair_1", active=True)]))
    at = "Canvas/Model/"
    return scene([
        obj("Stylist", components=[comp(
            "StylistManager", dressesCategory="Dresses", skirtsCategory="Skirts", shirtCategory="Tops",
            shoesCategory="Shoes", dressesHolder=at + "DressesHolder", skirtsHolder=at + "SkirtsHolder",
            shirtsHolder=at + "ShirtsHolder", pantsHolder=at + "PantsHolder", shoesHolder=at + "ShoesHolder",
            hairHolder=at + "HairHolder")]),
        obj("Canvas", rect=SCREEN, components=[canvas(), manager()], children=[
            fill("Background", components=[image("stylist_background", raycast=False)]),
            words("Title", "Your stylist", (0, 300), (600, 60), font_size=42),
            ui("Stylist_Picture", (360, 60), (220, 220), components=[image("stylist", raycast=False)]),
            words("Says", "A look for you: do you like it?", (360, -90), (420, 60), font_size=26),
            model(holders),
            ui("HireStylist", (360, -230), (360, 70), components=[image("salon_key_yes"), comp("Button")],
               children=[ui("Text", None, (340, 60), components=[
                   comp("Label", text="Go back to the salon", font_size=26, color=WHITE, raycast_target=False)])]),
            key("Bag", (-500, -230), (120, 120), "shopping_bag", "", call("Stylist", "BagClicked")),
            *popups(),
            transition(),
        ]),
        ads.ad_hooks(),
    ])


def like_dislike():
    back = call("Canvas", "LoadSceneWithComingTransition", "Stylist")
    return scene([
        obj("Canvas", rect=SCREEN, components=[canvas(), manager()], children=[
            fill("Background", components=[image("stylist_background", raycast=False)]),
            words("Title", "Do you like this look?", (0, 300), (700, 60), font_size=42),
            model([]),
            key("Like", (330, 40), (160, 160), "like_button", "", back),
            key("Dislike", (330, -160), (160, 160), "dislike_button", "", back),
            *popups(),
            transition(),
        ]),
        ads.ad_hooks(),
    ])


SCENES = {"DressUp": dress_up, "MakeUpSalon": make_up, "HairSalon": hair, "Stylist": stylist,
          "LikeDislikeFashionStylistChoice": like_dislike}

SPRITES = {
    "salon_model", "salon_background", "stylist_background", "salon_curtain", "salon_tab", "salon_tab_selected",
    "salon_item_frame", "salon_item_selected", "salon_price_tag", "salon_video_lock", "salon_video_coins",
    "salon_coin_bar", "salon_list_panel", "salon_key_yes", "salon_key_no", "salon_ribbon", "salon_button",
    "salon_home", "salon_video_key",
    "stylist", "shopping_bag", "like_button", "dislike_button", "sparkle", "coin", "popup_panel",
    "gray_star", "gold_star",
    *(p for _, icons, mats in CATEGORIES.values() for p in icons + mats),
}
