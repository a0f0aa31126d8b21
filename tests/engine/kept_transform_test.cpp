// Kept world matrices: the matrix a drawing pass reads is the one a fresh
// multiplication down the hierarchy gives, to the last bit, after every kind
// of change that moves an object or what it hangs from.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Parent's world times local, made from nothing kept.
Mat4 fresh_world(const Object* o) {
    // The recursion ends at the root, so the product is grouped from the top: ((root * arm) *
    // hand) * finger. Float products change in their last bits when grouped otherwise, and the
    // comparison is by bits, so this grouping has to stay.
    return o->parent() ? fresh_world(o->parent()) * o->local_matrix() : o->local_matrix();
}

// A world scene (Root > Arm > Hand > Finger, Other) and a UI (Canvas >
// Panel > Label, Panel > Stretch) with a few sprites and graphics.
struct Rig {
    // The numbers make the levels tell apart. The arm stands at 100 + 10 = 110, 50 in the world
    // and scales by 1.5, so the hand at 3, 4 lands at 110 + 4.5 = 114.5 and 50 + 6 = 56. The
    // hand's turn of 30 degrees keeps the finger's matrix from being a mere scale and move, which
    // is why several cases undo it first.
    explicit Rig(World& w) {
        root = w.create_object("Root");
        arm = w.create_object("Arm", root);
        hand = w.create_object("Hand", arm);
        finger = w.create_object("Finger", hand);
        other = w.create_object("Other");
        root->set_local_position({100, 50, 0});
        arm->set_local_position({10, 0, 0});
        arm->set_local_scale({1.5f, 1.5f, 1});
        hand->set_local_euler_angles({0, 0, 30});
        hand->set_local_position({3, 4, 0});
        finger->set_local_position({0.3f, 0.7f, 0});
        other->set_local_position({-7, 2, 0});
        for (Object* o : {root, arm, hand, finger, other}) o->add_component<SpriteRenderer>()->sprite = "dot";

        canvas = w.create_object("Canvas");
        canvas->add_component<RectTransform>();
        canvas->add_component<Canvas>()->scale_with_screen_size = true;
        panel = w.create_object("Panel", canvas);
        panel_rect = panel->add_component<RectTransform>();
        panel_rect->set_size_delta({300, 200});
        panel_rect->set_anchored_position({20, -10});
        panel->add_component<Image>();
        label = w.create_object("Label", panel);
        label->add_component<RectTransform>()->set_anchors({1, 1});
        label->add_component<Text>()->text = "Hi";
        stretch = w.create_object("Stretch", panel);
        RectTransform* s = stretch->add_component<RectTransform>();
        // Anchors at two opposite corners tie this rect to the panel's size, so a change of the
        // panel alone has to reach a rect whose own fields nobody wrote.
        s->set_anchor_min({0, 0});
        s->set_anchor_max({1, 1});
        s->set_size_delta({-10, -10});
        stretch->add_component<Image>();
    }
    Object *root, *arm, *hand, *finger, *other;
    Object *canvas, *panel, *label, *stretch;
    RectTransform* panel_rect;
};

// Reads every object's world matrix inside a scope (as the drawing pass
// does), so that each one is kept.
void read_all(const World& w) {
    // The scope has to live until the loop ends. The matrices themselves are dropped: the reads
    // are made for what they leave kept, so that a later change has something stale to correct.
    TransformCacheScope scope;
    for (Object* o : w.live_objects()) (void)o->local_to_world();
}

