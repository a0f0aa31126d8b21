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
