"""Scene data primitives: objects, UI rects and the components scene files use.

Every helper returns plain dicts and lists in the shape scene files hold
(see ARCHITECTURE.md, "Scene data"). Keys given as None are left out, so a
call writes only what it names.
"""


def _clean(d):
    return {k: v for k, v in d.items() if v is not None}


def _vec(v):
    return None if v is None else list(v)


def obj(name, *, tag=None, active=None, position=None, rotation=None, scale=None, rect=None, components=None,
        children=None):
    """A scene object. `rect` makes it a UI object (see rect())."""
    o = _clean({"name": name, "tag": tag, "active": active, "position": _vec(position), "rotation": _vec(rotation),
                "scale": _vec(scale), "rect": rect})
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(pos=None, size=None, *, anchor=None, anchor_min=None, anchor_max=None, pivot=None):
    """A UI rect: anchored position, size (delta), anchors, pivot."""
    return _clean({"anchor": _vec(anchor), "anchor_min": _vec(anchor_min), "anchor_max": _vec(anchor_max),
                   "pivot": _vec(pivot), "pos": _vec(pos), "size": _vec(size)})


def stretched():
    """A rect that fills its parent."""
    return {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}


def ui(name, pos=None, size=None, *, anchor=None, pivot=None, **kw):
    """A UI object at `pos` (anchored position) of `size`."""
    return obj(name, rect=rect(pos, size, anchor=anchor, pivot=pivot), **kw)


def fill(name, **kw):
    """A UI object stretched over its parent."""
    return obj(name, rect=stretched(), **kw)


def comp(type_, **fields):
    """Any component: its type and the fields given."""
    return {"type": type_, **_clean(fields)}


# The hint flags the game sets on a tool's animator ("Pressed" when the tool
# is armed or tapped, "Normal" when the hint ends); set, never cleared.
HINT_FLAGS = {"Pressed": "bool", "Normal": "bool"}


def hint_animator(**fields):
    """An animator that takes the hint flags (the game warns of a flag its animator lacks)."""
    return comp("Animator", parameters=dict(HINT_FLAGS), **fields)


def image(sprite=None, color=None, *, raycast=True, **fields):
    c = comp("Image", sprite=sprite, color=color, **fields)
    if not raycast:
        c["raycast_target"] = False
    return c


def text(text_, *, font_size=None, color=None, raycast=None, **fields):
    c = comp("Text", text=text_, font_size=font_size, color=color, **fields)
    if raycast is not None:
        c["raycast_target"] = raycast
    return c


def call(target, method, arg=None, **kw):
    """One binding of a scene event (a button's click, a slider's change)."""
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    c.update(kw)
    return c


def button(*calls, **fields):
    """A button whose click runs the bindings (call(...)) in order."""
    return comp("Button", onClick=list(calls), **fields)


def canvas(**fields):
    return comp("Canvas", **fields)


def particles(sprite, color, *, rate=40, play=False, **kw):
    """A particle system (screen-space by default, drawn over the canvas's pictures)."""
    p = {"type": "ParticleSystem", "play_on_awake": play, "sprite": sprite, "color": color, "rate": rate,
         "lifetime": 0.8, "speed": 120, "start_size": 10, "loop": True, "screen_space": True, "sorting_order": 1}
    p.update(kw)
    return p


def audio(clip=None, **fields):
    return comp("AudioSource", clip=clip, **fields)


def prefab(prefab_name, /, *, overrides=None, **keys):
    """An instance of scenes/prefabs/NAME.json; `keys` set its root (name,
    rect, components ...), `overrides` set nested objects by their path in
    the prefab: {"Body/Title": {"components": [text("Rate us")]}}."""
    p = {"prefab": prefab_name, **_clean(keys)}
    if overrides:
        p["overrides"] = overrides
    return p


def scene(objects, templates=None):
    """A scene file: its objects and its templates (cloned at run time, never live)."""
    s = {"objects": list(objects)}
    if templates:
        s["templates"] = list(templates)
    return s
