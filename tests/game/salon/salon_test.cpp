// The salon scenes played as a player plays them: the start coins, browsing
// the categories, putting items on the model, buying with coins (charged
// once), unlocking by a rewarded video (watched or closed early), the unlocks
// kept across scenes and runs, the video-for-coins offers with their own
// not-ready texts, and the outfit reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManager1.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/salon/GlobalVariables.h"
#include "game/salon/NVK.h"
#include "sdk/ads/ad_screen.h"
#include "tests/game/salon/salon_fixture.h"

using ads::AdScreen;
using cookery::testing::SalonTest;

namespace {

class DressUp : public SalonTest {
protected:
    // The 100 coins are the balance before the opening grant, so tests that need an exact sum call
    // set_balance or compare with coins().
    void SetUp() override { open("DressUp", 100); }

    // Sets the balance in memory and then saves it, so that the game and the stored Current_Coins
    // agree before a purchase.
    void set_balance(int coins) {
        NVK_Game_Balance::current_coins = coins;
        NVK_Game_Balance::Instance->Save_Current_Coins();
    }
    std::string sprite_at(const std::string& path) const {
        engine::Object* o = h.find_any(path);
        auto* image = o ? o->get_component<engine::Image>() : nullptr;
        return image ? image->sprite : "(none)";
    }
    // Gives the same shared category the scene works on, so a lock changed here is what the
    // buttons show when the list is next built.
    std::shared_ptr<Category> dresses() const { return engine::DataAssets::get<Category>("Dresses"); }
    void open_category(int k) {
        tap(category(k));
        // The list is rebuilt some time after the press, so the items must not be read at once.
        h.run_seconds(0.5f);
    }
    // Plays the video on top to its end, or closes it early.
    void finish_video(bool watch) {
        ASSERT_TRUE(AdScreen::top()) << "a video is on the screen";
        // Watching to the end does not close the video, so both ways go on to close it below. The
        // frames before and after let the result reach the salon.
        if (watch) AdScreen::watch_to_end();
        h.step(3);
        ASSERT_TRUE(AdScreen::close());
        h.step(3);
    }
};

// The opening grant's coins fly under the pop-ups: a pop-up opened while
// they fly is drawn over every one of them.
TEST_F(DressUp, TheOpeningCoinsFlyUnderAPopUpOpenedWhileTheyFly) {
    tap("Canvas/Tab_MakeUpSalon");
    // The tab is used instead of open(), which would wait until the coins had landed and leave
    // none in flight to look at.
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == "MakeUpSalon"; }, 3));
    tap("Canvas/Rate");
    ASSERT_TRUE(on("Canvas/PopUpRate"));
    h.run_seconds(0.3f);  // the pop-up opens
    auto* fly = h.find("Canvas/Coin_Fly")->get_component<CoinCollectorUI>();
    ASSERT_GT(fly->coins_in_flight(), 0) << "the grant still flies";
    // Commands are drawn in list order, so a later one covers an earlier one. The last coin is
    // therefore compared with the first pop-up panel.
    const engine::DrawList& frame = h.world().system<engine::Renderer>().draw_list();
    int last_coin = -1, first_panel = -1, coins_drawn = 0;
    for (int i = 0; i < static_cast<int>(frame.commands.size()); ++i) {
        const engine::DrawCommand& c = frame.commands[static_cast<std::size_t>(i)];
        // The comma makes both updates depend on the condition: the index of the latest coin and
        // the count of coins.
        if (c.sprite == "coin") last_coin = i, ++coins_drawn;
        if (c.sprite == "popup_panel" && first_panel < 0) first_panel = i;
    }
    ASSERT_GE(first_panel, 0) << "the rating pop-up is drawn";
    // The counter has a coin of its own, so a count of one would not show that a flying coin was
    // drawn.
    EXPECT_GT(coins_drawn, 1) << "the counter's coin and flying ones";
    EXPECT_LT(last_coin, first_panel) << "every coin is drawn before the pop-up";
}

TEST_F(DressUp, OpensOnTheFirstCategoryWithItsLockMarksAndGrantsTenToThirtyCoins) {
    int balance = coins();
    // The stored 100 plus a grant of 10 to 30.
    EXPECT_GE(balance, 110);
    EXPECT_LE(balance, 130);
    EXPECT_EQ(listed(), 6);
    EXPECT_TRUE(on(category(0) + "/Selected"));
    // Item 0 carries no lock mark, item 1 is sold for coins and item 2 is opened by a video; the
    // later tests rely on these three.
    EXPECT_FALSE(on(item(0) + "/LockedCoins") || on(item(0) + "/LockedVideo")) << "item 0 is free";
    EXPECT_TRUE(on(item(1) + "/LockedCoins"));
    EXPECT_EQ(text_at(item(1) + "/LockedCoins/Text"), "40");
    EXPECT_FALSE(on(item(1) + "/LockedVideo"));
    EXPECT_TRUE(on(item(2) + "/LockedVideo"));
    EXPECT_FALSE(on(item(2) + "/LockedCoins"));
}

