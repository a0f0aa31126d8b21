"""Line 4: popcorn, in four steps: the corn cobs shelled by taps ("Mode_4_0"),
oil and kernels into the popcorn machine ("Mode_4_1"), buckets filled by
taps against the countdown ("Mode_4_2"), and the popcorn eaten ("Mode_4_3",
no step controller: a tap-to-eat tapper whose 21st tap ends the line)."""
from scenekit.eat import crumbs, tapper
from scenekit.prims import button, comp, image, particles, prefab, text, ui
from scenekit.step import (CANVAS, drag_item, empty_stream, free_step_scene, layer, played_stream, pose, spout,
                           step_scene, target, tool)

ORDER = 40

SPRITES = {
    # shared with the pizza kitchen and line 10
    "kitchen_wall", "kitchen_counter", "shelf", "dough_bowl", "oil_bottle", "oil_pool", "oil_stream", "confetti",
    "sparkle", "tap_hint",
    # line 4
    "cob_tray", "corn_cob", "corn_cob_1", "corn_cob_2", "corn_cob_3", "corn_cob_4", "corn_sheller", "corn_kernel",
    "kernel_pile", "kernel_bag", "kernel_fill", "popcorn_machine", "popcorn_kettle", "popcorn_heap", "machine_glass",
    "machine_panel", "machine_button", "machine_dial", "popcorn_puff", "popcorn_bucket", "popcorn_spout",
    "dispense_button", "popcorn_full", "popcorn_half", "popcorn_few", "popcorn_crumb",
}

COB_FRAMES = ["corn_cob", "corn_cob_1", "corn_cob_2", "corn_cob_3", "corn_cob_4"]


def picture(name, sprite, pos, size, *, active=None, scale=None, rotation=None, children=None, extra=(), **fields):
    """A plain picture that takes no pointer hits."""
    return ui(name, pos, size, active=active, scale=scale, rotation=rotation, children=children,
              components=[image(sprite, raycast=False, **fields), *extra])


def tap_hint(pos, active=False):
    """A pointing hand that bobs over what to tap; taps pass through it."""
    return picture("Hint", "tap_hint", pos, (70, 70), active=active, extra=[comp("Hand_Indicator")])


def shelling():
    """Three cobs on a tray; each goes into the sheller above the bowl and is
    tapped four times. The sheller is work pose 0 and the cobs' drop zone."""
    ctrl = f"{CANVAS}/Mode_4_0"
    sheller = f"{CANVAS}/Poses/Sheller"
    cobs = [ui("Corn", (x, 4), (76, 140), components=[image("corn_cob"), comp("Animator"),
                                                      drag_item(sheller, ctrl)]) for x in (-100, 0, 100)]
    in_sheller = [ui(f"Cob_{i}", (0, 30), (84, 150), active=False, components=[image("corn_cob"), button()])
                  for i in range(3)]
    kernels = ui("Kernels", (0, -120), (40, 20), components=[
        particles("corn_kernel", "#ffffffff", rate=0, loop=False, duration=0.4, burst=18, direction=270, spread=50,
                  speed=160, start_size=14, gravity=400, sorting_order=3)])
    return step_scene(
        "Mode_4_0",
        tools=[tool("cob_tray", (340, 170), drag=False, children=cobs)],
        slots=[(-400, -215)],
        poses=[pose(170, 110, name="Sheller", size=(250, 260), components=[image("corn_sheller", raycast=False)],
                    children=in_sheller + [kernels, tap_hint((95, 40))])],
        target=target("Bowl", "dough_bowl", (170, -225), (320, 200)),
        layers=[layer("kernel_pile", pos=(0, 25), size=(240, 110))],
        work=False,
        fields={"corn_Sprites": COB_FRAMES},
    )


