// MoveWatch: after every kind of change that moves a watched object (or
// what it hangs from), the watch says so; it says "unchanged" only while
// every watched object's world matrix, made afresh, is the one it was.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/move_watch.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Parent's world times local, made from nothing kept.
Mat4 fresh_world(const Object* o) {
    return o->parent() ? fresh_world(o->parent()) * o->local_matrix() : o->local_matrix();
}

bool same(const Mat4& a, const Mat4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(a.m[r][c] == b.m[r][c])) return false;
    return true;
}

// Arm > Hand (watched), Other; Canvas > Panel > Dot (watched, a rect).
struct Rig {
    explicit Rig(World& w) {
        arm = w.create_object("Arm");
        hand = w.create_object("Hand", arm);
        other = w.create_object("Other");
        arm->set_local_position({10, 5, 0});
        hand->set_local_position({2, 1, 0});
        canvas = w.create_object("Canvas");
        canvas->add_component<RectTransform>();
        canvas->add_component<Canvas>();
        panel = w.create_object("Panel", canvas);
        panel_rect = panel->add_component<RectTransform>();
        panel_rect->set_size_delta({300, 200});
        dot = w.create_object("Dot", panel);
        dot_rect = dot->add_component<RectTransform>();
        dot_rect->set_anchors({1, 1});  // at the panel's corner: it moves as the panel grows
        dot_rect->set_anchored_position({4, 3});
    }
    // The watched ones, in order, with a missing one among them.
    template <class See>
    void each(See&& see) const {
        see(hand);
        see(nullptr);
        see(dot);
    }
    std::vector<Mat4> fresh() const {
        return {fresh_world(hand), fresh_world(dot)};
    }
    Object *arm, *hand, *other, *canvas, *panel, *dot;
    RectTransform *panel_rect, *dot_rect;
};

TEST(MoveWatch, SaysSoAfterEveryChangeThatMovesAWatchedObject) {
    struct Case {
        const char* what;
        std::function<void(World&, Rig&)> change;
        bool moves;  // a watched object's world matrix changes (or the structure does)
    };
    const Case cases[] = {
        {"nothing", [](World&, Rig&) {}, false},
        {"an object not watched moves", [](World&, Rig& r) { r.other->set_local_position({50, 50, 0}); }, false},
        {"the same place again", [](World&, Rig& r) { r.hand->set_local_position({2, 1, 0}); }, false},
        {"the object moves", [](World&, Rig& r) { r.hand->set_local_position({3, 1, 0}); }, true},
        {"its parent moves", [](World&, Rig& r) { r.arm->set_local_position({11, 5, 0}); }, true},
        {"its parent turns", [](World&, Rig& r) { r.arm->set_local_euler_angles({0, 0, 15}); }, true},
        {"its parent scales", [](World&, Rig& r) { r.arm->set_local_scale({2, 2, 1}); }, true},
        {"it turns", [](World&, Rig& r) { r.hand->set_local_euler_angles({0, 0, 90}); }, true},
        {"a rect's place", [](World&, Rig& r) { r.dot_rect->set_anchored_position({5, 3}); }, true},
        {"the rect above grows", [](World&, Rig& r) { r.panel_rect->set_size_delta({400, 200}); }, true},
        {"a new parent", [](World&, Rig& r) { r.hand->set_parent(r.other, false); }, true},
        {"an object comes", [](World& w, Rig&) { w.create_object("New"); }, true},
        {"an object is switched off", [](World&, Rig& r) { r.other->set_active(false); }, true},
        {"twice in one frame", [](World&, Rig& r) {
             r.hand->set_local_position({9, 9, 0});
             r.hand->set_local_position({2, 1, 0});
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Rig rig(h.world());
        auto each = [&](auto&& see) { rig.each(see); };
        MoveWatch watch;
        EXPECT_FALSE(watch.unchanged(h.world(), each));  // nothing noted yet
        h.world().step(Harness::kStep);
        watch.note(h.world(), each);
        EXPECT_TRUE(watch.unchanged(h.world(), each));
        const std::vector<Mat4> before = rig.fresh();
        c.change(h.world(), rig);
        h.world().step(Harness::kStep);  // the draw reads the kept matrices again
        const std::vector<Mat4> after = rig.fresh();
        const bool matrices_moved = !same(before[0], after[0]) || !same(before[1], after[1]);
        const bool unchanged = watch.unchanged(h.world(), each);
        if (matrices_moved) EXPECT_FALSE(unchanged);  // never a stale "unchanged"
        EXPECT_EQ(unchanged, !c.moves);
        // Noted again, it stands until the next change.
        watch.note(h.world(), each);
        EXPECT_TRUE(watch.unchanged(h.world(), each));
    }
}

TEST(MoveWatch, AnotherListOfObjectsCountsAsAChange) {
    Harness h;
    Rig rig(h.world());
    MoveWatch watch;
    watch.note(h.world(), [&](auto&& see) { rig.each(see); });
    EXPECT_FALSE(watch.unchanged(h.world(), [&](auto&& see) {
        see(rig.dot);
        see(nullptr);
        see(rig.hand);
    }));
    EXPECT_FALSE(watch.unchanged(h.world(), [&](auto&& see) { see(rig.hand); }));
    EXPECT_FALSE(watch.unchanged(h.world(), [&](auto&& see) {
        rig.each(see);
        see(rig.other);
    }));
    EXPECT_TRUE(watch.unchanged(h.world(), [&](auto&& see) { rig.each(see); }));
    watch.clear();
    EXPECT_FALSE(watch.unchanged(h.world(), [&](auto&& see) { rig.each(see); }));
}

}  // namespace