void expect_kept_matches_fresh(const World& w, const std::string& what) {
    for (Object* o : w.live_objects()) {
        if (const RectTransform* rt = o->rect_transform()) {
            // The expected rect is read before a scope is opened, so it is worked out from the
            // hierarchy. The second read, inside a scope, may be answered from what is kept.
            Rect want = rt->rect(), got;
            {
                TransformCacheScope scope;
                got = rt->rect();
            }
            EXPECT_TRUE(got.x == want.x && got.y == want.y && got.width == want.width && got.height == want.height)
                << what << ": the rect of " << o->path();
        }
        Mat4 want = fresh_world(o);
        Mat4 got;
        {
            TransformCacheScope scope;
            got = o->local_to_world();
        }
        // Bits are compared because == is wrong here both ways: it takes -0 for 0, and it calls a
        // NaN different from itself. The assertion leaves this function at the first differing
        // entry, so one stale matrix gives one message and the objects after it go unchecked in
        // that call.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                ASSERT_EQ(std::bit_cast<uint32_t>(got.m[i][j]), std::bit_cast<uint32_t>(want.m[i][j]))
                    << what << ": " << o->path() << " m[" << i << "][" << j << "] " << got.m[i][j] << " against "
                    << want.m[i][j];
    }
}

TEST(KeptWorldMatrix, FollowsEveryChangeBelowAndAbove) {
    struct Case {
        const char* what;
        // The harness is passed along because some changes need a frame in the middle, or need to
        // create and destroy objects. A change that wants its second half to meet kept matrices
        // calls read_all itself.
        std::function<void(Rig&, Harness&)> change;
    };
    const Case cases[] = {
        {"move the root", [](Rig& r, Harness&) { r.root->set_local_position({-40, 12, 0}); }},
        {"move a middle parent", [](Rig& r, Harness&) { r.arm->set_position({5, 5, 0}); }},
        {"scale a parent", [](Rig& r, Harness&) { r.arm->set_local_scale({0.5f, 2, 1}); }},
        {"turn a parent", [](Rig& r, Harness&) { r.arm->set_local_euler_angles({0, 0, 75}); }},
        {"turn the leaf", [](Rig& r, Harness&) { r.finger->rotate({0, 0, 10}); }},
        {"unturn a parent", [](Rig& r, Harness&) { r.hand->set_local_euler_angles({}); }},
        // Signed zeros: a flip or a zero scale makes -0 entries.
        {"flip a parent", [](Rig& r, Harness&) { r.root->set_local_scale({-1, 1, -1}); }},
        {"flip the leaf",
         [](Rig& r, Harness&) {
             // With the hand unturned, the finger hangs from scales and moves alone. A full
             // product adds terms such as 0 * -2 = -0 to +0, which gives +0. A shorter way that
             // leaves the zero terms out could end with -0, and the bit comparison would show it.
             r.hand->set_local_euler_angles({});
             r.finger->set_local_scale({1, -2, 1});
             r.finger->set_local_position({0, -0.0f, 0});
         }},
        {"scale a parent to nothing", [](Rig& r, Harness&) { r.arm->set_local_scale({0, -0.0f, 1}); }},
        {"scale beyond the floats",
         [](Rig& r, Harness&) {
             // Each scale is finite, but 3e38 * 10 passes the largest float, about 3.4e38, and
             // becomes infinity. A full multiplication then meets infinity * 0, which is NaN, in
             // entries that a scale-and-move shortcut would leave at zero.
             r.hand->set_local_euler_angles({});
             r.arm->set_local_scale({3e38f, 3e38f, 1});
             r.hand->set_local_scale({10, 10, 1});
         }},
        // The short way is taken only where it gives what the long way does.
        {"turn a parent by the least angle", [](Rig& r, Harness&) { r.arm->set_local_euler_angles({0, 0, 1e-30f}); }},
        {"turn a parent back to minus zero", [](Rig& r, Harness&) { r.arm->set_local_euler_angles({-0.0f, 0, -0.0f}); }},
        {"place a parent at infinity",
         [](Rig& r, Harness&) { r.arm->set_local_position({std::numeric_limits<float>::infinity(), 0, 0}); }},
        {"place a parent at no number",
         [](Rig& r, Harness&) { r.arm->set_local_position({1, std::numeric_limits<float>::quiet_NaN(), 0}); }},
        {"scale a leaf to no number",
         [](Rig& r, Harness&) {
             // The NaN sits on the z axis, where a flat scene would not show it. In a full product
             // 0 * NaN is NaN, so it spreads to entries that are otherwise zero, and the kept
             // matrix has to hold the same.
             r.hand->set_local_euler_angles({});
             r.finger->set_local_scale({1, 1, std::numeric_limits<float>::quiet_NaN()});
         }},
        {"finite entries whose sum passes the floats",
         [](Rig& r, Harness&) {
             // Both places are finite on their own, yet 3e38 + 3e38 overflows to infinity. A
             // finiteness test that adds entries together therefore answers differently here from
             // one that looks at them singly.
             r.hand->set_local_euler_angles({});
             r.root->set_local_position({3e38f, 3e38f, 0});
         }},
        // A move of an object whose kept matrix (and its parent's) only
        // scales and moves is taken into the kept matrix at once.
        {"move a plain middle object", [](Rig& r, Harness&) { r.arm->set_local_position({7, 3, 0}); }},
        {"move a plain root to minus zero", [](Rig& r, Harness&) { r.other->set_local_position({-0.0f, -0.0f, 0}); }},
        {"move a plain leaf twice",
         [](Rig& r, Harness& h) {
             // Unturning the hand makes the kept matrices below it stale, so read_all renews them
             // before the moves under test. The two moves then follow with no read between, and
             // the last one has to win outright: the finger ends at 114.5 - 4.5 = 110, 56 + 0.75 =
             // 56.75.
             r.hand->set_local_euler_angles({});
             read_all(h.world());
             r.finger->set_local_position({1, 2, 0});
             r.finger->set_local_position({-3, 0.5f, 0});
         }},
        {"move a plain leaf, then its parent",
         [](Rig& r, Harness& h) {
             // The leaf's move may already be in its kept matrix when the parent moves, and that
             // matrix is then stale again. The hand goes to 110 - 6 = 104, 56, so the finger
             // belongs at 105.5, 59.
             r.hand->set_local_euler_angles({});
             read_all(h.world());
             r.finger->set_local_position({1, 2, 0});
             r.hand->set_local_position({-4, 4, 0});
         }},
        {"move a parent, then its plain leaf",
         [](Rig& r, Harness& h) {
             // The same two moves the other way round. When the leaf moves, its parent's kept
             // matrix is out of date. Built on that one, the leaf would land at 114.5 + 1.5 = 116
             // in x instead of 105.5.
             r.hand->set_local_euler_angles({});
             read_all(h.world());
             r.hand->set_local_position({-4, 4, 0});
             r.finger->set_local_position({1, 2, 0});
         }},
        {"move a plain object, then turn it",
         [](Rig& r, Harness&) {
             // No read comes between the two writes, so a matrix that took the move in at once has
             // to give way to the turn that follows.
             r.arm->set_local_position({7, 3, 0});
             r.arm->set_local_euler_angles({0, 0, 20});
         }},
        {"move a plain object, then scale it",
         [](Rig& r, Harness&) {
             r.arm->set_local_position({7, 3, 0});
             r.arm->set_local_scale({2, 3, 1});
         }},
        {"move a plain object right after a reparent",
         [](Rig& r, Harness&) {
             // The kept matrix of this object was made while it stood at the top, and nothing
             // reads it after the reparent. Taking the move into it would give 5, 5, while under
             // the arm the place is 110 + 7.5 = 117.5, 50 + 7.5 = 57.5.
             r.other->set_parent(r.arm, false);
             r.other->set_local_position({5, 5, 0});
         }},
        {"move a plain object out of the numbers and back",
         [](Rig& r, Harness& h) {
             // The read in between leaves infinity in the kept matrix. A correction by the
             // difference of the two places would not bring it back, as infinity minus infinity is
             // NaN, so the finite place has to be worked out anew.
             r.arm->set_local_position({std::numeric_limits<float>::infinity(), 0, 0});
             read_all(h.world());
             r.arm->set_local_position({2, 2, 0});
         }},
        {"reparent keeping the world place", [](Rig& r, Harness&) { r.hand->set_parent(r.other); }},
        {"reparent keeping the local place", [](Rig& r, Harness&) { r.hand->set_parent(r.other, false); }},
        {"reparent to the top", [](Rig& r, Harness&) { r.finger->set_parent(nullptr, false); }},
        {"move the new parent after a reparent",
         [](Rig& r, Harness& h) {
             // The read leaves matrices made under the new parent. Moving that parent then shows
             // whether a change travels down the new link and not just the old one.
             r.hand->set_parent(r.other, false);
             read_all(h.world());
             r.other->set_local_position({300, 300, 0});
         }},
        {"move a sibling first", [](Rig& r, Harness&) { r.stretch->set_as_first_sibling(); }},
        {"hide and show a parent",
         [](Rig& r, Harness& h) {
             // A frame runs while the arm is hidden, and the root moves before it is shown again.
             // The hidden subtree must learn of that move although it was not drawn in the
             // meantime.
             r.arm->set_active(false);
             h.step();
             r.root->set_local_position({1, 1, 0});
             r.arm->set_active(true);
         }},
        {"destroy a middle object", [](Rig& r, Harness& h) { h.world().destroy(r.hand); }},
        {"move the panel", [](Rig& r, Harness&) { r.panel_rect->set_anchored_position({-50, 30}); }},
        {"change the panel's anchors", [](Rig& r, Harness&) { r.panel_rect->set_anchors({0, 0}); }},
        {"change the panel's pivot", [](Rig& r, Harness&) { r.panel_rect->set_pivot({0, 1}); }},
        {"change the panel's size", [](Rig& r, Harness&) { r.panel_rect->set_size_delta({500, 80}); }},
        {"change the panel's size through its offsets", [](Rig& r, Harness&) { r.panel_rect->set_offset_max({90, 40}); }},
        {"reparent the stretched rect into the label",
         [](Rig& r, Harness&) { r.stretch->set_parent(r.label, false); }},
        {"change the screen (the canvas scale)",
         [](Rig&, Harness& h) {
             // No object is written here. The new size reaches the canvas, and through it the
             // matrices below, when the frame runs.
             Screen::set_size(1920, 1080);
             h.step();
         }},
        {"take the panel's rect away",
         [](Rig& r, Harness& h) {
             h.world().destroy(r.panel_rect);
             h.step();
         }},
        {"take the rect away from an object never shown",
         [](Rig& r, Harness& h) {
             // The object is made inactive before it gets its rect, so the rect comes and goes
             // without the object having been active with it. The frame after the destruction lets
             // the removal finish before the pointer is looked at, and the plain place set last
             // has to count by itself.
             Object* hidden = h.world().create_object("Hidden", r.panel);
             hidden->set_active(false);
             RectTransform* rt = hidden->add_component<RectTransform>();
             rt->set_anchored_position({12, -7});
             h.step();
             h.world().destroy(rt);
             h.step();
             EXPECT_EQ(hidden->rect_transform(), nullptr) << "the object still places itself by a freed rect";
             hidden->set_active(true);
             hidden->set_local_position({3, 4, 0});
         }},
        {"give a plain object a rect", [](Rig& r, Harness&) { r.other->add_component<RectTransform>(); }},
        {"give a rect's parent a rect of its own",
         [](Rig& r, Harness& h) {
             // At first the rect hangs from an object that has no rect. When the parent gains one
             // of 40 by 60, the inner rect and its matrix change although nothing writes to the
             // inner object.
             Object* inner = h.world().create_object("Inner", r.other);
             RectTransform* rt = inner->add_component<RectTransform>();
             rt->set_anchor_min({0, 0});
             rt->set_anchor_max({1, 1});
             inner->add_component<Image>();
             h.step();
             read_all(h.world());
             r.other->add_component<RectTransform>()->set_size_delta({40, 60});
         }},
        {"objects come and go beside the kept ones",
         [](Rig& r, Harness& h) {
             // The clone gets kept matrices of its own before it is destroyed, and another object
             // is created in the same stretch. The panel's new size must still reach the label and
             // the stretched rect that stayed.
             Object* coin = h.world().instantiate(r.label, r.canvas);
             h.step();
             read_all(h.world());
             h.world().destroy(coin);
             h.world().create_object("Beside", r.panel)->add_component<RectTransform>();
             r.panel_rect->set_size_delta({120, 90});
         }},
    };
    for (const Case& c : cases) {
        Harness h;
        Rig rig(h.world());
        h.step();
        // The frame before has read what it draws. This pass adds the objects that show nothing,
        // such as the canvas, so that whatever the change touches has a kept matrix. Without it a
        // missed change could pass unseen, because a matrix not yet kept would simply be made
        // fresh.
        read_all(h.world());
        c.change(rig, h);
        expect_kept_matches_fresh(h.world(), c.what);
        // And the frame's drawing shows the same: every quad where the object stands.
        h.step();
        // The first check sees the change before a frame has run. This one catches matrices that
        // go stale in the frame itself, when layout and drawing have had their turn.
        expect_kept_matches_fresh(h.world(), std::string(c.what) + ", a frame later");
    }
}

