// The lists the world keeps of what is live (the objects and their places,
// the components, those of each kind), and the renderer's drawables and the
// canvas tree's places kept from them, are patched when a subtree comes or
// goes rather than made again. After every kind of change, in any order and
// however many changes come between two reads, they hold what a fresh walk
// of the hierarchy gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Runs one job in its update, for changes made in the middle of a frame.
class Meddler : public Component {
public:
    // Empty means update does nothing. A test fills it before a step, and it runs once during that
    // step's update.
    std::function<void()> job;
    void update() override {
        // The callable moves into the local j, so it stays alive while it runs even if the job
        // assigns a new one. A moved-from std::function has an unspecified state, hence the
        // explicit clearing, done before the call so that a job set from inside is kept for a
        // later update.
        if (auto j = std::move(job)) {
            job = nullptr;
            j();
        }
    }
};

// ------------------------------------------------ fresh, from the hierarchy

void fresh_walk(Object* o, std::vector<Object*>& objects, std::vector<Component*>& components) {
    // An object that is switched off or destroyed ends the walk here, which leaves out everything
    // beneath it as well, whatever the children's own switches say.
    if (!o->active_self() || o->is_destroyed()) return;
    objects.push_back(o);
    // A disabled component is left out, but its object has already been listed and its children
    // are still walked.
    for (Component* c : o->components())
        if (c->enabled()) components.push_back(c);
    // Children come after the object's own components, in sibling order. The lists are compared
    // element by element, so this parent-first order is part of what is checked.
    for (Object* ch : o->children()) fresh_walk(ch, objects, components);
}

struct Fresh {
    std::vector<Object*> objects;
    std::vector<Component*> components;
};

// Roots are walked in the order the world gives them. The result holds plain pointers into the
// hierarchy, so it describes the world only until the next change.
Fresh fresh(const World& w) {
    Fresh f;
    for (Object* r : w.roots()) fresh_walk(r, f.objects, f.components);
    return f;
}

// Filters without reordering, so the result can be compared directly with a list the world keeps
// for one kind.
template <class Is>
std::vector<Component*> only(const std::vector<Component*>& all, Is is) {
    std::vector<Component*> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), is);
    return out;
}

// Used for failure messages only. Objects may share a name, so two lists that print alike can
// still differ; the comparisons themselves are made on pointers.
std::string names(const std::vector<Component*>& list) {
    std::string s;
    for (const Component* c : list) s += c->object()->name() + ":" + c->type_name() + " ";
    return s;
}

