"""Line 5: the pizza mixing step ("Mode_5_0"), a kitchen counter with a dough
bowl, six tools on their shelf slots, and the step overlay."""
from scenekit.prims import particles, ui
from scenekit.step import layer, played_stream, pose, shown_stream, step_scene, target, tool, empty_stream

ORDER = 50

SPRITES = {
    "kitchen_wall", "kitchen_counter", "shelf", "dough_bowl", "mix_splash", "confetti", "sparkle",
    "oil_bottle", "flour_pack", "water_jug", "spice_pack", "salt_shaker", "mixer", "flour_fill", "salt_grain",
    "oil_stream", "water_stream", "flour_dust",
    "bowl_inside", "flour_heap", "oil_pool", "water_pool", "salt_grains", "mixing_swirl", "dough_ball",
}


def mixing():
    flour_fill = ui("Flour_Fill", (0, -20), (100, 80), components=[
        {"type": "Image", "sprite": "flour_fill", "color": "#fffaf0ff", "raycast_target": False}])
    grains = ui("Grains", (0, 60), (10, 10), components=[
        particles("salt_grain", "#ffffffff", rate=60, direction=90, spread=40)])
    dust = dict(sprite="flour_dust", color="#f7f3eaff")
    return step_scene(
        "Scene_Pizza_0",
        tools=[
            tool("oil_bottle", (90, 170), color="#e8c547ff"),
            tool("flour_pack", (120, 150), color="#f3ede1ff", children=[flour_fill]),
            tool("water_jug", (110, 150), color="#6fb7e8ff"),
            tool("spice_pack", (110, 140), color="#d9a066ff"),
            tool("salt_shaker", (70, 120), color="#ffffffff", children=[grains]),
            tool("mixer", (100, 170), color="#b0b7c3ff"),
        ],
        # Rest slots on the shelves left and right of the bowl, work poses above it.
        slots=[(-520, 110), (-520, -110), (-340, -250), (340, -250), (500, -110), (480, 110)],
        poses=[
            pose(-120, 150, -60, stream=shown_stream("oil_stream", "#f2d35bcc")),
            pose(-130, 150, -70, stream=played_stream(**dust)),
            pose(-120, 150, -60, stream=shown_stream("water_stream", "#9bd3f0cc")),
            pose(130, 150, 70, stream=played_stream(**dust)),
            pose(110, 170, 150, stream=empty_stream()),
            pose(0, 70, 0, stream=empty_stream()),
        ],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220), color="#d8d2c8ff"),
        layers=[
            layer("bowl_inside", "#c9b79cff", scale=1),
            layer("flour_heap", "#f7f3eaff"),
            layer("oil_pool", "#f2d35bff"),
            layer("water_pool", "#9bd3f0ff"),
            layer("salt_grains", "#ffffffff"),
            layer("mixing_swirl", "#e6dcc8ff", scale=1, active=False),
            layer("dough_ball", "#f0d9a800", scale=1),
        ],
    )


SCENES = {"Mode_5_0": mixing}
