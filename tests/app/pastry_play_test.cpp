// The pastry line played twice through tests/plays/pastry.play on the real
// scenes, from the splash: the game is watched while it plays, so the final
// scene's pastries (in order), the carried tray and the bites can be checked
// on each pass.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/script.h"
#include "app/script_player.h"
#include "engine/engine.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/PexaButton.h"
#include "tests/support/harness.h"

namespace {

// What the final scene held on one visit, as seen in its last frame.
struct FinalVisit {
    std::vector<std::string> pastries;  // GameManager's collected objects, in order
    std::vector<engine::Vec3> places;
    int trays = 0;   // objects named "shape_tray" anywhere
    int bites = 0;   // copies of "DepthMask" in sight
};

class WatchingHost : public app::ScriptHost {
public:
    explicit WatchingHost(cookery::testing::Harness& h) : h_(h) {}
    engine::World& world() override { return h_.world(); }
    float frame_seconds() const override { return cookery::testing::Harness::kStep; }
    bool screenshot(const std::string&, std::string*) override { return false; }
    bool step() override {
        h_.step();
        engine::World& w = h_.world();
        bool in_final = w.active_scene_name() == "1final_scene";
        if (in_final && !was_in_final_) visits.emplace_back();
        // Until replay is pressed (it switches its button off and clears the table).
        if (in_final && replay_waits()) watch(visits.back());
        was_in_final_ = in_final;
        return true;
    }
    std::vector<FinalVisit> visits;

private:
    bool replay_waits() const {
        engine::Object* replay = h_.world().find("replay");
        auto* b = replay ? replay->get_component<PexaButton>() : nullptr;
        return b && b->enabled();
    }
    void watch(FinalVisit& v) {
        v = FinalVisit{};
        for (const auto& p : GameManager::Instance()->_Objects) {
            v.pastries.push_back(p ? p->name() : "");
            v.places.push_back(p ? p->local_position() : engine::Vec3{});
        }
        for (engine::Object* r : h_.world().roots()) {
            v.trays += r->name() == "shape_tray";
            v.bites += r->name().starts_with("DepthMask") && r->position().x > -19;
        }
    }
    cookery::testing::Harness& h_;
    bool was_in_final_ = false;
};

std::string read(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(PastryPlay, TheLinePlaysToItsEndTwiceAndCarriesNothingOver) {
    cookery::testing::Harness h;
    h.load("Loading");
    WatchingHost host(h);
    app::GamePlayer player(host);
    app::Script to_menu = app::parse_script("expect-scene Main within 7\ntap Canvas/Play\n");
    ASSERT_TRUE(app::run_script(to_menu, player).ok);
    app::Script line = app::parse_script(read(COOKERY_SOURCE_DIR "/tests/plays/pastry.play"));
    ASSERT_TRUE(line.ok()) << app::describe(line.errors);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        app::ScriptResult r = app::run_script(line, player);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
        // The replay left nothing of the line behind.
        EXPECT_EQ(h.world().find("shape_tray"), nullptr);
        EXPECT_EQ(h.world().find("having-fun (1)"), nullptr);
        EXPECT_TRUE(h.world().find_objects_with_tag("decorated_shape").empty());
        GameManager* gm = GameManager::Instance();
        EXPECT_EQ(gm->index_counter, 0);
        EXPECT_EQ(gm->shape_decoratoin_counter, 0);
        EXPECT_EQ(gm->mix_counter, 0);
        EXPECT_EQ(gm->list.size(), 4u);
    }
    ASSERT_EQ(host.visits.size(), 2u);
    const std::vector<std::string> in_order = {"circle_pastry", "star_pastry", "heart_pastry", "flower_pastry"};
    const engine::Vec3 places[] = {{-0.98f, -2.21f, 0}, {0.95f, -2.22f, 0}, {-1.31f, -3.21f, 0}, {1.18f, -3.18f, 0}};
    for (const FinalVisit& v : host.visits) {
        EXPECT_EQ(v.pastries, in_order);
        for (int i = 0; i < 4; ++i) EXPECT_LT(engine::distance(v.places[i], places[i]), 1e-4f) << i;
        EXPECT_EQ(v.trays, 1) << "one carried tray";
        EXPECT_EQ(v.bites, 1) << "the tap on the platter left a bite";
    }
}

}  // namespace