TEST_F(SalonTest, AnotherStartCategoryIsListedWhileTheMarkStaysOnTheFirstButton) {
    h.load("Loading");
    h.step();
    h.load("DressUp");
    // Set after the load but before any time passes, since the controller reads it when it lists
    // its first category. open() would already have run the scene for 0.6 s.
    h.find("Salon")->get_component<NVK>()->starting_index_working = 3;
    h.run_seconds(0.6f);
    EXPECT_EQ(listed(), static_cast<int>(engine::DataAssets::get<Category>("Shoes")->items.size()));
    EXPECT_TRUE(on(category(0) + "/Selected"));
    EXPECT_FALSE(on(category(3) + "/Selected"));
    tap(item(0));
    h.step();
    // Item 0 of the shoes goes to slot 0, not 3: the slot follows the last category pressed, which
    // still stands at its start value.
    EXPECT_TRUE(on("Canvas/Model/Holder/Slot_0")) << "no category pressed yet: the slot of button 0";
}

TEST_F(DressUp, EachCategoryListsItsOwnItems) {
    const char* names[] = {"Dresses", "Tops", "Skirts", "Shoes", "Hats"};
    // Starts away from category 0, which is already open, so each press has to change the list.
    for (int k : {3, 1, 4, 2, 0}) {
        SCOPED_TRACE(names[k]);
        open_category(k);
        auto c = engine::DataAssets::get<Category>(names[k]);
        EXPECT_EQ(listed(), static_cast<int>(c->items.size()));
        EXPECT_EQ(sprite_at(item(0) + "/Icon"), c->items[0]->icon);
        EXPECT_EQ(sprite_at(item(1) + "/Icon"), c->items[1]->icon);
        for (int other = 0; other < 5; ++other) EXPECT_EQ(on(category(other) + "/Selected"), other == k) << other;
    }
}

TEST_F(DressUp, TwoQuickCategoryPressesEndOnTheLaterOne) {
    tap(category(3));
    // Six frames are far less than the half second a category press is given elsewhere, so the
    // second press comes while the first is still at work.
    h.step(6);
    tap(category(1));
    h.run_seconds(0.6f);
    EXPECT_EQ(sprite_at(item(0) + "/Icon"), engine::DataAssets::get<Category>("Tops")->items[0]->icon);
    EXPECT_TRUE(on(category(1) + "/Selected"));
    EXPECT_FALSE(on(category(3) + "/Selected"));
}

TEST_F(DressUp, AnUnlockedItemGoesOnTheModelInItsCategorysSlotWithABurst) {
    tap(item(0));
    h.step();
    EXPECT_TRUE(on("Canvas/Model/Holder/Slot_0"));
    EXPECT_EQ(sprite_at("Canvas/Model/Holder/Slot_0"), "dress_1");
    EXPECT_TRUE(on(item(0) + "/Selected"));
    EXPECT_TRUE(h.find("Sparkle")) << "the burst where the dress went on";
    ASSERT_TRUE(GlobalVariables::currentOutfit);
    // Compares pointers: the outfit refers to the category's own item and not to a copy with equal
    // fields.
    EXPECT_EQ(GlobalVariables::currentOutfit->categoryData_[0], dresses()->items[0]);
    EXPECT_EQ(GlobalVariables::currentOutfit->type, OutfitType::Dress);

    open_category(3);
    tap(item(0));
    h.step();
    EXPECT_EQ(sprite_at("Canvas/Model/Holder/Slot_3"), "shoes_1");
    // Each category has its own slot here, so putting on shoes leaves the dress in slot 0.
    EXPECT_TRUE(on("Canvas/Model/Holder/Slot_0")) << "the dress stays on";
}

