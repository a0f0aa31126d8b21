/*
 * Lets a picker be dragged until it comes near a box, hangs the box on it and carries it home.
 * on_drag measures the distance after each move; a hit calls Snap, which ends the drag and starts
 * the return, and ReturnToStart then sends the message to the receiver. A release without a hit
 * uses the same glide but sends nothing. hasSnapped shuts out further drags after a hit, so a new
 * drag cannot interrupt the delivery.
 */
#include "game/framework/taps/Drag_Picker_Controller.h"

#include "engine/core/supply.h"
#include "game/framework/drag/DragItemBase.h"
#include "game/framework/effects/FrameLerp.h"

void Drag_Picker_Controller::reflect(engine::Reflect<Drag_Picker_Controller>& r) {
    r.field("tools_Working_Object", &Drag_Picker_Controller::tools_Working_Object)
        .field("snapDistance", &Drag_Picker_Controller::snapDistance);
}
COOKERY_COMPONENT(Drag_Picker_Controller);

namespace {
// The boxes it can pick, by name.
const engine::SceneObject<Drag_Picker_Controller> kBox{"Box"};
// What the receiver is told, with the picker's holder, once a box is picked.
constexpr const char* kPicked = "Move_Picker";
}  // namespace

// Describes the call that ReturnToStart sends at run time; a change to one must be made to the
// other.
void Drag_Picker_Controller::scene_bindings(std::vector<engine::BoundCall>& out) const {
    if (tools_Working_Object)
        out.push_back({"a picked box", tools_Working_Object.get(), "", kPicked, {}, engine::ArgKind::Object});
}

std::vector<std::string> Drag_Picker_Controller::scene_problems() const {
    if (tools_Working_Object) return {};
    return {world().active_scene_name() + ": " + object()->path() +
            " (Drag_Picker_Controller): no tools_Working_Object to tell \"" + kPicked + "\""};
}

void Drag_Picker_Controller::on_enable() {
    if (ready_) return;
    ready_ = true;
    rectTransform = object()->rect_transform();
    canvas = object()->get_component_in_parent<engine::Canvas>();
    if (rectTransform) startPos = rectTransform->anchored_position();
    else engine::Log::warning("Drag_Picker_Controller on " + object()->name() + ": not a UI object; it cannot be dragged.");
    // Boxes are gathered once, so one created later is not a candidate.
    boxRects.clear();
    for (engine::RectTransform* rt : world().find_objects_of_type<engine::RectTransform>())
        if (rt->object()->name() == kBox.str()) boxRects.emplace_back(rt);
}

void Drag_Picker_Controller::on_begin_drag(engine::PointerEventData&) {
    if (hasSnapped) return;
    isDragging = true;
    // A glide still under way would go on setting the position against the drag.
    if (returnRoutine) stop_routine(returnRoutine);
    returnRoutine = {};
}

void Drag_Picker_Controller::on_drag(engine::PointerEventData& e) {
    if (!isDragging || hasSnapped || !rectTransform) return;
    DragItemBase::Follow(rectTransform.get(), canvas.get(), e.delta);
    engine::Vec2 here = object()->position().xy();
    for (const auto& box : boxRects) {
        if (!box) continue;
        // The limit itself counts as a hit: an offset of (30, 40) has length 50 and snaps at a
        // snapDistance of 50. The first box in the list within reach wins, not the nearest.
        if ((box->object()->position().xy() - here).length() <= snapDistance) {
            Snap(box.get());
            return;
        }
    }
}

void Drag_Picker_Controller::Snap(engine::RectTransform* box) {
    // Both flags change here so that the release that follows makes on_end_drag return early and
    // starts no second glide.
    isDragging = false;
    hasSnapped = true;
    engine::Object* hook = object()->child(0);
    if (!hook) {
        engine::Log::warning("Drag_Picker_Controller on " + object()->name() +
                             ": no first child to hang the box on; it hangs on the picker.");
        hook = object();
    }
    engine::Object* b = box->object();
    b->set_parent(hook, true);
    // Placed after the reparenting, so the box ends up exactly on the hook and unrotated.
    b->set_position(hook->position());
    b->set_rotation(engine::Quat::identity());
    returnRoutine = start_routine(ReturnToStart(true));
}

void Drag_Picker_Controller::on_end_drag(engine::PointerEventData&) {
    if (!isDragging || hasSnapped) return;
    isDragging = false;
    returnRoutine = start_routine(ReturnToStart(false));
}

engine::Routine Drag_Picker_Controller::ReturnToStart(bool deliver) {
    engine::RectTransform* rt = rectTransform.get();
    engine::Vec2 from = rt->anchored_position(), to = startPos;
    for (FrameLerp glide(1.0f); glide.running(); co_await engine::next_frame())
        rt->set_anchored_position(engine::lerp(from, to, glide.t()));
    // Lands exactly on the start, whatever the last step of the glide was.
    rt->set_anchored_position(to);
    returnRoutine = {};
    if (!deliver) co_return;
    // Sent only once the picker is home, with the picker's parent as the argument; the box hangs
    // on the picker by then.
    if (engine::Object* receiver = tools_Working_Object.get()) receiver->send_message(kPicked, object()->parent());
    else
        engine::Log::warning("Drag_Picker_Controller on " + object()->name() + ": no tools_Working_Object to tell \"" + kPicked +
                             "\".");
}