// Everything kept, against a fresh walk; `kept` is a canvas tree that
// followed every change, compared with one made now.
void expect_as_fresh(World& w, CanvasTree& kept, const std::string& what) {
    // The expected state is walked from the hierarchy before the kept lists are read. An ASSERT
    // that fails returns from this function alone, so callers look at HasFatalFailure before going
    // on.
    const Fresh f = fresh(w);
    ASSERT_EQ(w.live_objects(), f.objects) << what;
    // Each live object must know its own place in the list, so the third object answers 2. The
    // equality just above makes the two lists the same length and order.
    for (std::size_t i = 0; i < f.objects.size(); ++i) ASSERT_EQ(f.objects[i]->live_index(), i) << what << ": " << f.objects[i]->name();
    ASSERT_EQ(w.live_components(), f.components) << what << "\n got  " << names(w.live_components()) << "\n want " << names(f.components);

    // Pairs the key the world is asked with and the test that picks the same components out of the
    // fresh walk. The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Kind {
        const char* name;
        uint64_t kind;
        bool (*is)(Component*);
    };
    // The drawables must stay first, since the check of the drawing order below takes its filter
    // from kinds[0]. The updatables are told by what their class declares, not by a cast.
    const Kind kinds[] = {
        {"drawables", live_kind<const Drawable>(), [](Component* c) { return c->as<const Drawable>() != nullptr; }},
        {"cameras", live_kind<Camera>(), [](Component* c) { return c->as<Camera>() != nullptr; }},
        {"canvas parts", live_kind<CanvasTreePart>(), [](Component* c) { return c->as<CanvasTreePart>() != nullptr; }},
        {"graphics", live_kind<Graphic>(), [](Component* c) { return c->as<Graphic>() != nullptr; }},
        {"updatables", kUpdatableKind,
         [](Component* c) { return c->component_class().has_update() || c->component_class().has_late_update(); }},
    };
    for (const Kind& k : kinds) {
        const std::vector<Component*> want = only(f.components, k.is);
        ASSERT_EQ(w.live_of_kind(k.kind), want) << what << ": " << k.name << "\n got  " << names(w.live_of_kind(k.kind))
                                                << "\n want " << names(want);
    }

    // The renderer's drawables, sorted stably by space and order.
    std::vector<Component*> want_drawn = only(f.components, kinds[0].is);
    // World space goes before other spaces, then lower orders before higher: world entries with
    // orders 2 and -1 come out as -1, 2. Entries equal in both keep their order from the walk,
    // which is why the sort has to be stable.
    std::stable_sort(want_drawn.begin(), want_drawn.end(), [](Component* a, Component* b) {
        const DrawOrder x = a->as<const Drawable>()->draw_order(), y = b->as<const Drawable>()->draw_order();
        if (x.space != y.space) return x.space == DrawSpace::World;
        return x.order < y.order;
    });
    std::vector<Component*> drawn;
    // The const_cast only makes the element type match want_drawn for the comparison; nothing is
    // changed through it.
    for (const Renderer::Entry& e : Renderer::collect(w)) {
        drawn.push_back(const_cast<Component*>(e.component));
        // The entry carries the drawable beside its component, and it must be what the cast gives
        // now. Both sides become void pointers so that bare addresses are compared.
        ASSERT_EQ(static_cast<const void*>(e.drawable), static_cast<const void*>(e.component->as<const Drawable>())) << what;
    }
    ASSERT_EQ(drawn, want_drawn) << what << ": drawn\n got  " << names(drawn) << "\n want " << names(want_drawn);
    // The first enabled camera in walk order is expected, or null when no camera is live, as when
    // the only camera's object is switched off.
    const Camera* main = nullptr;
    for (Component* c : f.components)
        if (Camera* cam = c->as<Camera>(); cam && !main) main = cam;
    ASSERT_EQ(w.system<Renderer>().main_camera(), main) << what;

    // The kept tree has come through the earlier changes and is brought up to date here, while the
    // other starts empty and has to build everything. Passing a new tree as kept would leave
    // nothing to compare.
    kept.refresh(w);
    CanvasTree made;
    made.refresh(w);
    // Equal sizes come first because the loop indexes both node lists by the same i.
    ASSERT_EQ(kept.nodes().size(), made.nodes().size()) << what;
    for (std::size_t i = 0; i < made.nodes().size(); ++i) {
        const CanvasTree::Node &a = kept.nodes()[i], &b = made.nodes()[i];
        ASSERT_TRUE(a.object == b.object && a.parent == b.parent && a.canvases_begin == b.canvases_begin &&
                    a.canvases_end == b.canvases_end && a.groups_begin == b.groups_begin && a.groups_end == b.groups_end)
            << what << ": node " << i;
    }
    ASSERT_EQ(kept.canvases(), made.canvases()) << what;
    ASSERT_EQ(kept.groups(), made.groups()) << what;
    // Layouts are compared by count only, unlike the canvases and groups above.
    ASSERT_EQ(kept.layouts().size(), made.layouts().size()) << what;
    // This goes over the live objects rather than the nodes, so objects without a RectTransform,
    // such as the rig's camera, are asked about too.
    for (Object* o : f.objects) {
        ASSERT_TRUE(kept.holds(o)) << what << ": " << o->name();
        ASSERT_EQ(kept.node_of(o), made.node_of(o)) << what << ": the node above " << o->name();
    }
}

// ------------------------------------------------------------------ the rig

