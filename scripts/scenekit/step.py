"""The step-scene skeleton: a kitchen backdrop, the work target with its
content layers, the rest slots, the work poses with their pour streams, the
effects, the controller with its tools, and the step overlay prefab.

    scene = step_scene(
        "Mode_1_0",
        tools=[tool("oil_bottle", (90, 170)), tool("salt_shaker", (70, 120), children=[grains()])],
        slots=[(-520, 110), (500, -110)],
        poses=[pose(-120, 150, -60, stream=shown_stream("oil_stream")), pose(110, 170, 150)],
        target=target("Bowl", "dough_bowl", (0, -60), (320, 220)),
        layers=[layer("bowl_inside", scale=1), layer("oil_pool")],
    )

Both field sets: field_set="kit" (the default: Tool_Working_Objects_Position,
Tool_Working_Objects_Fixed_Position, Bowl_Image_Rect, particles_system and
DragItem_0) or "find_by_name" (the controller on "GameManager", the objects
"Start_Value", "Mode_Obj_Pos" and "rect_Img", Tools_Particles and DragItem).
"""
import math

from .prims import canvas, comp, fill, hint_animator, image, obj, particles, prefab, rect, scene, ui

CANVAS = "Canvas"

# The kitchen the pizza mixing step stands in: wall, counter, two shelves.
KITCHEN = [
    fill("Background", components=[image("kitchen_wall", "#f6e7cfff", raycast=False)]),
    ui("Counter", (0, -250), (1280, 220), components=[image("kitchen_counter", "#b98b5eff", raycast=False)]),
    ui("Shelf_Left", (-470, 15), (260, 24), components=[image("shelf", "#8d6443ff", raycast=False)]),
    ui("Shelf_Right", (470, 15), (260, 24), components=[image("shelf", "#8d6443ff", raycast=False)]),
]


def burst(name="Burst", sprite="sparkle", color="#fff6a8ff"):
    """The task burst template: a one-shot particle burst."""
    return obj(name, components=[particles(sprite, color, rate=0, play=True, loop=False, duration=0.6, burst=24,
                                           spread=180, sorting_order=5)])


def end_particles(name="End_Particles", sprite="confetti", color="#ff6f91ff"):
    """The step's end particles, played at the step end."""
    return ui(name, (0, 0), (10, 10), components=[particles(sprite, color, rate=80, loop=False, duration=2,
                                                            spread=180, sorting_order=10)])


def work_effect(name="Mix_Effect", sprite="mix_splash", color="#fff4dcaa", pos=(0, -40), size=(300, 200)):
    """The work effect: shown while a long action (the mix) runs."""
    return ui(name, pos, size, active=False, components=[image(sprite, color, raycast=False)])


def tool(sprite, size, *, color=None, children=None, smooth=True, name=None, start=None, extra=None, drag=None,
         drop_on=None, snap_to=None, active=None):
    """A tool: its picture, an animator for the "Pressed"/"Normal" hints and a
    drag item that starts disabled (the step arms it). It flies in from
    `start` (default: off the right edge, at its slot's height). `smooth`:
    the drop reports the tool and the controller moves it; else it snaps.
    `drag`: a drag item component of its own in place of the field set's
    (a DragItem_Spoon), or False for a tool that is never dragged (a holder
    whose children are); `drop_on`: the drop zone's path instead of the work
    target; `snap_to="poses"`: a snap drop lands on the tool's work pose,
    not its rest slot; active=False: it waits hidden."""
    return {"sprite": sprite, "size": size, "color": color, "children": children or [], "smooth": smooth,
            "name": name, "start": start, "extra": extra or [], "drag": drag, "drop_on": drop_on,
            "snap_to": snap_to, "active": active}


def drag_item(target, receiver, *, slots=f"{CANVAS}/Slots", smooth=True):
    """A disabled DragItem_0 for what a kit step drags that is not one of its
    tools (a cob on its tray, a piece on its board): a drop on `target` is
    reported to `receiver`, the controller's object, by the dragged object's name."""
    return comp("DragItem_0", enabled=False, isSmoothlyFix=smooth, rect_Img=target, Tool_Working_Objects=receiver,
                Tool_Working_Objects_Position=slots)