TEST(KeptWorldMatrix, FollowsAMoveEveryFrameAsAFreshProductDoes) {
    // As a tween moves a sprite: a move each step, read or not in between,
    // with the parent scaled and moved now and then.
    Harness h;
    Object* parent = h.world().create_object("Parent");
    parent->set_local_scale({2, 0.5f, 1});
    parent->set_local_position({0.1f, 0.7f, 0});
    Object* child = h.world().create_object("Child", parent);
    Object* below = h.world().create_object("Below", child);
    below->set_local_position({0.3f, -0.2f, 0});
    child->add_component<SpriteRenderer>()->sprite = "dot";
    h.step();
    // Over six steps the read and the frame come alone, together and not at all: step 0 reads, 1
    // runs a frame, 3 does neither, 4 does both. The check at the end of each step reads every
    // object too, so the next move always meets kept matrices.
    for (int k = 0; k < 40; ++k) {
        const float f = static_cast<float>(k);
        // The y place falls from 1e6 to 25000 over the 40 steps, so roundings of different sizes
        // come up, and z switches between -0 and +0. The child moves before its parent does: in
        // step 34 the parent is both moved and scaled after the child's new place was written.
        child->set_local_position({f * 0.37f - 3, 1e6f / (f + 1), k % 3 == 0 ? -0.0f : 0.0f});
        if (k % 5 == 4) parent->set_local_position({f, -f * 0.5f, 0});
        if (k % 7 == 6) parent->set_local_scale({1 + f * 0.1f, 0.5f, 1});
        if (k % 2 == 0) read_all(h.world());
        if (k % 3 == 1) h.step();
        expect_kept_matches_fresh(h.world(), "step " + std::to_string(k));
    }
}

