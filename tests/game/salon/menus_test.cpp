// The pop-up manager's scene loads and transitions, the rating pop-up, where
// each salon controller puts an item, and the stylist scene's way back.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager1.h"
#include "game/salon/GlobalVariables.h"
#include "game/salon/MenuManager.h"
#include "game/salon/NVK1.h"
#include "game/salon/Rate.h"
#include "game/salon/StylistManager.h"
#include "tests/game/salon/salon_fixture.h"

using cookery::testing::SalonTest;

namespace {

// ---------------------------------------------------------------- scene loads

class Loads : public SalonTest {
protected:
    void SetUp() override { open("MakeUpSalon"); }
    // Looked up at each call, because the tests load scenes in between and a kept reference could
    // outlive its canvas.
    MenuManager& menu() { return *MenuManager::OnCanvas(); }
    std::string scene() { return h.scenes().active_scene_name(); }
};

TEST_F(Loads, ALoadWithoutAUsableNameLogsAndStays) {
    menu().LoadScene("");
    menu().LoadSceneAsync("NoSuchScene");
    // Two frames give a load that was queued by mistake the time to show.
    h.step(2);
    EXPECT_EQ(scene(), "MakeUpSalon");
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "Can't load scene: Level name to set"));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "Can't load scene: Scene 'NoSuchScene'"));
}

TEST_F(Loads, TransitionLoadsRecordTheSceneLeftAndLoadAfterTheCurtain) {
    // The two loads share the 1.3 s until the new scene but differ in when they record the scene
    // being left, so each case carries its own moment.
    struct Case {
        const char* what;
        void (MenuManager::*load)(std::string);
        float recorded_at;  // seconds after the call
    } cases[] = {{"transition", &MenuManager::LoadSceneWithComingTransition, 1.3f},
                 {"with interstitial", &MenuManager::LoadSceneWithComingTransitionAndInterstitial, 1.0f}};
    // The recording is bracketed by 0.05 s on each side. For the interstitial load lastScene is
    // checked at 0.95 s and 1.05 s, and the last wait of 0.3 s ends at 1.35 s, just after the
    // scene change. For the plain transition the checks fall at 1.25 s and 1.35 s, and the last
    // wait is zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.load("MakeUpSalon");
        // A marker that no scene is called by, so the test sees the moment it is overwritten.
        MenuManager::lastScene = "earlier";
        (menu().*c.load)("HairSalon");
        EXPECT_TRUE(on("Canvas/Transition"));
        h.run_seconds(c.recorded_at - 0.05f);
        EXPECT_EQ(MenuManager::lastScene, "earlier");
        h.run_seconds(0.1f);
        EXPECT_EQ(MenuManager::lastScene, "MakeUpSalon");
        h.run_seconds(1.3f - c.recorded_at);
        EXPECT_EQ(scene(), "HairSalon") << "1.3 s after the call";
    }
    // By now the active scene is HairSalon, so a load that recorded it would change lastScene from
    // the MakeUpSalon left by the loop.
    menu().Next_Scene_Dorwin("DressUp");
    h.step(2);
    EXPECT_EQ(scene(), "DressUp");
    EXPECT_EQ(MenuManager::lastScene, "MakeUpSalon") << "a plain load records nothing";
}

TEST_F(Loads, ATransitionOnTheSceneCoversItAndGoesAgain) {
    h.run_seconds(1);
    ASSERT_FALSE(on("Canvas/Transition")) << "the opening curtain has gone";
    menu().PlayTransitionStayOnScene();
    // The curtain is checked 0.7 s after the call, when it still covers the scene, and again at
    // 1.7 s, when it has to be off.
    h.run_seconds(0.7f);
    EXPECT_TRUE(on("Canvas/Transition"));
    h.run_seconds(1);
    EXPECT_FALSE(on("Canvas/Transition"));
    EXPECT_EQ(scene(), "MakeUpSalon");
}

// ---------------------------------------------------------------- rating