def machine():
    """The popcorn machine with its children in the order the step names them:
    0 the burst spot, 1 the kettle, 2 the oil, 3 the kernels, 4 the popcorn,
    5 the glass, 6 the oil stream, 7 the panel, 8 the door button (child 0
    its hint), 9 the dial, 10 the popping."""
    popping = ui("Popping", (0, 60), (20, 20), active=False, components=[
        particles("popcorn_puff", "#ffffffff", rate=0, loop=False, duration=0.6, burst=16, direction=90, spread=160,
                  speed=170, start_size=26, gravity=260, sorting_order=3)])
    return target("Machine", "popcorn_machine", (170, -70), (380, 520)), [
        ui("Burst_Spot", (0, 60), (10, 10)),
        picture("Kettle", "popcorn_kettle", (0, 150), (170, 90)),
        layer("oil_pool", name="Oil", pos=(0, 140), size=(130, 40)),
        layer("kernel_pile", name="Kernels", pos=(0, 150), size=(120, 44)),
        layer("popcorn_heap", name="Popcorn", pos=(0, 0), size=(300, 200)),
        picture("Glass", "machine_glass", (0, 40), (330, 320)),
        # From the bottle's spout at its work pose down into the kettle.
        picture("Oil_Stream", "oil_stream", (0, 221), (18, 142), active=False),
        picture("Panel", "machine_panel", (0, -185), (330, 100)),
        ui("Door_Button", (-80, -185), (80, 80), components=[image("machine_button"), button()],
           children=[tap_hint((0, 80))]),
        picture("Dial", "machine_dial", (80, -185), (76, 76)),
        popping,
    ]


# The work poses over the machine's kettle, turned to pour: the bottle's
# spout and the bag's opening above the lid, the whole of each below the top
# of the picture.
OIL_POSE = (95, 265, -120)
KERNEL_POSE = (110, 255, -130)


def popping():
    """Oil and kernels from the shelf into the machine; its door button starts it."""
    tgt, layers = machine()
    fill_ = picture("Fill", "kernel_fill", (0, -38), (80, 50), fill_method="Vertical")
    kernel_stream = played_stream("corn_kernel", "#ffffffff", **spout(KERNEL_POSE[2], 150, length=120, width=30),
                                  rate=30, start_size=12, speed=160)
    return step_scene(
        "Mode_4_1",
        tools=[tool("oil_bottle", (90, 170)), tool("kernel_bag", (120, 150), children=[fill_])],
        slots=[(-540, 112), (-400, 100)],
        poses=[pose(*OIL_POSE, stream=empty_stream()), pose(*KERNEL_POSE, stream=kernel_stream)],
        target=tgt,
        layers=layers,
        work=False,
    )


def countdown_overlay(seconds):
    """The step overlay with the countdown shown, its text at its full time before it starts."""
    return prefab("step_overlay", overrides={"Timer_Text": {"active": True, "components": [text(f"00:{seconds:02d}")]}})


BUCKET_SECONDS = 20  # the countdown once the first bucket has flown out


def buckets():
    """Four buckets wait in a stack; each jumps to the spout and takes three
    presses of the dispense button. The countdown (a Timer that the step
    starts when the first bucket has flown out) runs on the overlay's text."""
    machine_ = [
        picture("Machine_Body", "popcorn_machine", (0, 0), (280, 360), extra=[comp("Animator")]),
        tap_hint((200, -140)),
        picture("Spout", "popcorn_spout", (0, -200), (80, 50)),
        ui("Dispense_Button", (200, -220), (130, 90), components=[image("dispense_button"), button()]),
    ]
    popcorn = picture("Popcorn", "popcorn_heap", (0, 58), (140, 70), scale=[0, 0, 1])
    countdown = ui("Countdown", (0, 310), (10, 10), components=[
        comp("Timer", enabled=False, duration=BUCKET_SECONDS, timeLeft=BUCKET_SECONDS,
             TimeLeftText=f"{CANVAS}/Step_Overlay/Timer_Text")])
    return step_scene(
        "Mode_4_2",
        tools=[tool("popcorn_bucket", (130, 150), drag=False, children=[popcorn], start=(-420, 500)) for _ in range(4)],
        slots=[(-420, -210), (210, -220)],
        poses=[],
        target=target("Machine", None, (210, 70), (10, 10), color="#ffffff00"),
        layers=machine_,
        work=False,
        extra=[countdown, countdown_overlay(BUCKET_SECONDS)],
        overlay=False,
    )


def eating():
    """The popcorn, eaten a handful a tap: a tap-to-eat tapper over the full
    bucket, whose 21st tap ends the line (the completion panel)."""
    return free_step_scene([
        picture("Popcorn", "popcorn_full", (0, -20), (360, 420)),
        tapper("Eat_Popcorn", (0, -20), (360, 420), image_ref=f"{CANVAS}/Popcorn",
               frames=["popcorn_full", "popcorn_half", "popcorn_few"], seconds_per_frame=0.13, active=None),
    ], roots=[crumbs("popcorn_crumb", "#ffffffff")])


SCENES = {"Mode_4_0": shelling, "Mode_4_1": popping, "Mode_4_2": buckets, "Mode_4_3": eating}