TEST(KeptWorldMatrix, FollowsATweensMoveWhileWhatItHangsFromChanges) {
    // A piece on a shelf (or a panel on a canvas) moved by an endless tween,
    // drawn every frame, while something about it or above it changes.
    constexpr float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // An empty change means that the tween alone moves things. The flag chooses what is built: a
    // canvas with a panel when set, otherwise a scaled shelf with sprites.
    struct Case {
        const char* what;
        Vec3 to;
        std::function<void(Harness&, Object* shelf, Object* piece, int frame)> change;
        bool ui = false;
    };
    const Case cases[] = {
        {"the shelf turns and turns back", {50, 20, 0},
         [](Harness&, Object* shelf, Object*, int f) {
             if (f == 10) shelf->set_local_euler_angles({0, 0, 30});
             if (f == 25) shelf->set_local_euler_angles({});
         }},
        {"the shelf flips, shrinks to nothing and grows past the floats", {50, 20, 0},
         [](Harness&, Object* shelf, Object*, int f) {
             // Each scale holds for eight frames, so the tween writes the piece's place several
             // times under it. From frame 24 even the starting x of 3 gives 3e38 * 3, which
             // overflows to infinity, and at frame 32 the kept matrix has to come back to finite
             // numbers.
             if (f == 8) shelf->set_local_scale({-1, 2, 1});
             if (f == 16) shelf->set_local_scale({0, -0.0f, 1});
             if (f == 24) shelf->set_local_scale({3e38f, 1, 1});
             if (f == 32) shelf->set_local_scale({1, 1, 1});
         }},
        {"the shelf's scale is no number for a while", {50, 20, 0},
         [](Harness&, Object* shelf, Object*, int f) {
             if (f == 10) shelf->set_local_scale({nan, 1, 1});
             if (f == 20) shelf->set_local_scale({2, 0.5f, 1});
         }},
        {"the shelf moves by a tween of its own", {50, 20, 0},
         [](Harness&, Object* shelf, Object*, int f) {
             // The shelf's tween lasts 0.45 seconds and the piece's 0.3, so their turning points
             // drift apart and the two moves meet in changing combinations.
             if (f == 3) tween::move_local(shelf, {-40, 9, 0}, 0.45f).loops(-1, tween::LoopType::Yoyo);
         }},
        {"a move towards infinity", {inf, 20, 0}, {}},
        {"a move towards no number", {nan, 20, 0}, {}},
        {"the piece turns and turns back to minus zero", {50, 20, 0},
         [](Harness&, Object*, Object* piece, int f) {
             // The turn is on the moved object itself, so its matrix stops being a plain scale and
             // move for ten frames. Turning back to minus zero is a separate case from zero, since
             // the sine of -0 is -0.
             if (f == 10) piece->set_local_euler_angles({0, 0, 10});
             if (f == 20) piece->set_local_euler_angles({-0.0f, 0, -0.0f});
         }},
        {"a sprite comes to hang below the piece", {50, 20, 0},
         [](Harness& h, Object*, Object* piece, int f) {
             // For five frames nothing hangs below the piece. From then on the tween's moves have
             // to reach the child's matrix as well.
             if (f != 5) return;
             Object* below = h.world().create_object("Below", piece);
             below->set_local_position({0.3f, -0.2f, 0});
             below->add_component<SpriteRenderer>()->sprite = "dot";
         }},
        {"the piece goes to the top and back onto the shelf", {50, 20, 0},
         [](Harness&, Object* shelf, Object* piece, int f) {
             // The first call keeps the world place and the second the local one, while the tween
             // goes on writing the local place across both.
             if (f == 10) piece->set_parent(nullptr);
             if (f == 20) piece->set_parent(shelf, false);
         }},
        {"a panel moved on a canvas", {50, 20, 0}, {}, true},
        {"a panel moved on a canvas whose screen changes", {50, 20, 0},
         [](Harness&, Object*, Object*, int f) {
             if (f == 10) Screen::set_size(1920, 1080);
         },
         true},
    };
    for (const Case& c : cases) {
        Harness h;
        Object* shelf = h.world().create_object("Shelf");
        Object* piece = h.world().create_object("Piece", shelf);
        if (c.ui) {
            shelf->add_component<RectTransform>();
            shelf->add_component<Canvas>()->scale_with_screen_size = true;
            piece->add_component<RectTransform>()->set_size_delta({40, 30});
            piece->add_component<Image>();
        } else {
            shelf->set_local_position({100, 50, 0});
            shelf->set_local_scale({2, 0.5f, 1});
            shelf->add_component<SpriteRenderer>()->sprite = "dot";
            piece->add_component<SpriteRenderer>()->sprite = "dot";
        }
        piece->set_local_position({3, -7, 0});
        h.step();
        tween::move_local(piece, c.to, 0.3f).loops(-1);
        for (int frame = 0; frame < 40; ++frame) {
            // Calling an empty std::function throws, hence the test. The change comes before the
            // frame, so the tween's move in that frame already meets it.
            if (c.change) c.change(h, shelf, piece, frame);
            h.step();
            expect_kept_matches_fresh(h.world(), std::string(c.what) + ", frame " + std::to_string(frame));
        }
    }
}