class Rating : public SalonTest {
protected:
    void SetUp() override {
        open("DressUp");
        tap("Canvas/Rate");
        h.run_seconds(0.3f);
    }
    std::string star(int n) { return popup("PopUpRate", "StarsHolder/Star" + std::to_string(n)); }
    // Counts the lit stars by adding the bool that on() returns for each, as 0 or 1.
    int lit() {
        int n = 0;
        for (int s = 1; s <= 5; ++s) n += on(star(s) + "/Star");
        return n;
    }
};

// The second star lights stars 1 and 2. The tap on the fifth goes straight through p.tap without
// waiting for it to stand still, so it comes right after the first; it must neither raise the
// count to 5 nor open a second page.
TEST_F(Rating, TheFirstStarLightsUpToItOpensTheStorePageOnceAndCloses) {
    ASSERT_TRUE(on("Canvas/PopUpRate"));
    tap(star(2));
    p.tap(star(5));
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(engine::Prefs::get_int("alreadyRated"), 1);
    EXPECT_EQ(Rate::alreadyRated, 1);
    ASSERT_EQ(engine::Application::opened_urls().size(), 1u);
    EXPECT_EQ(engine::Application::opened_urls()[0],
              std::string(Rate::kStorePage) + engine::Application::identifier());
    h.run_seconds(1);
    EXPECT_FALSE(on("Canvas/PopUpRate"));
}

TEST_F(Rating, AStarOutsideOneToFiveStoresTheRatingAndClosesNothing) {
    // Called directly, since the stars on the pop-up are numbered from 1 and no tap on them gives
    // 0.
    h.find("Canvas/PopUpRate")->get_component<Rate>()->RateClicked(0);
    h.run_seconds(1);
    EXPECT_EQ(engine::Prefs::get_int("alreadyRated"), 1);
    EXPECT_TRUE(on("Canvas/PopUpRate"));
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(engine::Application::opened_urls().empty());
}

TEST_F(Rating, NoThanksStoresBothAnswersAndCloses) {
    tap(popup("PopUpRate", "NoThanks"));
    h.run_seconds(0.5f);
    EXPECT_EQ(engine::Prefs::get_int("alreadyRated"), 1);
    EXPECT_EQ(engine::Prefs::get_string("RateNoThanks"), "clicked");
    EXPECT_FALSE(on("Canvas/PopUpRate"));
}

TEST_F(Rating, ThePrivacyLinkGoesThroughTheCheckedOpener) {
    // SetUp leaves the rating pop-up open, so it is closed before the link behind it is tapped.
    // The single opened page below also shows that this answer opens none.
    tap(popup("PopUpRate", "NoThanks"));
    h.run_seconds(0.5f);
    tap("Canvas/Privacy");
    ASSERT_EQ(engine::Application::opened_urls().size(), 1u);
    EXPECT_EQ(engine::Application::opened_urls()[0], AdsManager1::Instance()->privacyPolicyLink);
}

// ---------------------------------------------------------------- where an item goes

// A model of 25 slots and one salon controller without categories.
std::string slots_scene(const std::string& controller) {
    // The slots start inactive, so any slot found active afterwards was turned on by the change
    // under test. The controller finds them through spa_holder_1, which names the Holder object.
    std::string text = R"({"objects": [{"name": "Salon", "components": [{"type": ")" + controller +
                       R"(", "spa_holder_1": "Holder"}]}, {"name": "Holder", "children": [)";
    for (int s = 0; s < 25; ++s)
        text += std::string(s ? "," : "") + R"({"name": "Slot_)" + std::to_string(s) +
                R"(", "active": false, "components": [{"type": "Image"}]})";
    return text + "]}]}";
}

// k picks the Change_ method and the outfit entry, m is the item's indexOfMesh, and index_i is the
// controller's own field. Slot and recorded are separate because an item can be taken by the
// outfit without any slot showing it.
struct SlotCase {
    const char* controller;
    int k, m, index_i;
    std::optional<int> slot;  // the slot that shows the item
    bool recorded;            // the outfit takes it
};