def pose(x, y, angle=0, *, stream=None, name=None, scale=None, size=(10, 10), components=None, children=None,
         active=None):
    """A work pose: where the tool works and its tilt; child 0 its pour stream
    (or `children`). A pose may be a scene object of its own (a cutting
    board): give it `components`, `children`, a `size`, `active=False`."""
    return {"x": x, "y": y, "angle": angle, "stream": stream, "name": name, "scale": scale, "size": size,
            "components": components, "children": children, "active": active}


def slot(x, y, *, children=None):
    """A rest slot with children of its own (where a step parks its parts)."""
    return ui("", (x, y), (10, 10), children=children)


def cracked_egg(width, height):
    """An egg's child 0, for the eggs cracked by taps: the shell halves (which
    take the second tap for the egg's button) and the yolk, hidden until the
    first tap."""
    w, h = width, height
    return ui("Cracked", (0, 0), (w, h), active=False, children=[
        ui("Shell_0", (-0.23 * w, 0), (0.62 * w, 0.8 * h), components=[image("egg_shell_left")]),
        ui("Shell_1", (0.23 * w, 0), (0.62 * w, 0.8 * h), components=[image("egg_shell_right")]),
        ui("Yolk", (0, -0.2 * h), (0.58 * w, 0.58 * w), active=False, components=[image("egg_yolk", raycast=False)]),
    ])


def spout(angle, height, length=140, width=24):
    """Where a work pose's stream goes so that it falls straight down from the
    top (spout, opening) of a tool `height` tall turned to the pose's `angle`:
    {"pos", "rotation", "size"} for shown_stream or played_stream."""
    a = math.radians(angle)
    # The tool's top, turned with the pose; the stream's centre hangs below it.
    top = (-height / 2 * math.sin(a), height / 2 * math.cos(a))
    centre = (top[0], top[1] - length / 2)
    # The same point in the pose's own (turned) frame; the stream turns back upright.
    local = (centre[0] * math.cos(a) + centre[1] * math.sin(a), -centre[0] * math.sin(a) + centre[1] * math.cos(a))
    return {"pos": (round(local[0], 1), round(local[1], 1)), "rotation": [0, 0, -angle], "size": (width, length)}


def shown_stream(sprite, color=None, pos=(0, -90), size=(24, 140), rotation=None, **image_fields):
    """A pour stream shown while it pours."""
    return ui("Stream", pos, size, active=False, rotation=rotation,
              components=[image(sprite, color, raycast=False, **image_fields)])


def played_stream(sprite, color, pos=(0, -90), size=(24, 140), rotation=None, **kw):
    """A pour stream that is a particle system played while it pours."""
    return ui("Stream", pos, size, rotation=rotation,
              components=[particles(sprite, color, direction=270, spread=30, **kw)])


def empty_stream(pos=(0, -90), size=(24, 140)):
    """A pose's place-holding child 0 for a tool that pours nothing."""
    return ui("Stream", pos, size)


def target(name, sprite, pos, size, color=None):
    """The work target (drop zone, burst spot) whose children are the layers."""
    return {"name": name, "sprite": sprite, "pos": pos, "size": size, "color": color}


def free_step_scene(objects, *, backdrop=None, end=None, roots=(), templates=None):
    """A step scene without a step controller, made of framework components
    alone (a tap-to-eat tapper, a paint-by-drag hand): the kitchen (or
    `backdrop`), the objects, the end particles (`end`, default
    end_particles()) and the step overlay under "Canvas"; `roots` beside it."""
    children = list(KITCHEN if backdrop is None else backdrop) + list(objects) + [end or end_particles(),
                                                                                 prefab("step_overlay")]
    return scene([obj(CANVAS, rect={"size": [1280, 720]}, components=[canvas()], children=children), *roots],
                 templates)


def layer(sprite, color=None, *, scale=0, active=True, pos=(0, 10), size=(250, 130), name=None, children=None):
    """A content layer: grows from scale 0, fades, or is shown."""
    o = ui(name or "", pos, size, scale=[scale, scale, 1],
           components=[image(sprite, color, raycast=False)], children=children)
    if not active:
        o["active"] = False
    return o


