/*
 * Plays a fixed cutting sequence on UI rects and reports its end with one message. on_enable
 * starts CutAllLines, which walks a table of line and slice pairs, fetches each through Entry and
 * lets KnifePointOf turn the line's ends into knife positions. Strokes, pauses and falls run one
 * after another in that single routine. References held across frames are tested in the loop
 * conditions, so an object lost midway only ends its own step. scene_bindings and scene_problems
 * describe the final message without playing anything.
 */
#include "game/framework/effects/FruitCutController.h"

#include "engine/ui/rect_utility.h"
#include "game/framework/effects/FrameLerp.h"
#include "game/framework/effects/TaskBurst.h"

using engine::Ref;
using engine::RectTransform;
using engine::Vec2;

void FruitCutController::reflect(engine::Reflect<FruitCutController>& r) {
    r.field("cutLines", &FruitCutController::cutLines)
        .field("slices", &FruitCutController::slices)
        .field("knife", &FruitCutController::knife)
        .field("Tool_Working_Objects", &FruitCutController::Tool_Working_Objects)
        .field("cutDuration", &FruitCutController::cutDuration)
        .field("particles_system", &FruitCutController::particles_system)
        .field("slice_Spacing", &FruitCutController::slice_Spacing);
}
COOKERY_COMPONENT(FruitCutController);

namespace {
// What the receiver is told when the cut is done.
constexpr const char* kCutDone = "Knife_00";
}  // namespace

// Declares the same receiver and message that CutAllLines uses at its end, without an argument in
// both places. A change to one must be made in the other.
void FruitCutController::scene_bindings(std::vector<engine::BoundCall>& out) const {
    if (Tool_Working_Objects)
        out.push_back({"the cut's end", Tool_Working_Objects.get(), "", kCutDone, {}, engine::ArgKind::None});
}

std::vector<std::string> FruitCutController::scene_problems() const {
    if (Tool_Working_Objects) return {};
    return {world().active_scene_name() + ": " + object()->path() +
            " (FruitCutController): no Tool_Working_Objects to tell \"" + kCutDone + "\""};
}

void FruitCutController::on_enable() { start_routine(CutAllLines()); }

Ref<RectTransform> FruitCutController::Entry(const std::vector<Ref<RectTransform>>& list, std::size_t i,
                                             const char* list_name) const {
    // An index past the end and an empty entry are treated alike: the caller gets an empty
    // reference and must test it.
    if (i < list.size() && list[i]) return list[i];
    engine::Log::warning("FruitCutController on " + object()->name() + ": no " + list_name + " entry " +
                         std::to_string(i) + "; that part of the cut is skipped.");
    return {};
}

engine::Routine FruitCutController::CutAllLines() {
    // Cut line 0 lets slice 2 fall, cut line 1 slice 1; each cut and its
    // fall end before the next cut starts.
    const std::pair<std::size_t, std::size_t> cuts[] = {{0, 2}, {1, 1}};
    for (auto [line_index, slice_index] : cuts) {
        Ref<RectTransform> line = Entry(cutLines, line_index, "cutLines");
        Ref<RectTransform> slice = Entry(slices, slice_index, "slices");
        if (line && !knife)
            engine::Log::warning("FruitCutController on " + object()->name() + ": no knife; the stroke is skipped.");
        if (line && knife) {
            // Needed for each run, because the end of the previous one left the knife inactive.
            knife->object()->set_active(true);
            float h = line->rect().height;
            // For a height of 200 the stroke goes from (0, 100) to (0, -100) in the line's own
            // space. Both ends are converted once, before the loop, so a line that moves during
            // the stroke is not followed.
            Vec2 from = KnifePointOf(line.get(), {0, h / 2});
            Vec2 to = KnifePointOf(line.get(), {0, -h / 2});
            knife->set_anchored_position(from);
            for (FrameLerp stroke(cutDuration); stroke.running() && knife; co_await engine::next_frame())
                knife->set_anchored_position(engine::lerp(from, to, stroke.t()));
        }
        // This pause also runs when the stroke was skipped.
        co_await engine::wait_seconds(0.1f);
        if (!slice) continue;
        // The fall: down 100 and sideways by the grown drift, turning a little.
        slice_Spacing += 25;
        // From the initial -55 the first fall drifts by -30 and the second by -5; a second run of
        // the cutter goes on with 20 and 45. A missing slice leaves the loop pass before the drift
        // grows.
        Vec2 start = slice->anchored_position();
        Vec2 end = start + Vec2{slice_Spacing, -100};
        float from_angle = slice->object()->local_euler_angles().z;
        float to_angle = from_angle + engine::Random::range(-15.0f, 15.0f);
        // The difference is the random amount itself, at most 15 degrees either way: -10 becomes
        // 170 and then -10 again.
        float turn = engine::wrap_degrees(to_angle - from_angle + 180.0f) - 180.0f;  // the shorter way
        // The last step runs with t = 1, so the slice ends exactly at its target and no assignment
        // is needed after the loop.
        for (FrameLerp fall(0.3f); fall.running() && slice; co_await engine::next_frame()) {
            slice->set_anchored_position(engine::lerp(start, end, fall.t()));
            slice->object()->set_local_euler_angles({0, 0, from_angle + turn * fall.t()});
        }
        if (slice)
            TaskBurst::Spawn(particles_system.empty() ? nullptr : particles_system[0].get(),
                             slice->object()->position(), BurstTurn::Turned, "FruitCutController");
    }
    // The knife is hidden before the message goes out, so a receiver that acts on it finds the
    // knife already inactive.
    if (RectTransform* k = knife.get()) k->object()->set_active(false);
    if (engine::Object* receiver = Tool_Working_Objects.get()) receiver->send_message(kCutDone);
    else
        engine::Log::warning("FruitCutController on " + object()->name() + ": no Tool_Working_Objects to tell \"" + kCutDone +
                             "\".");
}

// The knife must be set, since its parent is read without a test; the caller checks that first.
// Going through the world point carries the line's turn and scale into the result, so a tilted
// line gives a tilted stroke.
Vec2 FruitCutController::KnifePointOf(const RectTransform* line, Vec2 local) const {
    // On the overlay canvas a world point is its own screen point.
    engine::Vec3 world = line->object()->transform_point({local.x, local.y, 0});
    engine::Object* parent = knife->object()->parent();
    Vec2 out = world.xy();
    if (parent && parent->rect_transform() &&
        engine::screen_point_to_local_point_in_rectangle(parent->rect_transform(), world.xy(), &out))
        return out;
    // Reached when the parent has no rect or the screen conversion fails; then the parent's own
    // transform is used. A knife without a parent takes the world point as it is.
    return parent ? parent->inverse_transform_point(world).xy() : out;
}