class SlotTable : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotTable, AnItemGoesToTheSlotItsCategoryAndMeshIndexGive) {
    const SlotCase& c = GetParam();
    cookery::testing::Harness h;
    h.load_text(slots_scene(c.controller));
    // The outfit starts as skirt and shirt, so a change of type to Dress can come only from the
    // item being recorded.
    GlobalVariables::currentOutfit = std::make_shared<Outfit>(OutfitType::SkirtAndShirt);
    NVK* nvk = h.find("Salon")->get_component<NVK>();
    nvk->index_i = c.index_i;
    auto item = std::make_shared<DressUpItem>();
    item->indexOfMesh = c.m;
    item->material = "dress_3";
    using Change = void (NVK::*)(NVK::Item);
    // Indexed by k, so the entries have to stay in the order of their numbers, 0 to 14.
    const Change changes[] = {&NVK::Change_0,  &NVK::Change_1,  &NVK::Change_2,  &NVK::Change_3,  &NVK::Change_4,
                              &NVK::Change_5,  &NVK::Change_6,  &NVK::Change_7,  &NVK::Change_8,  &NVK::Change_9,
                              &NVK::Change_10, &NVK::Change_11, &NVK::Change_12, &NVK::Change_13, &NVK::Change_14};
    (nvk->*changes[c.k])(item);
    // The lookup is find_any because it also returns inactive objects, and the slots start out
    // that way. An empty value means that no slot was turned on.
    std::optional<int> shown;
    for (int s = 0; s < 25; ++s)
        if (h.find_any("Holder/Slot_" + std::to_string(s))->active_self()) shown = s;
    EXPECT_EQ(shown, c.slot);
    if (shown) {
        auto* image = h.find_any("Holder/Slot_" + std::to_string(*shown))->get_component<engine::Image>();
        EXPECT_EQ(image->sprite, "dress_3");
    }
    // The outfit is checked apart from the slot. For an item that is not recorded, the entry must
    // not hold it and the type must still be SkirtAndShirt.
    EXPECT_EQ(GlobalVariables::currentOutfit->categoryData_[c.k] == item, c.recorded);
    EXPECT_EQ(GlobalVariables::currentOutfit->type, c.recorded ? OutfitType::Dress : OutfitType::SkirtAndShirt);
}

// The values differ so that the source of the slot shows. NVK with k 0, m 0 and index_i 3 gives
// slot 3, so it follows index_i; NVK1 with k 0, m 7 and index_i 2 gives slot 7, so it follows m.
// NVK with k 14 and m 30 has no such slot among the 25, yet the outfit takes the item.
INSTANTIATE_TEST_SUITE_P(
    Controllers, SlotTable,
    ::testing::Values(
        SlotCase{"NVK", 0, 0, 3, 3, true}, SlotCase{"NVK", 2, 13, 0, 13, true}, SlotCase{"NVK", 2, 16, 0, {}, false},
        SlotCase{"NVK", 4, 21, 1, 21, true}, SlotCase{"NVK", 1, 5, 1, {}, false}, SlotCase{"NVK", 6, 1, 0, 1, true},
        SlotCase{"NVK", 6, 10, 0, 10, true}, SlotCase{"NVK", 6, 0, 0, {}, false}, SlotCase{"NVK", 12, 24, 0, 24, true},
        SlotCase{"NVK", 14, 30, 0, {}, true}, SlotCase{"NVK1", 0, 7, 2, 7, true}, SlotCase{"NVK1", 7, 3, 7, 7, true},
        SlotCase{"NVK1", 10, 22, 4, 4, true}, SlotCase{"NVK1", 11, 0, 0, {}, false}),
    [](const ::testing::TestParamInfo<SlotCase>& i) {
        // GoogleTest needs unique names within the suite. This one leaves index_i out, so a new
        // case must differ from the others in controller, k or m.
        return std::string(i.param.controller) + "_k" + std::to_string(i.param.k) + "_m" + std::to_string(i.param.m);
    });

// ---------------------------------------------------------------- the stylist

class Stylist : public SalonTest {
protected:
    std::string label() const { return text_at("Canvas/HireStylist/Text"); }
    // Goes through the scene's own Stylist button, so the salon being left is recorded as it would
    // be in play. The two frames at the end let the new scene set up its label and model.
    void to_stylist() {
        tap("Canvas/Stylist");
        ASSERT_TRUE(h.run_until([&] { return h.scenes().active_scene_name() == "Stylist"; }, 3));
        h.step(2);
    }
    std::string scene() { return h.scenes().active_scene_name(); }
};

