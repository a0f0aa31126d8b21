"""The scene pipeline: every module in scripts/scenes/ declares its scenes,
prefabs and the catalogue sprites they use; this writes them all in the
canonical format, with scenes/build.json, and checks them.

A module holds:
    ORDER    its place in the build list (screens 0, overlay 1, solitaire 5, line N: N * 10)
    SCENES   {"Mode_5_0": builder, ...}, in build order; each builder returns the scene
    PREFABS  {"step_overlay": builder}  (optional) for scenes/prefabs/
    ASSETS   {"Dresses": builder}       (optional) data assets for scenes/assets/ (the salon's categories)
    FIXTURES {"kit/sample": builder}     (optional) for tests/fixtures/, kept out of the build list
    SPRITES  the catalogue sprite names its scenes use
"""
import difflib
import importlib
import json
import pathlib
import sys

from . import lines
from .canonical import canonical_form, dumps

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODULES = ROOT / "scripts" / "scenes"
CATALOGUE = ROOT / "assets" / "catalogue"
FIXTURES = ROOT / "tests" / "fixtures"


class PipelineError(Exception):
    pass


# Generated file -> the module that writes it (filled by generate()).
SOURCES = {}


def modules():
    """Every scene module, in build order."""
    found = []
    for path in sorted(MODULES.glob("*.py")):
        if path.name.startswith("_"):
            continue
        mod = importlib.import_module(f"scenes.{path.stem}")
        if not hasattr(mod, "ORDER"):
            raise PipelineError(f"scripts/scenes/{path.name} has no ORDER (its place in the build list)")
        found.append(mod)
    return sorted(found, key=lambda m: (m.ORDER, m.__name__))


def _sprite_key(key):
    k = key.lower()
    return (k == "sprite" or k.endswith("_sprite") or k.endswith("sprites") or k.endswith("_star")
            or key in ("cardFaces", "cardBack", "spritesForSwap", "icon", "material"))


def sprites_in(value):
    """The sprite names a scene's data names in its sprite fields."""
    found = set()

    def walk(v):
        if isinstance(v, dict):
            for k, x in v.items():
                if _sprite_key(k):
                    for s in x if isinstance(x, list) else [x]:
                        if isinstance(s, str) and s:
                            found.add(s)
                else:
                    walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)

    walk(value)
    return found


def catalogue_sprites():
    """Sprite name -> catalogue file, or None when there is no catalogue."""
    if not CATALOGUE.is_dir():
        return None
    names = {}
    for path in sorted(CATALOGUE.glob("*.json")):
        for name in json.loads(path.read_text()).get("sprites", {}):
            names[name] = path.name
    return names


def generate():
    """{relative path: canonical text} of every generated file."""
    files, build, errors = {}, [], []
    SOURCES.clear()
    catalogue = catalogue_sprites()
    for mod in modules():
        src = f"scripts/scenes/{mod.__name__.split('.')[-1]}.py"
        declared = set(getattr(mod, "SPRITES", set()))
        outputs = [(f"scenes/{n}.json", f) for n, f in getattr(mod, "SCENES", {}).items()]
        outputs += [(f"scenes/prefabs/{n}.json", f) for n, f in getattr(mod, "PREFABS", {}).items()]
        outputs += [(f"scenes/assets/{n}.json", f) for n, f in getattr(mod, "ASSETS", {}).items()]
        outputs += [(f"tests/fixtures/{n}.json", f) for n, f in getattr(mod, "FIXTURES", {}).items()]
        for rel, builder in outputs:
            if rel in files:
                errors.append(f"{src}: {rel} is written by another module too")
                continue
            SOURCES[rel] = src
            data = builder()
            undeclared = sprites_in(data) - declared
            if undeclared:
                errors.append(f"{src}: {rel} uses sprites the module does not declare in SPRITES: "
                              + ", ".join(sorted(undeclared)))
            files[rel] = dumps(data)
        build += list(getattr(mod, "SCENES", {}))
        if catalogue is not None:
            missing = sorted(declared - set(catalogue))
            if missing:
                errors.append(f"{src}: sprites without a catalogue picture (add them to assets/catalogue/): "
                              + ", ".join(missing))
    files["scenes/build.json"] = dumps({"scenes": build})
    errors += lines.problems(build)
    if errors:
        raise PipelineError("\n".join(errors))
    return files


def fixtures():
    """{relative path: (text now, canonical text)} of the test fixtures. A
    fixture that is no valid JSON on purpose (a broken file the reader must
    refuse) is left as it is."""
    out = {}
    for path in sorted(FIXTURES.rglob("*.json")):
        text = path.read_text()
        try:
            out[str(path.relative_to(ROOT))] = (text, canonical_form(text))
        except (ValueError, OverflowError):
            continue
    return out