// The three balances sit around the price of 40: exactly 40 buys and leaves 0, 39 is refused and
// stays 39, and 100 leaves 60.
TEST_F(DressUp, BuyingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance;
        bool bought;
        int after;
    } cases[] = {{40, true, 0}, {39, false, 39}, {100, true, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // A purchase in the round before leaves the item unlocked and the list stored, so both are
        // undone to let each round start from the same state.
        dresses()->items[1]->Locked = true;
        engine::Prefs::delete_key("DressesUnlocked");
        open_category(0);  // the buttons show the lock again
        set_balance(c.balance);
        buy(1);
        EXPECT_EQ(text_at(popup("PopUpDialog", "Content/Text")), "Unlock item for 40 coins?");
        h.run_seconds(0.5f);
        EXPECT_EQ(engine::Prefs::get_int("Current_Coins"), c.after);
        EXPECT_EQ(dresses()->items[1]->Locked, !c.bought);
        EXPECT_EQ(on(item(1) + "/LockedCoins"), !c.bought);
        EXPECT_EQ(engine::Prefs::has_key("DressesUnlocked"), c.bought);
        if (c.bought) {
            // Item 0 was free from the start and is written along with the bought item 1, since a
            // save lists all unlocked items.
            EXPECT_EQ(engine::Prefs::get_string("DressesUnlocked"), "0,1,");
        }
        EXPECT_EQ(on(popup("PopUpDialogNoCoins", "")), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(text_at(popup("PopUpDialogNoCoins", "Header/Text")), "Sorry");
            EXPECT_EQ(text_at(popup("PopUpDialogNoCoins", "Content/Text")),
                      "Not enough coins. Watch video ad to get 200 coins?");
            // The refusal is closed so that it does not cover the buttons in the next round.
            tap(popup("PopUpDialogNoCoins", "ButtonNo"));
            h.run_seconds(0.5f);
        }
    }
}

TEST_F(DressUp, ASecondYesDoesNotChargeAgain) {
    set_balance(100);
    tap(item(1));
    tap(popup("PopUpDialog", "ButtonYes"));
    // Uses p.tap, because tap() would wait for the button to stand still, which a closing dialog
    // may not do. A second charge would leave 20 instead of 60.
    p.tap(popup("PopUpDialog", "ButtonYes"));  // again, while the dialog closes
    h.run_seconds(0.5f);
    EXPECT_EQ(engine::Prefs::get_int("Current_Coins"), 60);
    // The unlocked item goes on at the next press, and costs nothing more.
    tap(item(1));
    h.step();
    EXPECT_EQ(sprite_at("Canvas/Model/Holder/Slot_0"), "dress_2");
    EXPECT_EQ(engine::Prefs::get_int("Current_Coins"), 60);
}

TEST_F(DressUp, AVideoUnlocksOnlyWhenWatchedToItsEnd) {
    ASSERT_TRUE(video_ready());
    // The early close comes first, while the item is locked; the other way round the item would
    // already be open and no dialog would ask.
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        tap(item(2));
        EXPECT_EQ(text_at(popup("PopUpDialog", "Header/Text")), "Unlock item?");
        EXPECT_EQ(text_at(popup("PopUpDialog", "Content/Text")), "Watch video to unlock item?");
        tap(popup("PopUpDialog", "ButtonYes"));
        finish_video(watch);
        EXPECT_EQ(dresses()->items[2]->Locked, !watch);
        EXPECT_EQ(on(item(2) + "/LockedVideo"), !watch);
        EXPECT_EQ(engine::Prefs::get_string("DressesUnlocked"), watch ? "0,2," : "");
        EXPECT_FALSE(on("Canvas/Model/Holder/Slot_0")) << "unlocking puts nothing on";
        // Showing a video uses it up, so the next round has to wait for another one.
        ASSERT_TRUE(video_ready()) << "the next video loads";
    }
}

TEST_F(DressUp, UnlocksHoldInTheOtherSalonsAndInTheNextRun) {
    // The same hats are category 4 here and category 1 in the hair salon, so the unlock has to
    // follow the category and not its place on the screen.
    open_category(4);  // hats, which the hair salon lists too
    set_balance(100);
    buy(1);
    h.run_seconds(0.5f);
    ASSERT_EQ(engine::Prefs::get_string("HatsUnlocked"), "0,1,");
    h.load("HairSalon");
    h.run_seconds(0.6f);
    tap(category(1));
    h.run_seconds(0.6f);
    EXPECT_FALSE(on(item(1) + "/LockedCoins")) << "the same hats, in this run";

    // Without this the shared category in memory would still hold the unlock, and the stored list
    // would not be put to the test.
    engine::DataAssets::clear();  // the next run reads the categories anew
    h.load("HairSalon");
    h.run_seconds(0.6f);
    tap(category(1));
    h.run_seconds(0.6f);
    EXPECT_FALSE(on(item(1) + "/LockedCoins")) << "from the stored list";
    // The stored list names items 0 and 1, so item 3 shows that loading does not open the whole
    // category.
    EXPECT_TRUE(on(item(3) + "/LockedCoins"));
}