// A canvas with a panel (a group, images, a text, a nested canvas with a
// button), a column laid out by a group, a world sprite under a camera, and
// a prefab kept under a switched-off holder: an image with a child text, a
// switched-off component and a switched-off child.
struct Rig {
    // The order of creation matters: the tests reach children by index or path, so Icon is the
    // panel's child 0, Label its child 1, and Row0 the column's child 0.
    explicit Rig(World& w) : world(w) {
        Object* cam = w.create_object("Camera");
        cam->add_component<Camera>();
        canvas = w.create_object("Canvas");
        canvas->add_component<RectTransform>();
        canvas->add_component<Canvas>();
        panel = ui("Panel", canvas);
        panel->add_component<CanvasGroup>();
        ui("Icon", panel)->add_component<Image>();
        Object* label = ui("Label", panel);
        label->add_component<Text>()->text = "Hi";
        Object* inner = ui("Inner", panel);
        inner->add_component<Canvas>()->override_sorting = true;
        Object* button = ui("Button", inner);
        button->add_component<Image>();
        button->add_component<Button>();
        column = ui("Column", canvas);
        column->add_component<VerticalLayoutGroup>();
        for (int i = 0; i < 3; ++i) ui("Row" + std::to_string(i), column)->add_component<Image>();
        Object* sprite = w.create_object("Sprite", cam);
        sprite->add_component<SpriteRenderer>()->sorting_order = 2;
        w.create_object("Backdrop")->add_component<SpriteRenderer>()->sorting_order = -1;

        Object* holder = w.create_object("Holder");
        // Switched off before the prefab is built under it, so the prefab itself stays out of the
        // live lists and only its copies come in.
        holder->set_active(false);
        prefab = ui("Coin", holder);
        prefab->add_component<Image>();
        prefab->add_component<Button>()->set_enabled(false);
        ui("Amount", prefab)->add_component<Text>()->text = "5";
        Object* hidden = ui("Hidden", prefab);
        hidden->add_component<Image>();
        hidden->set_active(false);
    }
    // The RectTransform goes on first, before the caller adds a graphic, canvas or layout to the
    // object.
    Object* ui(const std::string& name, Object* parent) {
        Object* o = world.create_object(name, parent);
        o->add_component<RectTransform>()->set_size_delta({40, 20});
        return o;
    }

    // The world must outlive the rig. The pointers below are plain ones and are not updated when
    // an object is destroyed, so the random test uses only canvas and prefab, which it takes care
    // not to destroy.
    World& world;
    Object* canvas;
    Object* panel;
    Object* column;
    Object* prefab;
};

// Every object not destroyed, switched on or not, outside the prefab's holder.
std::vector<Object*> every_object(const World& w) {
    std::vector<Object*> out;
    // Held in a std::function so that the lambda can call itself by name. Switched-off objects are
    // listed too, which lets a later change switch them on again.
    std::function<void(Object*)> add = [&](Object* o) {
        if (o->is_destroyed() || o->name() == "Holder") return;
        out.push_back(o);
        for (Object* c : o->children()) add(c);
    };
    for (Object* r : w.roots()) add(r);
    return out;
}

// ---------------------------------------------------------------- changes

