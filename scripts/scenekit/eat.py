"""The eat objects that end a line: the tap-to-eat tapper (Drag11) over the
food, and the "tap_eat" crumbs each tap leaves.

    tapper("Eat", (0, 0), (420, 320), image="Canvas/Dish", frames=["cake", "cake_bitten", "cake_crumbs"])
    crumbs()   # a live object named "tap_eat" somewhere in the scene

The tapper is a see-through UI rect with a 2D collider of its size (the
pointer's press reaches Drag11 through it); its frames go onto `image`, the
food's own picture. Drag11 moves to the next frame when a tap finds more than
`seconds_per_frame` gathered, a tap's frame time at a time: 0.11 s turns the
frame every seventh tap at 60 frames a second.
"""
from .prims import comp, image, obj, particles, text, ui
from .world import box_2d


def tapper(name, pos, size, *, image_ref, frames, seconds_per_frame=0.11, active=False, caption="Tap to eat!"):
    children = [ui("Caption", (0, -size[1] / 2 - 30), (size[0], 44),
                   components=[text(caption, font_size=30, color="#ffffffff", raycast=False)])] if caption else []
    return ui(name, pos, size, active=active, components=[
        image(color="#ffffff00"),
        box_2d(size),
        comp("Drag11", image=image_ref, animationSprites=list(frames), animationDuration=seconds_per_frame),
    ], children=children)


def crumbs(sprite="crumb", color="#e8b46aff"):
    """The bite each tap leaves: a live, active object named "tap_eat" (Drag11
    copies it at the pointer); here a puff of crumbs drawn over the canvas,
    kept off screen itself."""
    return obj("tap_eat", position=[-3000, -3000, 0], components=[
        particles(sprite, color, rate=0, play=True, loop=False, duration=0.5, burst=14, spread=360, speed=160,
                  start_size=12, gravity=300, sorting_order=6)])