def step_scene(controller, *, tools, slots, poses, target, layers, field_set="kit", backdrop=None,
               end=None, work=None, effects=(), templates=None, fields=None, extra=None, overlay=True,
               kit_fields=None, target_field="Bowl_Image_Rect", roots=()):
    """The whole step scene. particles_system (Tools_Particles in the
    find-by-name set) lists the burst (the first of `templates`, default
    burst()), the end particles `end`, the work effect `work` (kit set only,
    default work_effect(); False for none) and any further `effects` (line 3's
    tap and hit effects: templates, named by name). `fields` adds controller
    fields; `extra` adds objects after the controller; `roots` adds scene
    roots beside the canvas; `kit_fields` names the only kit fields a
    controller with part of the kit set has. `target_field` names the kit
    set's work-target field where a step calls it otherwise; a step without a
    work target gives target=None and target_field=None."""
    kit = field_set == "kit"
    if field_set not in ("kit", "find_by_name"):
        raise ValueError(f"no field set {field_set!r}")
    ctrl_name = controller if kit else "GameManager"
    ctrl = f"{CANVAS}/{ctrl_name}"
    tgt_name = (target["name"] if kit else "rect_Img") if target else None
    slots_name = "Slots" if kit else "Start_Value"
    poses_name = "Poses" if kit else "Mode_Obj_Pos"
    tgt, slots_path, poses_path = (f"{CANVAS}/{n}" if n else None for n in (tgt_name, slots_name, poses_name))
    end = end or end_particles()
    work = None if work is False or not kit else (work or work_effect())
    if templates is None:
        templates = [burst()]

    for k, lay in enumerate(layers):
        lay["name"] = lay["name"] or f"Layer_{k}"
    target_obj = target and ui(tgt_name, target["pos"], target["size"],
                               components=[image(target["sprite"], target["color"], raycast=False)], children=layers)

    def tool_obj(i, t):
        drag = t["drag"]
        if drag is None:
            drag = comp("DragItem_0" if kit else "DragItem", enabled=False, isSmoothlyFix=t["smooth"])
            if kit:
                drag.update({"rect_Img": t["drop_on"] or tgt, "Tool_Working_Objects": ctrl,
                             "Tool_Working_Objects_Position": poses_path if t["snap_to"] == "poses" else slots_path})
        start = t["start"] or (800, slots[i]["rect"]["pos"][1] if isinstance(slots[i], dict) else slots[i][1])
        return ui(t["name"] or f"Tool_{i}", start, t["size"], active=t["active"],
                  components=[image(t["sprite"], t["color"]), hint_animator()] + ([drag] if drag else []) + t["extra"],
                  children=t["children"])

    def pose_obj(i, p):
        o = obj(p["name"] or f"Pose_{i}", rotation=[0, 0, p["angle"]], scale=p["scale"], active=p["active"],
                rect=rect((p["x"], p["y"]), p["size"]), components=p["components"])
        if p["stream"] or p["children"]:
            o["children"] = ([p["stream"]] if p["stream"] else []) + list(p["children"] or [])
        return o

    def slot_obj(i, sl):
        if isinstance(sl, dict):
            return {**sl, "name": sl["name"] or f"Slot_{i}"}
        return ui(f"Slot_{i}", sl, (10, 10))

    effect_refs = [t["name"] for t in templates[:1]] + [f"{CANVAS}/{e['name']}" for e in (end, work) if e]
    effect_refs += [e if isinstance(e, str) else f"{CANVAS}/{e['name']}" for e in effects]
    ctrl_fields = {"type": controller}
    if kit:
        kit_set = {"Tool_Working_Objects_Position": slots_path, "Tool_Working_Objects_Fixed_Position": poses_path,
                   **({target_field: tgt} if target_field else {}), "particles_system": effect_refs}
        ctrl_fields.update({k: v for k, v in kit_set.items() if kit_fields is None or k in kit_fields})
    else:
        ctrl_fields["Tools_Particles"] = effect_refs
    ctrl_fields.update(fields or {})

    children = list(KITCHEN if backdrop is None else backdrop) + [
        *([target_obj] if target_obj else []),
        fill(slots_name, children=[slot_obj(i, sl) for i, sl in enumerate(slots)]),
        fill(poses_name, children=[pose_obj(i, p) for i, p in enumerate(poses)]),
        *([work] if work else []), end, *(e for e in effects if not isinstance(e, str)),
        fill(ctrl_name, components=[ctrl_fields], children=[tool_obj(i, t) for i, t in enumerate(tools)]),
        *(extra or []),
    ]
    if overlay:
        children.append(prefab("step_overlay"))
    return scene([obj(CANVAS, rect={"size": [1280, 720]}, components=[canvas()], children=children), *roots],
                 templates)
