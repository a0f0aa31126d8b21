/*
 * Drives the salon scenes for the tests through object paths and simulated taps. open stores the
 * balance and the consent answers, loads the splash and then the scene, and waits for the coins to
 * land; the order matters, since the splash has to find the stored values. The path builders turn
 * a category, item or pop-up into the path that tap, on and text_at look up. The waits run the
 * game through the harness until a condition holds or a time limit passes.
 */
#include "tests/game/salon/salon_fixture.h"

#include <optional>

#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/framework/coins/CoinCollectorUI.h"

namespace cookery::testing {

namespace {
// Common start of the category and item paths, so a change in the scene's layout is made once.
const std::string kLists = "Canvas/MakeUpSalon/ScrollHolder/";
}

void SalonTest::open(const std::string& scene, int coins) {
    engine::Prefs::set_int("Current_Coins", coins);
    engine::Prefs::set_int("sdk.consent.status", 3);
    engine::Prefs::set_int("sdk.consent.choice", 1);
    h.load("Loading");
    h.step();
    h.load(scene);
    // A fatal failure inside a called function does not end this one, so it has to be asked for
    // before going on.
    if (::testing::Test::HasFatalFailure()) return;
    h.run_seconds(0.6f);
    // The parameter coins hides the method of the same name, hence this->. The call is made for
    // its wait; the balance it returns is dropped.
    this->coins();
}

::testing::AssertionResult SalonTest::video_ready(float timeout_seconds) {
    bool ready = h.run_until(
        [] {
            // The service may not exist yet during the first frames, so a null instance counts as
            // not ready.
            AdsManager* ads = AdsManager::instance.get();
            return ads && ads->isZentaRewardedVideoAvailable();
        },
        timeout_seconds);
    return ready ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no rewarded video came";
}

int SalonTest::coins(float timeout_seconds) {
    // The result of the wait is not used: after the time limit the stored balance is returned as
    // it stands.
    h.run_until(
        [this] {
            for (auto* c : h.world().find_objects_of_type<CoinCollectorUI>())
                if (c->coins_in_flight() > 0) return false;
            return true;
        },
        timeout_seconds);
    return engine::Prefs::get_int("Current_Coins");
}

std::string SalonTest::category(int k) {
    return kLists + "CategoryScrollView/Viewport/Content/Category_" + std::to_string(k);
}
std::string SalonTest::item(int i) { return list() + "/Item_" + std::to_string(i); }
std::string SalonTest::list() { return kLists + "SelectionScrollView/Viewport/Content"; }
std::string SalonTest::popup(const std::string& popup, const std::string& part) {
    // The rating pop-up sits directly under the canvas and the others under PopUps. For example,
    // "PopUpDialog" with "ButtonYes" gives
    // "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes"; an empty part gives the pop-up
    // itself.
    std::string at = popup == "PopUpRate" ? "Canvas/PopUpRate" : "Canvas/PopUps/" + popup;
    return part.empty() ? at : at + "/AnimationHolder/Body/" + part;
}

std::string SalonTest::text_at(const std::string& path) const {
    engine::Object* o = h.find_any(path);
    engine::Text* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
}

bool SalonTest::on(const std::string& path) const {
    engine::Object* o = h.find_any(path);
    return o && o->active_in_hierarchy();
}

int SalonTest::listed() const {
    engine::Object* content = h.find_any(list());
    int n = 0;
    if (content)
        for (engine::Object* c : content->children()) n += !c->is_destroyed();
    return n;
}

void SalonTest::tap(const std::string& path, float timeout_seconds) {
    // Reachable at the same point in two frames running: it has stopped moving.
    engine::ScriptedPlayer probe(h.world(), [](int) { return true; });
    std::optional<engine::Vec2> last;
    bool reachable = h.run_until(
        [&] {
            engine::Vec2 at;
            bool now = probe.reachable(path, &at);
            bool still = now && last && last->x == at.x && last->y == at.y;
            // Cleared when the object cannot be reached, so two equal points with a gap between
            // them do not count as standing still.
            last = now ? std::optional<engine::Vec2>(at) : std::nullopt;
            return still;
        },
        timeout_seconds);
    ASSERT_TRUE(reachable) << path << " cannot be tapped";
    p.tap(path);
}

void SalonTest::buy(int i, const std::string& dialog) {
    tap(item(i));
    tap(popup(dialog, "ButtonYes"));
}

}  // namespace cookery::testing