TEST(KeptWorldMatrix, SpritesAreDrawnWhereTheyStandAfterTheirParentMoves) {
    Harness h;
    Object* parent = h.world().create_object("Parent");
    Object* child = h.world().create_object("Child", parent);
    child->set_local_position({10, 0, 0});
    child->add_component<SpriteRenderer>()->size = {2, 2};
    h.step();
    // The place 50, 20 comes twice, so one frame is drawn with nothing moved, and the last place
    // then checks that the standing frame did not hold the sprite back.
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{50, 20, 0}, Vec3{50, 20, 0}, Vec3{-5, 7, 0}}) {
        parent->set_local_position(at);
        h.step();
        const DrawList& list = h.world().system<Renderer>().draw_list();
        // The parent has no sprite, so the child's quad is the whole list. The assertion also
        // guards the index below.
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& c = list.commands[0];
        // Corners 0 and 2 lie opposite each other, so their middle is the sprite's centre. With
        // the parent at 50 and a sprite 2 wide, that is (59 + 61) / 2 = 60, the child's 10 added
        // to the parent's place.
        EXPECT_FLOAT_EQ((c.corners[0].x + c.corners[2].x) / 2, at.x + 10);
        EXPECT_FLOAT_EQ((c.corners[0].y + c.corners[2].y) / 2, at.y);
    }
}

}  // namespace

