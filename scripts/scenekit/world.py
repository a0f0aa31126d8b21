"""World-space objects: sprites drawn by a sprite renderer, 2D and 3D
colliders, cameras (the card table and the pastry line, whose pieces are
dragged by their 3D colliders and whose buttons are hit by camera rays)."""
from .prims import comp, obj


def camera(name="Main Camera", *, size=5, background=None, position=(0, 0, -10), tag="MainCamera"):
    """An orthographic camera showing `size` world units above and below its centre."""
    return obj(name, tag=tag, position=position,
               components=[comp("Camera", orthographic_size=size, background=background)])


def sprite(sprite_=None, *, size=None, color=None, sorting_order=None, flip_x=None, flip_y=None):
    """A sprite renderer: the picture drawn at the object in world units."""
    return comp("SpriteRenderer", sprite=sprite_, size=size, color=color, sorting_order=sorting_order, flip_x=flip_x,
                flip_y=flip_y)


def box_2d(size, *, offset=None, trigger=None):
    return comp("BoxCollider2D", size=list(size), offset=offset, is_trigger=trigger)


def circle_2d(radius, *, offset=None, trigger=None):
    return comp("CircleCollider2D", radius=radius, offset=offset, is_trigger=trigger)


def box_3d(size, *, center=None, trigger=None):
    """A 3D box collider (pastry pieces, the drop targets' triggers, world-space buttons)."""
    return comp("BoxCollider", size=list(size), center=center, is_trigger=trigger)


def piece(name, sprite_, position, size, *, tag=None, sorting_order=None, collider=True, components=(), children=None,
          active=None):
    """A world-space piece: a sprite with a 3D collider of its size (depth 0.2)."""
    cs = [sprite(sprite_, size=list(size), sorting_order=sorting_order)]
    if collider:
        cs.append(box_3d([size[0], size[1], 0.2]))
    return obj(name, tag=tag, active=active, position=position, components=cs + list(components), children=children)


def text_mesh(text_, *, character_size=None, size=None, color=None, sorting_order=None):
    """A line of text drawn in world space, centred in a box of `size` world units."""
    return comp("TextMesh", text=text_, character_size=character_size, size=None if size is None else list(size),
                color=color, sorting_order=sorting_order)


def world_particles(sprite_, color, *, rate=20, play=False, **kw):
    """A particle system in world units (speeds in units a second, sizes in units)."""
    p = {"type": "ParticleSystem", "play_on_awake": play, "sprite": sprite_, "color": color, "rate": rate,
         "lifetime": 0.8, "speed": 2, "start_size": 0.25, "loop": True, "screen_space": False, "sorting_order": 50}
    p.update(kw)
    return p


def keys(*pairs):
    """Animation keys [time, value] from (time, value) pairs."""
    return [[t, list(v) if isinstance(v, tuple) else v] for t, v in pairs]


def state(name, length=None, *, loop=None, speed=None, events=None, tracks=None, **properties):
    """One animation state (a clip): `properties` key the animator's own object
    (position, rotation, scale, color, sprite, active; each keys(...)),
    `tracks` key objects below it ({"path": ..., "scale": keys(...)}), and
    `events` ([time, method] or [time, method, argument]) call methods of its
    object's components when the clip passes them."""
    s = {"name": name}
    for k, v in (("loop", loop), ("length", length), ("speed", speed)):
        if v is not None:
            s[k] = v
    for prop in ("position", "rotation", "scale", "color", "sprite", "active"):
        if prop in properties:
            s[prop] = properties.pop(prop)
    if properties:
        raise TypeError(f"state {name}: unknown properties {sorted(properties)}")
    if tracks:
        s["tracks"] = list(tracks)
    if events:
        s["events"] = [list(e) for e in events]
    return s


def animator(*states, default=None, enabled=None):
    """An animator playing its states by name; the first is the default unless
    `default` names another. Switched off (enabled=False) it stands still
    until code switches it on."""
    c = comp("Animator", default_state=default, states=list(states))
    if enabled is not None:
        c["enabled"] = enabled
    return c
