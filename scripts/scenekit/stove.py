"""The stove of the stove and frying steps: the cooker top with its burner,
the flame over the burner (fire_Img, hidden until the knob has turned) and
the front panel with its dials and the knob (stove_Btn: a button with an
animator, its child 0 the press hint), standing turned off at (0, 0, 90).

The knob comes after `before` dials on the panel: the siblings it is put
behind when it is pressed. Its click is either added by the controller at
run time or, with bound=True, bound in the scene to Stove_On_Off of the
controller on "GameManager".

    objects, refs = stove(before=3)
    objects, refs = stove(before=4, bound=True)
    step_scene(..., backdrop=KITCHEN_WALL + objects, fields={**refs, ...})
"""
from .prims import button, call, comp, hint_animator, image, ui

STOVE_SPRITES = {"stove_top", "stove_burner", "stove_flame", "stove_panel", "stove_dial", "stove_knob", "tap_hint"}


def stove(*, burner=(0, -60), before=3, bound=False, canvas="Canvas"):
    """The stove's objects (in draw order) and the controller's fields that
    name them ({"stove_Btn": ..., "fire_Img": ...})."""
    bx, by = burner
    top = ui("Stove", (0, -170), (1280, 380), components=[image("stove_top", raycast=False)], children=[
        ui("Burner", (bx, by + 170), (300, 120), components=[image("stove_burner", raycast=False)])])
    fire = ui("Fire", (bx, by + 10), (260, 110), active=False, components=[image("stove_flame", raycast=False)])
    dials = [ui(f"Dial_{i}", (-560 + 130 * i, 0), (80, 80), components=[image("stove_dial", raycast=False)])
             for i in range(before)]
    clicks = [call(f"{canvas}/GameManager", "Stove_On_Off")] if bound else []
    knob = ui("Knob", (480, 0), (110, 110), rotation=[0, 0, 90],
              components=[image("stove_knob"), button(*clicks), hint_animator()],
              children=[ui("Hint", (0, 95), (70, 70), components=[image("tap_hint", raycast=False)])])
    front = ui("Stove_Front", (0, -300), (1280, 120), components=[image("stove_panel", raycast=False)],
               children=dials + [knob])
    return [top, fire, front], {"stove_Btn": f"{canvas}/Stove_Front/Knob", "fire_Img": f"{canvas}/Fire"}
