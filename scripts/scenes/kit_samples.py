"""Sample scenes of the kit's parts that no shipped scene uses yet, written
as test fixtures (tests/fixtures/kit/) and loaded by the tests: a step on the
find-by-name field set, grids and lists, world-space pieces."""
from scenekit.lists import grid, row, scroll_list
from scenekit.prims import button, call, canvas, comp, image, obj, prefab, scene, text, ui
from scenekit.step import layer, pose, shown_stream, step_scene, target, tool
from scenekit.world import animator, box_3d, camera, keys, piece, state, text_mesh

ORDER = 900

SPRITES = {"oil_bottle", "salt_shaker", "dough_bowl", "oil_pool", "oil_stream", "confetti", "sparkle", "kitchen_wall",
           "kitchen_counter", "shelf", "coin", "home_button"}


def find_by_name_step():
    return step_scene(
        "KitSampleStep", field_set="find_by_name",
        tools=[tool("oil_bottle", (90, 170), smooth=False), tool("salt_shaker", (70, 120))],
        slots=[(-520, 110), (500, -110)],
        poses=[pose(-120, 150, -60, stream=shown_stream("oil_stream")), pose(110, 170, 150)],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220)),
        layers=[layer("oil_pool")],
        overlay=False,
    )


def lists():
    items = [ui(f"Item_{i}", None, (100, 100), components=[image("coin"), button(call("Canvas/Picked", "SetActive", True))])
             for i in range(6)]
    tabs = [ui(f"Tab_{i}", None, (180, 60), components=[image("home_button")]) for i in range(4)]
    return scene([obj("Canvas", rect={"size": [1280, 720]}, components=[canvas()], children=[
        grid("Items", (200, 0), (500, 400), cell=(100, 100), spacing=(20, 20), columns=3, items=items),
        scroll_list("Tabs", (-450, 0), (200, 300), items=tabs, path="Canvas/Tabs"),
        row("Row", (0, -300), (600, 80), items=[ui(f"Dot_{i}", None, (40, 40)) for i in range(3)]),
        ui("Picked", (0, 300), (100, 40), active=False, components=[text("picked")]),
    ])])


def world_pieces():
    return scene([
        camera(size=5),
        obj("Board", position=[0, -1, 0], children=[
            piece("Dough", "dough_bowl", [0, 0, 0], [3, 2], tag="drag_element", sorting_order=2),
            piece("Trigger", "oil_pool", [2, 0, 0], [1, 1], collider=False,
                  components=[box_3d([1, 1, 1], trigger=True)]),
            # A clip that grows the piece and at its end plays another state; the
            # animator starts switched off.
            piece("Grower", "oil_pool", [-2, 0, 0], [1, 1], collider=False, components=[
                animator(state("Idle"), state("Grow", 1, scale=keys((0, (0, 0, 1)), (1, (1, 1, 1))),
                                                events=[[1, "Play", "Idle"]]),
                         default="Grow", enabled=False)]),
            obj("Caption", position=[0, 2, 0], components=[text_mesh("Dough", character_size=0.4, size=(3, 1))]),
        ]),
    ])


SCENES = {}
FIXTURES = {"kit/find_by_name_step": find_by_name_step, "kit/lists": lists, "kit/world_pieces": world_pieces}
