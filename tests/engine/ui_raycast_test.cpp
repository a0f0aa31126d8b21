// UI raycasts against a whole, changing canvas: the event system's answer
// is the one a walk of the full hierarchy gives, also right after things
// moved or were switched without a frame in between.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Checks the event system's raycasts against a second answer worked out by brute force. A random
// screen is written as scene text and loaded, random points are sampled, and both answers are
// reduced to the same pair of object and sort order, so that two lists can be compared element by
// element. The test then changes objects in batches and compares once before and once after the
// next frame. A single generator feeds the screen, the points and the changes, so one extra draw
// anywhere shifts everything after it.
struct Hit {
    const Object* object;
    int order;
    bool operator==(const Hit&) const = default;
};

// Every graphic under the point, topmost first, by walking everything: the
// first canvas down a branch sets the order and an overriding one sets it
// again; a switched-off canvas hides its subtree; a group that does not
// block rays lets them through its subtree unless a group below ignores it.
struct Walk {
    Vec2 p;
    std::vector<std::pair<Hit, int>> hits;  // with their place in the walk
    // Goes up by one per hit. Within one sort order the larger place was reached later, which
    // means it lies on top.
    int place = 0;

    // The flags and the order are passed by value: what this object changes reaches its children
    // but not its siblings. An early return drops the whole subtree.
    void visit(Object* o, bool in_canvas, bool blocked, int order, const Mat4& parent_to_world) {
        if (!o->active_self()) return;
        bool ignore = false, blocks = true;
        // A pass of its own before any graphic is looked at, because a Canvas or CanvasGroup may
        // stand after the Image in the component list and still governs it.
        for (Component* c : o->components()) {
            if (auto* cv = c->as<Canvas>()) {
                if (!cv->enabled()) return;
                // Under a canvas of order 2, a nested canvas of order 3 keeps 2 without
                // override_sorting and gives 3 with it.
                if (!in_canvas || cv->override_sorting) order = cv->sort_order;
                in_canvas = true;
            } else if (auto* g = c->as<CanvasGroup>(); g && g->enabled()) {
                ignore = ignore || g->ignore_parent_groups;
                blocks = blocks && g->blocks_raycasts;
            }
        }
        // The inherited block is dropped first and the object's own setting is applied last, so a
        // group that ignores its parents but does not block rays itself still ends up blocked.
        blocked = (ignore ? false : blocked) || !blocks;
        // Composed on the way down from local matrices and handed to the hit check, so the walk
        // does not ask for a stored world matrix.
        Mat4 m = parent_to_world * o->local_matrix();
        for (Component* c : o->components())
            if (auto* g = c->as<Graphic>(); g && g->enabled() && g->raycast_target && in_canvas && !blocked &&
                                            g->contains_screen_point(p, m))
                hits.push_back({{o, order}, place++});
        // Children come after the object's own graphics, and so get higher places than their
        // parent.
        for (std::size_t i = 0; i < o->child_count(); ++i) visit(o->child(i), in_canvas, blocked, order, m);
    }
};

std::vector<Hit> walk_all(World& w, Vec2 p) {
    Walk walk{p, {}, 0};
    // Roots start outside any canvas, so a graphic with no canvas above it or on its own object is
    // not a hit.
    for (Object* r : w.roots()) walk.visit(r, false, false, 0, Mat4{});
    // Higher order first, then later place first: A (order 0, place 0), B (2, 1), C (0, 2) come
    // out as B, C, A. Places are unique, so there are no ties.
    std::stable_sort(walk.hits.begin(), walk.hits.end(), [](auto& a, auto& b) {
        return a.first.order != b.first.order ? a.first.order > b.first.order : a.second > b.second;
    });
    std::vector<Hit> out;
    for (auto& h : walk.hits) out.push_back(h.first);
    return out;
}

std::vector<Hit> event_system_all(World& w, Vec2 p) {
    std::vector<Hit> out;
    for (const UIRaycastHit& h : w.system<EventSystem>().raycast_all(p)) out.push_back({h.object, h.sort_order});
    return out;
}