TEST_F(DressUp, TheResetPutsTheDefaultOutfitBack) {
    ASSERT_TRUE(GlobalVariables::currentOutfit && GlobalVariables::sdefaultOutfit);
    // The two are compared as pointers. If they were the same object, dressing the model would
    // change the outfit the reset goes back to.
    EXPECT_NE(GlobalVariables::currentOutfit, GlobalVariables::sdefaultOutfit) << "dressing works on a copy";
    tap(item(0));
    open_category(4);
    tap(item(0));
    h.step();
    EXPECT_EQ(GlobalVariables::sdefaultOutfit->type, OutfitType::SkirtAndShirt) << "the default is not dressed";
    EXPECT_FALSE(GlobalVariables::sdefaultOutfit->categoryData_[0]);

    tap("Canvas/Reset");
    h.step();
    const Outfit& now = *GlobalVariables::currentOutfit;
    EXPECT_EQ(now.type, OutfitType::SkirtAndShirt);
    // Goes over all entries, so an item left in a category this test never touched would be
    // noticed too.
    for (const auto& chosen : now.categoryData_) EXPECT_FALSE(chosen);
    EXPECT_FALSE(GlobalVariables::chosenHair);
    EXPECT_FALSE(GlobalVariables::stylistOutfit);
    EXPECT_FALSE(on("Canvas/Model/Holder/Slot_0"));
    EXPECT_FALSE(on("Canvas/Model/Holder/Slot_4"));
}

// The reset takes the chosen item off the model and its mark off the list,
// in each salon; a press on the item then puts it on again, marked.
TEST_F(SalonTest, TheResetTakesTheChosenItemsMarkOffWithIt) {
    for (const char* scene : {"DressUp", "MakeUpSalon", "HairSalon"}) {
        SCOPED_TRACE(scene);
        // Each round opens the scene again through the splash, so neither the outfit nor the marks
        // of the salon before carry over.
        open(scene, 100);
        tap(item(0));
        h.step();
        ASSERT_TRUE(on("Canvas/Model/Holder/Slot_0"));
        ASSERT_TRUE(on(item(0) + "/Selected"));

        tap("Canvas/Reset");
        h.step();
        EXPECT_FALSE(on("Canvas/Model/Holder/Slot_0")) << "the model is bare";
        // All listed items are checked, so a mark that moved to another button is caught as well.
        for (int i = 0; i < listed(); ++i) EXPECT_FALSE(on(item(i) + "/Selected")) << "item " << i;

        // The second press shows that the reset cleared the choice itself and not just its
        // picture: the same item goes on and is marked again.
        tap(item(0));
        h.step();
        EXPECT_TRUE(on("Canvas/Model/Holder/Slot_0"));
        EXPECT_TRUE(on(item(0) + "/Selected"));
    }
}

// ---------------------------------------------------------------- the video-for-coins offers

TEST_F(DressUp, TheCoinCounterOffersAVideoAndSaysSoWhenNoneIsReady) {
    // open() does not wait for a video, so this offer can be tried before one has loaded; the test
    // depends on running this part first.
    ASSERT_FALSE(AdsManager::instance->isZentaRewardedVideoAvailable()) << "the ads are still loading";
    tap("Canvas/NVK_Coins_Holderss");
    EXPECT_EQ(text_at(popup("PopUpDialog", "Header/Text")), "Watch video?");
    EXPECT_EQ(text_at(popup("PopUpDialog", "Content/Text")), "Watch video to get 200 coins?");
    tap(popup("PopUpDialog", "ButtonYes"));
    EXPECT_EQ(text_at(popup("PopUpMessage", "Header/Text")), "Video not ready.");
    EXPECT_EQ(text_at(popup("PopUpMessage", "Content/Text")), "Video not ready, please try again later.");
    EXPECT_FALSE(AdsManager1::videoReady) << "this offer asks the ads service, not the adapter";
    tap(popup("PopUpMessage", "ButtonOk"));

    ASSERT_TRUE(video_ready());
    // The balance is read after the opening coins have landed, so the difference below is the
    // video's payment alone.
    int before = coins();
    tap("Canvas/NVK_Coins_Holderss");
    tap(popup("PopUpDialog", "ButtonYes"));
    finish_video(true);
    h.run_seconds(0.5f);
    EXPECT_EQ(coins(), before + 200);
}