TEST(LiveLists, EachKindOfChangeKeepsTheListsAsAFreshWalk) {
    Harness h;
    World& w = h.world();
    Rig rig(w);
    CanvasTree kept;
    h.step();
    expect_as_fresh(w, kept, "the rig");
    Object* canvas = rig.canvas;
    Object* panel = rig.panel;
    Object* column = rig.column;
    Object* prefab = rig.prefab;

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The entries run in order on one world and build on each other. Destroying the canvas's last
    // child takes the coin made by the first entry; without that coin it would take the column,
    // which later entries still use. Likewise "Empty" has to be made before it is given a rect.
    const std::vector<Change> changes = {
        {"a prefab made under the canvas (its last child)", [&] { w.instantiate(prefab, canvas); }},
        {"a prefab made under the first of several children", [&] { w.instantiate(prefab, panel->child(0)); }},
        {"a prefab made under a nested canvas", [&] { w.instantiate(prefab, panel->find("Inner/Button")); }},
        {"a prefab made as a root", [&] { w.instantiate(prefab); }},
        {"a prefab made under a switched-off object", [&] { w.instantiate(prefab, prefab->parent()); }},
        {"a live subtree cloned", [&] { w.instantiate(panel, column); }},
        {"the first row destroyed", [&] { w.destroy(column->child(0)); }},
        {"the last child of the canvas destroyed", [&] { w.destroy(canvas->child(canvas->child_count() - 1)); }},
        {"the panel switched off", [&] { panel->set_active(false); }},
        {"a child of the switched-off panel switched off and on", [&] {
             // Label flips twice beneath a parent that is already off, so the live lists must come
             // out unchanged.
             panel->child(1)->set_active(false);
             panel->child(1)->set_active(true);
         }},
        {"the panel switched on", [&] { panel->set_active(true); }},
        {"an object made under the column", [&] { w.create_object("Empty", column); }},
        {"a rect added to an empty object", [&] { column->find("Empty")->add_component<RectTransform>(); }},
        {"a canvas group added", [&] { column->add_component<CanvasGroup>(); }},
        {"a camera added", [&] { w.create_object("Second camera")->add_component<Camera>(); }},
        {"a sprite added under the camera", [&] { w.find("Camera")->add_component<SpriteRenderer>(); }},
        {"a text switched off", [&] { panel->find("Label")->get_component<Text>()->set_enabled(false); }},
        {"an image destroyed on its own", [&] { w.destroy(panel->find("Icon")->get_component<Image>()); }},
        {"a row moved to the front", [&] { column->child(1)->set_as_first_sibling(); }},
        {"the column moved under the panel", [&] { column->set_parent(panel); }},
        {"a root kept across loads", [&] { w.dont_destroy_on_load(w.find("Backdrop")); }},
        {"a prefab made, switched off, destroyed", [&] {
             // Three changes with no read in between: the copy comes and goes before the lists are
             // looked at.
             Object* c = w.instantiate(prefab, panel);
             c->set_active(false);
             w.destroy(c);
         }},
        {"a prefab made and its parent destroyed", [&] {
             Object* into = w.instantiate(prefab, canvas);
             w.instantiate(prefab, into);
             w.destroy(into);
         }},
    };
    // Each change is checked twice, right after it is made and again after a step, to catch lists
    // that are right only until a frame has run.
    for (const Change& c : changes) {
        c.make();
        expect_as_fresh(w, kept, c.what);
        if (::testing::Test::HasFatalFailure()) return;
        h.step();
        expect_as_fresh(w, kept, std::string(c.what) + ", a frame later");
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(LiveLists, ChangesInTheMiddleOfAFrameKeepTheListsAsAFreshWalk) {
    Harness h;
    World& w = h.world();
    Rig rig(w);
    CanvasTree kept;
    auto* meddler = rig.canvas->add_component<Meddler>();
    h.step();
    // The jobs share one world, so their order counts: the last one destroys the panel and the
    // column that the first two use.
    const std::vector<std::pair<const char*, std::function<void()>>> jobs = {
        {"a coin made and another destroyed", [&] {
             w.instantiate(rig.prefab, rig.canvas);
             w.destroy(rig.column->child(0));
         }},
        {"the panel off, a prefab in it, the panel on", [&] {
             // The copy is made under a switched-off parent, so it becomes live only together with
             // the panel, in the same update.
             rig.panel->set_active(false);
             w.instantiate(rig.prefab, rig.panel);
             rig.panel->set_active(true);
         }},
        {"the meddler's own object emptied", [&] {
             // The canvas itself stays, and with it the Meddler whose job is running.
             for (Object* c : rig.canvas->children()) w.destroy(c);
         }},
    };
    for (const auto& [what, job] : jobs) {
        meddler->job = job;
        h.step();
        expect_as_fresh(w, kept, what);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Many changes drawn at random, with reads of some lists, all of them or
// none in between.
TEST(LiveLists, ChangesInAnyOrderKeepTheListsAsAFreshWalk) {
    // The seeds are fixed and each gets its own world, so a failure can be repeated from the seed
    // and step in its message.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Harness h;
        World& w = h.world();
        Rig rig(w);
        CanvasTree kept;
        std::mt19937 rng(seed);
        // n must not be zero. The list of objects meets this because the canvas is a root that is
        // not destroyed or moved here.
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        h.step();
        for (int step = 0; step < 300; ++step) {
            // Gathered anew at each step, as the last change may have destroyed objects in the
            // previous list.
            std::vector<Object*> all = every_object(w);
            Object* o = all[pick(all.size())];
            const int what = static_cast<int>(pick(14));
            std::string done = "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": ";
            switch (what) {
            case 0:
            case 1:
                // The limit keeps the hierarchy small. It is tested before the copy is made, so it
                // can be passed a little: from 59 objects, a prefab of three leads to 62. One time
                // in eight the copy becomes a root, though the message still names o. The comma
                // keeps the message under the same if.
                if (all.size() < 60) w.instantiate(rig.prefab, pick(8) == 0 ? nullptr : o), done += "prefab under " + o->name();
                break;
            case 2:
                if (all.size() < 60 && o != rig.canvas) w.instantiate(o, o->parent()), done += "clone of " + o->name();
                break;
            case 3:
            case 4:
                if (o->name() != "Camera" && o != rig.canvas) w.destroy(o), done += "destroy " + o->name();
                break;
            case 5:
            case 6:
                if (o != rig.canvas) o->set_active(!o->active_self()), done += "switch " + o->name();
                break;
            case 7: {
                // The new parent may be o itself or lie beneath it. The check does not depend on
                // how such a move turns out, since it compares with the hierarchy as it then
                // stands.
                Object* to = all[pick(all.size())];
                if (o != rig.canvas && o->name() != "Camera") o->set_parent(pick(4) == 0 ? nullptr : to), done += "move " + o->name();
                break;
            }
            case 8:
                // The index runs from 0 to 3 and may lie beyond the number of siblings.
                o->set_sibling_index(static_cast<int>(pick(4))), done += "reorder " + o->name();
                break;
            case 9:
                switch (pick(5)) {
                case 0: o->add_component<Image>(); break;
                // Orders run from -2 to 2, few enough that ties are common and the stable part of
                // the sort gets used.
                case 1: o->add_component<SpriteRenderer>()->sorting_order = static_cast<int>(pick(5)) - 2; break;
                case 2: o->add_component<CanvasGroup>(); break;
                case 3: o->add_component<Canvas>(); break;
                default: o->add_component<Button>(); break;
                }
                done += "a component on " + o->name();
                break;
            case 10:
                // An empty list is skipped, since pick(0) would divide by zero.
                if (auto cs = o->components(); !cs.empty()) {
                    Component* c = cs[pick(cs.size())];
                    // Rects and cameras are left as they are; the break leaves the outer switch,
                    // so this step makes no change.
                    if (c->as<RectTransform>() || c->as<Camera>()) break;
                    if (pick(2)) c->set_enabled(!c->enabled()), done += "switch a component of " + o->name();
                    else w.destroy(c), done += "destroy a component of " + o->name();
                }
                break;
            case 11:
                w.create_object("Made", pick(3) == 0 ? nullptr : o), done += "object under " + o->name();
                break;
            default:
                h.step(), done += "a frame";
                break;
            }
            // A quarter of the steps on average check everything, two quarters read just one list,
            // and the rest read nothing, so lists fall behind by different numbers of changes
            // before the next full check.
            switch (pick(4)) {
            case 0: expect_as_fresh(w, kept, done); break;
            case 1: (void)w.live_objects(); break;
            case 2: (void)Renderer::collect(w); break;
            default: break;  // the next change comes on top
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The last step may have gone unchecked, so the final state is compared once more.
        expect_as_fresh(w, kept, "seed " + std::to_string(seed) + " at the end");
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