TEST_F(Stylist, ComingFromASalonLeadsBackThere) {
    open("MakeUpSalon");
    to_stylist();
    EXPECT_EQ(label(), "Go back to makeup salon");
    tap("Canvas/HireStylist");
    h.step(2);
    EXPECT_EQ(scene(), "MakeUpSalon");
}

// The scene left last is the like-or-dislike one, which is no salon. The label must still name the
// hair salon, so the salon is remembered across that detour.
TEST_F(Stylist, AfterTheLikeItSceneTheWayBackIsTheSalonRemembered) {
    open("HairSalon");
    to_stylist();
    tap("Canvas/Bag");
    ASSERT_TRUE(h.run_until([&] { return scene() == "LikeDislikeFashionStylistChoice"; }, 3));
    h.step(2);
    tap("Canvas/Like");
    ASSERT_TRUE(h.run_until([&] { return scene() == "Stylist"; }, 3));
    h.step(2);
    EXPECT_EQ(label(), "Go back to hair salon");
    tap("Canvas/HireStylist");
    h.step(2);
    EXPECT_EQ(scene(), "HairSalon");
}

TEST_F(Stylist, WithNoSalonKnownTheBackButtonLoadsNothing) {
    // Both scenes are loaded by the harness and not by a salon's button, so the stylist scene is
    // reached without a salon to return to.
    h.load("Loading");
    h.step();
    h.load("Stylist");
    h.run_seconds(0.6f);
    EXPECT_EQ(label(), "Go back to the salon");
    tap("Canvas/HireStylist");
    h.step(3);
    EXPECT_EQ(scene(), "Stylist");
    // The active scene alone would not show a load that is still waiting, so that is checked too.
    EXPECT_FALSE(h.scenes().scene_load_pending());
}

TEST_F(Stylist, TheModelWearsTheOutfitByItsType) {
    open("DressUp");
    to_stylist();
    const std::string at = "Canvas/Model/";
    EXPECT_TRUE(on(at + "SkirtsHolder/Garment_0")) << "the default outfit: skirt and top";
    EXPECT_TRUE(on(at + "ShirtsHolder/Garment_0"));
    EXPECT_FALSE(on(at + "DressesHolder"));
    EXPECT_TRUE(on(at + "ShoesHolder/Garment_0"));
    EXPECT_TRUE(on(at + "HairHolder/Hair_0"));
    ASSERT_TRUE(GlobalVariables::stylistOutfit) << "a stylist outfit was drawn";

    // Once a salon item went on, the outfit is a dress outfit.
    GlobalVariables::currentOutfit->type = OutfitType::Dress;
    auto* stylist = h.find("Stylist")->get_component<StylistManager>();
    // Called again on the live scene, so it has to turn off what the earlier outfit showed as well
    // as turn on the new garment.
    stylist->LoadDressUpChoices();
    EXPECT_TRUE(on(at + "DressesHolder/Garment_0"));
    EXPECT_FALSE(on(at + "SkirtsHolder"));
    EXPECT_FALSE(on(at + "ShirtsHolder"));

    // Pants and shirt after a skirt: the skirt holder keeps its state.
    h.find_any(at + "SkirtsHolder")->set_active(true);
    GlobalVariables::currentOutfit->type = OutfitType::PantsAndShirt;
    // With no chosen hair and the hair object switched off, a call that put on some default hair
    // would show up in the last check.
    GlobalVariables::chosenHair.reset();
    h.find_any(at + "HairHolder/Hair_0")->set_active(false);
    stylist->LoadDressUpChoices();
    EXPECT_TRUE(on(at + "SkirtsHolder"));
    EXPECT_TRUE(on(at + "PantsHolder"));
    EXPECT_TRUE(on(at + "ShirtsHolder/Garment_0"));
    EXPECT_FALSE(on(at + "DressesHolder"));
    EXPECT_FALSE(on(at + "HairHolder/Hair_0")) << "no chosen hair: the holder is left as it was";
}

}  // namespace