TEST_F(DressUp, HiringTheStylistAnswersTheFirstAttemptOfARunWithNotReady) {
    // A video is made ready first, so the refusal that follows cannot come from a missing one.
    ASSERT_TRUE(video_ready());
    int before = coins();
    tap("Canvas/FreeCoins");
    EXPECT_EQ(text_at(popup("PopUpDialogNoCoins", "Header/Text")), "Sorry");
    tap(popup("PopUpDialogNoCoins", "ButtonYes"));
    EXPECT_FALSE(AdScreen::top()) << "no video at the first attempt, though one is loaded";
    EXPECT_EQ(text_at(popup("PopUpMessage", "Header/Text")), "Video not ready.");
    EXPECT_EQ(text_at(popup("PopUpMessage", "Content/Text")), "Video not ready. Please try again later.");
    // The first attempt itself sets the flag, which is why the second attempt below gets its
    // video.
    EXPECT_TRUE(AdsManager1::videoReady);
    tap(popup("PopUpMessage", "ButtonOk"));
    h.run_seconds(0.5f);

    tap("Canvas/FreeCoins");
    tap(popup("PopUpDialogNoCoins", "ButtonYes"));
    finish_video(true);
    h.run_seconds(0.5f);
    EXPECT_EQ(coins(), before + 200) << "the grant is the balance's video coins";
}

// Each of the salon's video-for-coins offers (the coin counter's, Free coins,
// and the one made to a player short of an item's price) pays what its text
// promises once the video is watched.
TEST_F(DressUp, EveryVideoForCoinsOfferPaysWhatItsTextPromises) {
    ASSERT_TRUE(video_ready());
    // The adapter's first answer of a run is "not ready" (Free coins and the
    // short-of-coins offer wait for it).
    tap("Canvas/FreeCoins");
    tap(popup("PopUpDialogNoCoins", "ButtonYes"));
    tap(popup("PopUpMessage", "ButtonOk"));
    h.run_seconds(0.5f);

    struct Offer {
        const char* what;
        std::function<void()> open;
        const char* dialog;
    };
    // The lambdas capture the fixture by reference and run when the loop reaches them, so each
    // offer is opened in the state the one before left behind.
    const Offer offers[] = {
        {"the coin counter", [&] { tap("Canvas/NVK_Coins_Holderss"); }, "PopUpDialog"},
        {"Free coins", [&] { tap("Canvas/FreeCoins"); }, "PopUpDialogNoCoins"},
        {"short of an item's price",
         [&] {
             // 10 coins do not cover the price of 40, so Yes on the purchase leads to the no-coins
             // dialog, which makes the offer.
             set_balance(10);
             buy(1);  // 40 coins
         },
         "PopUpDialogNoCoins"},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.what);
        ASSERT_TRUE(video_ready());
        o.open();
        const std::string text = text_at(popup(o.dialog, "Content/Text"));
        const std::size_t digits = text.find_first_of("0123456789");
        ASSERT_NE(digits, std::string::npos) << text;
        // The sum is read from the text on the screen: stoi stops at the first character that is
        // no digit, so "200 coins?" gives 200.
        const int promised = std::stoi(text.substr(digits));
        EXPECT_EQ(promised, 200) << text;
        // Read after the offer is open, because the last one sets the balance to 10 while opening;
        // it has to end at 210.
        const int before = coins();
        tap(popup(o.dialog, "ButtonYes"));
        finish_video(true);
        h.run_seconds(0.5f);
        EXPECT_EQ(coins(), before + promised) << text;
        h.run_seconds(0.5f);  // the dialogs close
    }
}

TEST_F(SalonTest, TheHairSalonsVideoUnlockWaitsForTheAdaptersFirstAnswer) {
    open("HairSalon", 100);
    ASSERT_TRUE(video_ready());
    // Item 2 is the one unlocked by a video, as its list shows in the check at the end.
    tap(item(2));
    tap(popup("PopUpDialog", "ButtonYes"));
    EXPECT_FALSE(AdScreen::top());
    EXPECT_EQ(text_at(popup("PopUpMessage", "Content/Text")), "Video not ready. Please try again later.");
    tap(popup("PopUpMessage", "ButtonOk"));
    h.run_seconds(0.5f);

    // The refusal left the item locked, so the same press asks again.
    tap(item(2));
    tap(popup("PopUpDialog", "ButtonYes"));
    ASSERT_TRUE(AdScreen::top()) << "the second attempt shows the video";
    // The video is finished by hand, since finish_video belongs to the DressUp fixture and this
    // test runs on SalonTest.
    AdScreen::watch_to_end();
    h.step(3);
    AdScreen::close();
    h.step(3);
    EXPECT_EQ(engine::Prefs::get_string("HairUnlocked"), "0,2,");
}

}  // namespace
