"""The cooking lines, one number each, ascending: the one list the mode menu,
its stars and its routes are made from.

Line n has its mode button on "MainMenu" (the catalogue picture "mode_<n>",
the caption "Line <n>", three stars, standing as child n of the menu's
"Modes" so that its stars read the stored key "Mode<n>"); the button stores
line n and the loading screen opens "Mode_<n>_0", its first step. The rest of
a line lies in its own folders and files, named lineNN: its controllers
(game/lines/lineNN/), its scene module (scripts/scenes/lineNN.py, ORDER
n * 10, whose SCENES hold "Mode_<n>_0" onwards), its pictures with its mode
button's (assets/catalogue/lineNN.json), its tests (tests/game/lines/lineNN/)
and its play script (tests/plays/lineNN.play); line 7, the pastry line,
keeps its own under "pastry". A new line adds its number here; make_scenes
refuses a list and a build list that disagree.
"""
import re

LINES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]


def first_step(n):
    return f"Mode_{n}_0"


def problems(build):
    """What keeps the list and the build list from agreeing: a listed line
    whose first step no module writes, a first step whose line is not listed
    (its mode button would be missing), a list out of order."""
    out = []
    if LINES != sorted(set(LINES)) or any(n < 1 for n in LINES):
        out.append(f"scripts/scenekit/lines.py: LINES must hold each line number from 1 on once, ascending: {LINES}")
    built = {int(m.group(1)) for s in build if (m := re.fullmatch(r"Mode_(\d+)_0", s))}
    for n in LINES:
        if n not in built:
            out.append(f"scripts/scenekit/lines.py: line {n} is listed, but no module in scripts/scenes/ writes its "
                       f"first step {first_step(n)}")
    for n in sorted(built - set(LINES)):
        out.append(f"{first_step(n)} is in the build list, but line {n} is not in LINES (scripts/scenekit/lines.py): "
                   f"the mode menu would have no button for it")
    return out
