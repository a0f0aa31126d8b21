"""The card table ("Solitaire"): deck, four foundations, seven piles in world
space under an orthographic camera, and the pause and win panels."""
from scenekit.prims import button, call, canvas, comp, fill, image, obj, rect, scene, text, audio
from scenekit.ads import ad_hooks
from scenekit.world import box_2d, camera, sprite

ORDER = 5

SUITS = "CDHS"
VALUES = ["A"] + [str(v) for v in range(2, 11)] + ["J", "Q", "K"]
FACES = [f"card_{s}{v}" for s in SUITS for v in VALUES]
SPRITES = {*FACES, "card_back", "slot_empty", "card_table_button"}

CARD = [1.2, 1.68]
INK = [0.1, 0.1, 0.12, 1]
KEY = [0.95, 0.86, 0.55, 1]


def slot(name, tag, x, y, row, top=False):
    sel = comp("Selectable", top=True, row=row) if top else comp("Selectable", row=row)
    return obj(name, tag=tag, position=[x, y, 0], components=[
        sel, sprite("slot_empty", size=CARD, color=[1, 1, 1, 0.35], sorting_order=-1), box_2d(CARD)])


def caption(words, size=26):
    return obj("Label", rect={"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
               components=[text(words, font_size=size, raycast=False, color=INK)])


def key(name, pos, words, method):
    return obj(name, rect=rect(pos, (300, 70), anchor=(0.5, 1)),
               components=[image("card_table_button", KEY), button(call("Table", method))], children=[caption(words)])


def panel(name, height, title, keys):
    return fill(name, active=False, components=[image(color=[0, 0, 0, 0.6])], children=[
        obj("Box", rect=rect(None, (460, height), anchor=(0.5, 0.5)), components=[image(color=[0.93, 0.93, 0.9, 1])],
            children=[obj("Title", rect=rect((0, -60), (420, 70), anchor=(0.5, 1)),
                          components=[text(title, font_size=44, raycast=False, color=INK)])] + keys)])


def table():
    tops = [f"Foundations/Top{i}" for i in range(4)]
    card = obj("Card", tag="Card", components=[comp("Selectable"), comp("UpdateSprite", cardBack="card_back"), box_2d(CARD)],
               children=[obj(" ", components=[sprite("card_back", size=CARD)]),
                         obj("Corner", active=False, position=[0, 0.67, 0], components=[sprite(size=[1.08, 0.26])])])
    return scene([
        camera(size=5, background=[0.07, 0.36, 0.2, 1]),
        obj("Table", components=[
            comp("Solitaire", cardFaces=FACES, cardPrefab="Card", deckButton="Deck",
                 bottomPos=[f"Piles/Bottom{i}" for i in range(7)], topPos=tops, btnClick="Table"),
            comp("UserInput"),
            comp("ScoreKeeper", topStacks=tops, highScorePanel="Canvas/WinPanel"),
            comp("UIButtons", highScorePanel="Canvas/WinPanel", pausePanel="Canvas/PausePanel"),
            audio("click"),
        ]),
        # The stock's place shows a card back while groups wait face down and
        # the empty place once they are spent.
        obj("Deck", tag="Deck", position=[-3.0, 3.2, 0], components=[box_2d(CARD, offset=[-1.5, 0])],
            children=[obj("Stock", position=[-1.5, 0, 0],
                          components=[comp("StockPlace", solitaire="Table", stockBack="Deck/Stock/Back",
                                           emptyPlace="Deck/Stock/Empty")],
                          children=[obj("Back", components=[sprite("card_back", size=CARD, sorting_order=-1)]),
                                    obj("Empty", active=False, components=[
                                        sprite("slot_empty", size=CARD, color=[1, 1, 1, 0.35], sorting_order=-1)])])]),
        obj("Foundations", children=[slot(f"Top{i}", "Top", 1.5 * i, 3.2, i, top=True) for i in range(4)]),
        obj("Piles", children=[slot(f"Bottom{i}", "Bottom", -4.5 + 1.5 * i, 1.1, i) for i in range(7)]),
        obj("Canvas", rect={}, components=[canvas(reference_resolution=[1280, 720], match=0.5)], children=[
            obj("Pause", rect=rect((-100, -45), (160, 60), anchor=(1, 1)),
                components=[image("card_table_button", KEY), button(call("Table", "Pause"))], children=[caption("Pause")]),
            panel("PausePanel", 420, "Paused", [key("Resume", (0, -160), "Resume", "Resume"),
                                               key("Restart", (0, -250), "Restart", "Restart"),
                                               key("Home", (0, -340), "Home", "Home")]),
            panel("WinPanel", 240, "You won!", [key("PlayAgain", (0, -160), "Play again", "PlayAgain")]),
        ]),
        ad_hooks(is_Top_Left_Banner=True),
    ], templates=[card])


SCENES = {"Solitaire": table}