namespace {

// A button-like image on a canvas, and what its frame's draw command says.
struct UiRig {
    explicit UiRig(Harness& h) : h(h) {
        Object* canvas = h.world().create_object("Canvas");
        canvas->add_component<RectTransform>();
        canvas->add_component<Canvas>();
        button = h.world().create_object("Button", canvas);
        button->add_component<RectTransform>()->set_size_delta({200, 80});
        button->add_component<Image>();
        h.step();
    }
    // A frame runs first, so a field written just before the call is already in the command. The
    // result refers into the renderer's list and the next call draws again, so read it at once, as
    // the test does, and do not hold on to it.
    const DrawCommand& image_command() {
        h.step();
        const DrawList& list = h.world().system<Renderer>().draw_list();
        for (const DrawCommand& c : list.commands)
            if (c.label == "Button" && c.kind == DrawCommand::Kind::Quad) return c;
        ADD_FAILURE() << "the button's image is not drawn";
        return list.commands.front();
    }
    Harness& h;
    Object* button;
};

TEST(KeptUiDrawState, FollowsTextsAndGroupsAddedChangedAndRemoved) {
    Harness h;
    UiRig ui(h);
    EXPECT_TRUE(ui.image_command().show_label) << "no text yet: the placeholder is named";

    Object* caption = h.world().create_object("Caption", ui.button);
    caption->add_component<RectTransform>();
    Text* text = caption->add_component<Text>();
    // The text is a plain field and its write tells nobody, so the kept draw state of the parent's
    // image has to notice it by the next frame.
    text->text = "Buy";
    EXPECT_FALSE(ui.image_command().show_label) << "a child text added";
    text->text.clear();
    EXPECT_TRUE(ui.image_command().show_label) << "the child's text emptied";
    text->text = "Sell";
    // The text is taken out of sight in three ways: its object is hidden, the component is
    // switched off, and at last it is destroyed. Between the first two it is put back, so each way
    // is seen to act by itself.
    caption->set_active(false);
    EXPECT_TRUE(ui.image_command().show_label) << "the child hidden";
    caption->set_active(true);
    text->set_enabled(false);
    EXPECT_TRUE(ui.image_command().show_label) << "the text switched off";
    text->set_enabled(true);
    EXPECT_FALSE(ui.image_command().show_label);
    h.world().destroy(text);
    EXPECT_TRUE(ui.image_command().show_label) << "the text destroyed";

    EXPECT_FLOAT_EQ(ui.image_command().color.a, 1);
    // The group sits on the button's own object. The image's alpha of 1 is multiplied by the
    // group's, so 0.5 and 0.25 show through unchanged, and after the removal the factor has to go
    // back to 1.
    CanvasGroup* group = ui.button->add_component<CanvasGroup>();
    group->alpha = 0.5f;
    EXPECT_FLOAT_EQ(ui.image_command().color.a, 0.5f) << "a group added";
    group->alpha = 0.25f;
    EXPECT_FLOAT_EQ(ui.image_command().color.a, 0.25f) << "the group's alpha changed";
    h.world().destroy(group);
    EXPECT_FLOAT_EQ(ui.image_command().color.a, 1) << "the group removed";
}

}  // namespace
