// The stored unlock list of a category: what it names, what a save writes
// and what a load reads back; a broken category file names the item and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "game/salon/Category.h"
#include "tests/support/harness.h"

namespace {

// Builds a category with one item per flag and registers it under the name. The name reaches the
// category through put alone, and it is what the stored key starts with: "Fixture" saves to
// "FixtureUnlocked".
std::shared_ptr<Category> category(const std::string& name, std::vector<bool> locked) {
    auto c = std::make_shared<Category>();
    for (bool l : locked) {
        auto item = std::make_shared<DressUpItem>();
        item->Locked = l;
        c->items.push_back(item);
    }
    engine::DataAssets::put(name, c);
    return c;
}

// Copies the lock flags in item order, so a whole category can be compared with one list.
std::vector<bool> locks(const Category& c) {
    std::vector<bool> out;
    for (auto& i : c.items) out.push_back(i->Locked);
    return out;
}

TEST(UnlockList, NamesEveryRunOfDigitsThatFitsAnInt) {
    // Anything that is not a digit just separates runs, so "-4" names 4. A run too large for an
    // int is dropped whole and reading goes on: "2147483648,1," gives 1 alone. The literal "\x01"
    // "7" is split because the hex escape would otherwise take the 7 as one more digit.
    struct Case {
        std::string text;
        std::vector<int> indices;
    } cases[] = {
        {"0,2,5,", {0, 2, 5}},
        {"", {}},
        {"3", {3}},
        {" 1;x2,,-4 ", {1, 2, 4}},
        {"junk\xff\x01" "7", {7}},
        {"2147483647,", {2147483647}},
        {"2147483648,1,", {1}},
        {"99999999999999999999999999999999999999999,2,", {2}},
        {std::string(5000, '9') + ",0", {0}},
        {"007,", {7}},
    };
    // The text is cut to 60 characters to keep the failure message of the 5000-digit case
    // readable.
    for (const Case& c : cases) EXPECT_EQ(Category::indices_in(c.text), c.indices) << c.text.substr(0, 60);
}

TEST(UnlockList, ASaveWritesTheUnlockedItemsAndALoadReadsThemBack) {
    cookery::testing::Harness h;
    // Items 0 and 3 are unlocked, and their indices are written in order, each followed by a
    // comma: "0,3,".
    auto saved = category("Fixture", {false, true, true, false});
    saved->SaveUnlocked();
    EXPECT_EQ(engine::Prefs::get_string("FixtureUnlocked"), "0,3,");

    // The starting locks differ from the saved ones on purpose. The list "0,3," opens items 0 and
    // 3, item 1 stays locked, and item 2 stays unlocked though the list does not name it: a load
    // never locks.
    auto loaded = category("Fixture", {true, true, false, true});
    loaded->LoadUnlocked();
    EXPECT_EQ(locks(*loaded), (std::vector<bool>{false, true, false, false})) << "item 2 stays as it was";

    // With nothing unlocked the key is still written, with an empty list.
    auto all_locked = category("Locked", {true, true});
    all_locked->SaveUnlocked();
    EXPECT_TRUE(engine::Prefs::has_key("LockedUnlocked"));
    EXPECT_EQ(engine::Prefs::get_string("LockedUnlocked"), "");
}

TEST(UnlockList, ALoadKeepsWhatTheListDoesNotName) {
    cookery::testing::Harness h;
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no key
        std::vector<bool> after;
    } cases[] = {
        {"never saved", nullptr, {true, false, true, true, true}},
        {"beyond the list", "7,", {true, false, true, true, true}},
        {"junk around digits", "x4;;2abc", {true, false, false, true, false}},
        {"an overlong run, then an item", "123456789012345678901234567890,3,", {true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        // The key is removed in each round, so the list of the case before cannot leak in and the
        // nullptr case really has no key.
        engine::Prefs::delete_key("FiveUnlocked");
        if (c.stored) engine::Prefs::set_string("FiveUnlocked", c.stored);
        // Item 1 starts unlocked and no list names it, so it must stay unlocked in all four cases.
        // "x4;;2abc" opens items 4 and 2; index 7 is past the five items and changes nothing.
        auto five = category("Five", {true, false, true, true, true});
        EXPECT_NO_THROW(five->LoadUnlocked()) << c.what;
        EXPECT_EQ(locks(*five), c.after) << c.what;
    }
}

TEST(CategoryFile, ABrokenItemIsNamedByItsPlaceAndField) {
    cookery::testing::Harness h;
    std::filesystem::create_directories(h.temp_dir() + "/scenes/assets");
    h.scenes().set_content_root(h.temp_dir());
    // The expected text is a part of the message, so the icon case can stop after the field and
    // leave the rest of the wording open.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"items": [{}, {"lockType": 5}]})", "items[1]: lockType: expected 0 (Video) or 1 (Coins)"},
        {R"({"items": [{"coins": -3}]})", "items[0]: coins: a price is not negative"},
        {R"({"items": [{"icon": 4}]})", "items[0]: icon: "},
        {R"({"things": []})", "expected {\"items\": [...]}"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own file, Broken0 to Broken3, so the path in a message can be matched
        // to its case.
        std::string name = "Broken" + std::to_string(n++);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before get reads it.
        std::ofstream(h.temp_dir() + "/scenes/assets/" + name + ".json") << c.text;
        try {
            // The read has to throw; reaching the next line means that a broken file was accepted.
            engine::DataAssets::get<Category>(name);
            ADD_FAILURE() << c.text << " was read";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes/assets/" + name + ".json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
