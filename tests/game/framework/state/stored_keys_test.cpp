// The declared stored settings: each reaches the store under the very key,
// and as the very kind, that players' stored files hold, and reads its
// default when the key is absent or holds another kind.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/store/prefs.h"
#include "game/framework/state/StoredKeys.h"
#include "tests/game/framework/framework_fixture.h"

using cookery::testing::FrameworkTest;
using engine::Prefs;

namespace {

// Guards the link between the declared keys and the stored files. Each declared key is written
// through its object and read back through Prefs by a literal name, then the other way round, so a
// slip on either side shows up. The families, which build their key from a given part, get a test
// of their own, and the first-run defaults are checked with an empty store.
class StoredKeysTest : public FrameworkTest {};

struct Declared {
    // The variant lets one table hold keys of three value types. It holds pointers, so the tests
    // use the game's own key objects and not copies.
    std::variant<const StoredKey<int>*, const StoredKey<float>*, const StoredKey<std::string>*> key;
    // Spelled out here instead of taken from the key, since a name compared with itself could
    // never differ.
    const char* stored;  // the key in the store
};

// A new fixed key needs a row here to be covered; nothing gathers them automatically. Mode,
// Unlocked and RemoveAds are left to the family test, as they have no single name.
const Declared kDeclared[] = {
    {&StoredKeys::LevelPart1, "LevelPart1"},
    {&StoredKeys::LevelPart2, "LevelPart2"},
    {&StoredKeys::UnlockLevel, "UnlockLevel"},
    {&StoredKeys::UnlockSnowMode, "UnlockSnowMode"},
    {&StoredKeys::Vehicle, "Vehicle"},
    {&StoredKeys::Volume, "Volume"},
    {&StoredKeys::Graphics, "Graphics"},
    {&StoredKeys::SelectedCar, "SelectedCar"},
    {&StoredKeys::GotoMenu, "GotoMenu"},
    {&StoredKeys::Temp_Pref, "Temp_Pref"},
    {&StoredKeys::Current_Coins, "Current_Coins"},
    {&StoredKeys::soundOn, "soundOn"},
    {&StoredKeys::musicOn, "musicOn"},
    {&StoredKeys::soundOnooo, "soundOnooo"},
    {&StoredKeys::musicOnooo, "musicOnooo"},
    {&StoredKeys::Mixer_Flavour, "Mixer_Flavour"},
    {&StoredKeys::Packed_Shape, "Packed_Shape"},
    {&StoredKeys::alreadyRated, "alreadyRated"},
    {&StoredKeys::RateNoThanks, "RateNoThanks"},
    {&StoredKeys::First_Open_Sent, "First_Open_Sent"},
};

TEST_F(StoredKeysTest, EachKeyIsWrittenAndReadUnderItsStoredNameAndKind) {
    for (const Declared& d : kDeclared) {
        SCOPED_TRACE(d.stored);
        // Each row starts from an empty store, so that has() must be false and get() must give the
        // default.
        Prefs::delete_all();
        // The generic lambda is compiled once for each value type, and T then selects the branch
        // whose Prefs calls fit that type.
        std::visit(
            [&](auto* key) {
                using T = std::decay_t<decltype(key->get())>;
                EXPECT_STREQ(key->key(), d.stored) << "players' stored files hold this key";
                EXPECT_FALSE(key->has());
                EXPECT_EQ(key->get(), key->def()) << "absent: the default";
                if constexpr (std::is_same_v<T, int>) {
                    // First set() is checked against the raw store, then get() against a raw
                    // write. The last write in each branch leaves a value of the wrong type for
                    // the checks after it.
                    key->set(7);
                    EXPECT_EQ(Prefs::get_int(d.stored, -1), 7);
                    Prefs::set_int(d.stored, 9);
                    EXPECT_EQ(key->get(), 9);
                    Prefs::set_string(d.stored, "nine");
                } else if constexpr (std::is_same_v<T, float>) {
                    key->set(0.25f);
                    EXPECT_FLOAT_EQ(Prefs::get_float(d.stored, -1), 0.25f);
                    Prefs::set_float(d.stored, 0.5f);
                    EXPECT_FLOAT_EQ(key->get(), 0.5f);
                    Prefs::set_string(d.stored, "half");
                } else {
                    key->set("clicked");
                    EXPECT_EQ(Prefs::get_string(d.stored, "-"), "clicked");
                    Prefs::set_string(d.stored, "again");
                    EXPECT_EQ(key->get(), "again");
                    // For a string key the wrong type is an int; the other two branches use a
                    // string.
                    Prefs::set_int(d.stored, 3);
                }
                // has() only asks whether the key is there, whatever it holds, while get() also
                // minds the type. So has() being true does not mean that get() returns the stored
                // value.
                EXPECT_TRUE(key->has());
                EXPECT_EQ(key->get(), key->def()) << "another kind: the default";
            },
            d.key);
    }
}

// The table test compares with each key's own def(), so it would accept any default. These four
// are pinned to actual values.
TEST_F(StoredKeysTest, DefaultsAreTheGamesFirstRunValues) {
    EXPECT_FLOAT_EQ(StoredKeys::Volume.get(), 1.0f);
    EXPECT_EQ(StoredKeys::Mixer_Flavour.get(), 0);
    EXPECT_EQ(StoredKeys::Current_Coins.get(), 0);
    EXPECT_EQ(StoredKeys::RateNoThanks.get(), "");
}

TEST_F(StoredKeysTest, FamiliesMakeTheirKeysFromTheGivenPart) {
    StoredKeys::Mode.set(3, 2);
    EXPECT_EQ(Prefs::get_int("Mode3", -1), 2);
    EXPECT_TRUE(StoredKeys::Mode.has(3));
    // Members of a family are independent: storing a count for 3 leaves 4 absent, and reading 4
    // gives the default.
    EXPECT_FALSE(StoredKeys::Mode.has(4));
    EXPECT_EQ(StoredKeys::Mode.get(4), 0);
    EXPECT_EQ(StoredKeys::Mode.key(10), "Mode10");

    // Here the given part comes first, "Hair" and then "Unlocked", whereas Mode puts its number at
    // the end. The part may be a literal or a std::string.
    StoredKeys::Unlocked.set("Hair", "0,2,");
    EXPECT_EQ(Prefs::get_string("HairUnlocked"), "0,2,");
    EXPECT_EQ(StoredKeys::Unlocked.get(std::string("Hair")), "0,2,");

    // For this family the given part is the whole key, with nothing added.
    StoredKeys::RemoveAds.set("RemoveADPlayerPrefKey", "true");
    EXPECT_EQ(Prefs::get_string("RemoveADPlayerPrefKey"), "true");
    EXPECT_FALSE(StoredKeys::RemoveAds.has("SomeOtherKey"));
}

}  // namespace