def stale(files, root=ROOT):
    """Scene files in scenes/ that no module writes."""
    have = {str(p.relative_to(root)) for d in ("scenes", "scenes/prefabs", "scenes/assets") for p in (root / d).glob("*.json")}
    return sorted(have - set(files))


def write(out_root=ROOT):
    files = generate()
    for rel, text in files.items():
        path = out_root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    if out_root == ROOT:
        for rel, (text, canon) in fixtures().items():
            if text != canon:
                (ROOT / rel).write_text(canon)
    return files


def check():
    """Differences between the committed files and those the sources write
    into a temporary folder."""
    import tempfile
    problems = []
    with tempfile.TemporaryDirectory(prefix="make_scenes-") as tmp:
        files = write(pathlib.Path(tmp))
        made = {rel: (pathlib.Path(tmp) / rel).read_text() for rel in files}
    for rel, text in made.items():
        path = ROOT / rel
        have = path.read_text() if path.exists() else None
        if have != text:
            diff = difflib.unified_diff((have or "").splitlines(True), text.splitlines(True), f"{rel} (committed)",
                                        f"{rel} (from the sources)", n=2)
            src = SOURCES.get(rel, "scripts/scenes/")
            problems.append(f"{rel} differs from what {src} writes (scene files are made by scripts/make_scenes: "
                            f"change the module, not the file):\n" + "".join(list(diff)[:40]))
    for rel in stale(files):
        problems.append(f"{rel} has no source module in scripts/scenes/")
    for rel, (text, canon) in fixtures().items():
        if text != canon:
            problems.append(f"{rel} is not in the canonical JSON format")
    return problems


def scene_checker():
    """The built scene check program (tests/scene_check/): $COOKERY_SCENE_CHECK,
    else the newest build-*/tests/cookery_scene_check of this tree; None when
    there is none. A $COOKERY_SCENE_CHECK that names no program is a
    PipelineError."""
    import os
    given = os.environ.get("COOKERY_SCENE_CHECK")
    if given:
        path = pathlib.Path(given)
        if not path.is_file() or not os.access(path, os.X_OK):
            raise PipelineError(f"make_scenes: $COOKERY_SCENE_CHECK names no program that can be run: {given}")
        return path
    built = [p for p in ROOT.glob("build*/tests/cookery_scene_check") if os.access(p, os.X_OK)]
    return max(built, key=lambda p: p.stat().st_mtime) if built else None


def on_ci():
    """True when $CI says this runs on a build server (set and not "0" or "false")."""
    import os
    return os.environ.get("CI", "").strip().lower() not in ("", "0", "false", "no")


def find_checker():
    """The scene check program for --check, found before anything is compared:
    None (with a note) when none is built. On a build server (CI) a missing
    one is a PipelineError: a check that checks nothing must not pass there."""
    checker = scene_checker()
    if checker is None:
        if on_ci():
            raise PipelineError("make_scenes: no built cookery_scene_check (build the tests first), and CI is set: "
                                "the names in the scenes cannot be checked")
        print("make_scenes: no built cookery_scene_check (build the tests); the names in the scenes are not checked",
              file=sys.stderr)
    return checker


def check_supplies(checker):
    """Runs the scene check over the committed scenes: every name a component
    looks up resolves. Returns its exit code (0 when there is no checker)."""
    import subprocess
    if checker is None:
        return 0
    try:
        return subprocess.run([str(checker), "--root", str(ROOT)]).returncode
    except OSError as e:
        raise PipelineError(f"make_scenes: cannot run {checker}: {e.strerror or e}")


def main(argv):
    import argparse
    p = argparse.ArgumentParser(prog="make_scenes", description=__doc__.split("\n\n")[0])
    p.add_argument("--check", action="store_true", help="compare the committed files with the sources; write nothing")
    p.add_argument("--out", metavar="DIR", help="write into DIR instead of the source tree")
    p.add_argument("--sources-only", action="store_true",
                   help="with --check: compare with the sources only, without the built scene check")
    args = p.parse_args(argv)
    try:
        if args.check:
            checker = None if args.sources_only else find_checker()
            problems = check()
            for line in problems:
                print(line, file=sys.stderr)
            if problems:
                print("make_scenes: change the modules in scripts/scenes/, run scripts/make_scenes and commit what it "
                      "writes", file=sys.stderr)
                return 1
            if not args.sources_only and check_supplies(checker) != 0:
                print("make_scenes: a name the code looks up is missing from a scene (see above)", file=sys.stderr)
                return 1
            return 0
        out = pathlib.Path(args.out).resolve() if args.out else ROOT
        files = write(out)
        for rel in stale(files) if out == ROOT else []:
            print(f"make_scenes: {rel} has no source module in scripts/scenes/ (remove it or add a module)",
                  file=sys.stderr)
        print(f"make_scenes: {len(files)} files in {out}")
        return 0
    except PipelineError as e:
        print(e, file=sys.stderr)
        return 1