class UiRaycast : public ::testing::Test {
protected:
    // The fixed seed makes a failure repeat with the same build.
    std::mt19937 rng{11};
    float uni(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(float p) { return uni(0, 1) < p; }

    // A random screen: two canvases, nested canvases, panels with groups,
    // turned and scaled elements, some switched off.
    std::string element(int depth, int& n) {
        // The counter is shared through the whole recursion and across the canvases, which keeps
        // names unique.
        std::string name = "E" + std::to_string(n++);
        // The std::string wrapper is needed: a literal plus the chosen literal would add two
        // pointers, which does not compile.
        std::string comps = R"({"type": "Image", "raycast_target": )" + std::string(chance(0.85f) ? "true" : "false") + "}";
        if (depth > 0 && chance(0.2f))
            comps += R"(, {"type": "CanvasGroup", "blocks_raycasts": )" + std::string(chance(0.6f) ? "true" : "false") +
                     R"(, "ignore_parent_groups": )" + (chance(0.3f) ? "true" : "false") + "}";
        // The cast cuts toward zero, so the orders run from -2 to 3 (-3 only for an exact -3),
        // with 0 about twice as likely as its neighbours.
        if (depth > 0 && chance(0.1f))
            comps += R"(, {"type": "Canvas", "sort_order": )" + std::to_string(static_cast<int>(uni(-3, 4))) +
                     R"(, "override_sorting": )" + (chance(0.5f) ? "true" : "false") + "}";
        std::string children;
        // Depth runs from 0 to 3, with up to four children an element, which ends the recursion.
        if (depth < 3)
            for (int i = 0, k = static_cast<int>(uni(0, 5)); i < k; ++i) children += (i ? "," : "") + element(depth + 1, n);
        auto num = [](float v) { return std::to_string(v); };
        return R"({"name": ")" + name + R"(", "active": )" + (chance(0.93f) ? "true" : "false") +
               R"(, "rotation": [0, 0, )" + num(chance(0.2f) ? uni(-40, 40) : 0) + R"(], "scale": [)" +
               num(chance(0.15f) ? uni(0.5f, 1.5f) : 1) + ", " + num(chance(0.15f) ? uni(0.5f, 1.5f) : 1) +
               R"(, 1], "rect": {"anchor": [)" + num(uni(0, 1)) + ", " + num(uni(0, 1)) + R"(], "pivot": [)" +
               num(uni(0, 1)) + ", " + num(uni(0, 1)) + R"(], "pos": [)" + num(uni(-150, 150)) + ", " +
               num(uni(-150, 150)) + R"(], "size": [)" + num(uni(5, 400)) + ", " + num(uni(5, 300)) +
               R"(]}, "components": [)" + comps + R"(], "children": [)" + children + "]}";
    }
    std::string screen() {
        int n = 0;
        std::string out = R"({"objects": [)";
        // The orders are 0, 2 and 0, with the third canvas switched off. Once a round switches it
        // on, it ties with the first and the place in the walk has to decide.
        for (int c = 0; c < 3; ++c) {
            std::string kids;
            for (int i = 0; i < 6; ++i) kids += (i ? "," : "") + element(0, n);
            out += (c ? "," : "") + std::string(R"({"name": "Canvas)") + std::to_string(c) +
                   R"(", "rect": {}, "components": [{"type": "Canvas", "sort_order": )" + std::to_string(c == 1 ? 2 : 0) +
                   R"(, "enabled": )" + (c == 2 ? "false" : "true") + R"(}], "children": [)" + kids + "]}";
        }
        return out + "]}";
    }

    void expect_same(const char* when) {
        SCOPED_TRACE(when);
        int hits = 0;
        for (int i = 0; i < 150; ++i) {
            // Reaches 20 pixels past a 1280 by 720 area on each side, so points off the edge are
            // tried too.
            Vec2 p{uni(-20, 1300), uni(-20, 740)};
            auto want = walk_all(h.world(), p);
            ASSERT_EQ(event_system_all(h.world(), p), want) << "at " << p.x << ", " << p.y;
            Object* top = h.world().system<EventSystem>().raycast(p);
            ASSERT_EQ(top, want.empty() ? nullptr : want.front().object);
            hits += want.empty() ? 0 : 1;
        }
        // Two empty lists are equal as well, so at least 16 of the 150 points must hit something
        // for the comparison to count.
        EXPECT_GT(hits, 15) << "the screen is too empty to show anything";
    }

    Harness h;
};

TEST_F(UiRaycast, AgreesWithAWalkOfEverythingAsTheScreenChanges) {
    h.load_text(screen());
    h.step();
    expect_same("as loaded");

    // Collected once. The rounds move and switch objects but destroy none, so the pointers stay
    // valid.
    std::vector<Object*> all;
    std::function<void(Object*)> collect = [&](Object* o) {
        all.push_back(o);
        for (std::size_t i = 0; i < o->child_count(); ++i) collect(o->child(i));
    };
    for (Object* r : h.world().roots()) collect(r);
    // The bound of size - 1 keeps the index in range even if rounding makes the float distribution
    // return its upper limit.
    auto pick = [&] { return all[static_cast<std::size_t>(uni(0, static_cast<float>(all.size() - 1)))]; };
    for (int round = 0; round < 4; ++round) {
        // Between two raycasts, with no frame in between: moves, resizes,
        // switches and the settings that change no position.
        for (int k = 0; k < 12; ++k) {
            Object* o = pick();
            RectTransform* rt = o->rect_transform();
            switch (static_cast<int>(uni(0, 8))) {
                case 0: if (rt) rt->set_anchored_position(rt->anchored_position() + Vec2{uni(-80, 80), uni(-80, 80)}); break;
                case 1: if (rt) rt->set_size_delta({uni(5, 400), uni(5, 300)}); break;
                case 2: o->set_active(!o->active_self()); break;
                case 3: o->set_local_euler_angles({0, 0, uni(-60, 60)}); break;
                case 4:
                    if (auto* g = o->get_component<Graphic>()) g->raycast_target = !g->raycast_target;
                    break;
                case 5:
                    if (auto* g = o->get_component<CanvasGroup>()) g->blocks_raycasts = !g->blocks_raycasts;
                    else if (auto* cv = o->get_component<Canvas>()) cv->sort_order = static_cast<int>(uni(-3, 4));
                    break;
                case 6:
                    // An object with a canvas has that switched rather than its graphic, which is
                    // how the third canvas can come on.
                    if (auto* cv = o->get_component<Canvas>()) cv->set_enabled(!cv->enabled());
                    else if (auto* g = o->get_component<Graphic>()) g->set_enabled(!g->enabled());
                    break;
                default: o->set_parent(pick()); break;
            }
        }
        // Compared before the step, so an answer that is only brought up to date by a frame would
        // show up here.
        expect_same("changed without a frame");
        h.step();
        expect_same("after a frame");
    }
}

}  // namespace
