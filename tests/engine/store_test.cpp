// The stored settings: typed keys, durability, literal keys, damaged files,
// a file locked by another program, a file that cannot be written, kept
// changes, and what the game's thread waits for.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>

#include "engine/store/change_writer.h"
#include "engine/store/kept_changes.h"
#include "tests/support/file_watch.h"
#include "tests/support/harness.h"
#include "tests/support/immutable_folder.h"

using namespace engine;
using cookery::testing::FileWatch;
using cookery::testing::Harness;
using cookery::testing::ImmutableFolder;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened reads
// as an empty string, just like an empty file.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The folder must exist already, and the stream closes on return,
// so a store opened next finds all the bytes.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes follow from the index, so each run damages files in the same way: 7, 138, then 269 %
// 251 = 18. The pattern repeats after 251 bytes.
std::string garbage(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
    return s;
}

// Files in `dir` whose name starts with `prefix`, other than `except`.
std::vector<std::string> files_like(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        auto name = e.path().filename().string();
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for a prefix.
        if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
    }
    // A directory is listed in no fixed order. Sorting makes the result the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Each test gets its own Harness and with it a temporary folder, so stores, side files and damaged
// copies of one test are not seen by another.
class StoreTest : public ::testing::Test {
protected:
    Harness h;
    // The default name is also the file on which the harness opens Prefs, as
    // PrefsWorkOnTheOpenedFileAndCreateItsFolders checks. A test that opens file() therefore adds
    // a second connection to that file.
    std::string file(const std::string& name = "settings.db") const { return h.temp_dir() + "/" + name; }
};

TEST_F(StoreTest, TypedValuesRoundTripAndAbsentKeysGiveTheDefault) {
    SettingsStore s(file());
    ASSERT_FALSE(s.is_in_memory());

    // All values go to one key, so each turn also proves that a set replaces the last value. The
    // default 7 is not among them, so a read that fell back to it would be noticed.
    for (int v : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
        s.set_int("i", v);
        EXPECT_EQ(s.get_int("i", 7), v);
    }
    // Compared exactly, not within a tolerance. A third has no finite binary form, so it would
    // show any rounding through text, and the largest floats show any false range check.
    for (float v : {0.0f, -0.25f, 1.0f / 3.0f, 1e30f, -1e-30f, std::numeric_limits<float>::max(),
                    -std::numeric_limits<float>::max()}) {
        s.set_float("f", v);
        EXPECT_EQ(s.get_float("f", 7.0f), v);
    }
    // The length is given for the text with a zero byte in it, because a string built from the
    // bare literal would end after "a".
    for (std::string v : {std::string(""), std::string("0,3,12,"), std::string("crème brûlée 🍰"),
                          std::string("a\0b", 3), std::string(10000, 'x')}) {
        s.set_string("s", v);
        EXPECT_EQ(s.get_string("s", "dflt"), v);
    }

    EXPECT_EQ(s.get_int("absent"), 0);
    EXPECT_EQ(s.get_int("absent", -5), -5);
    EXPECT_EQ(s.get_float("absent"), 0.0f);
    EXPECT_EQ(s.get_float("absent", 1.0f), 1.0f);
    EXPECT_EQ(s.get_string("absent"), "");
    EXPECT_EQ(s.get_string("absent", "true"), "true");
    // Asking for a key with a default must not store that default.
    EXPECT_FALSE(s.has_key("absent"));
}

// text_of takes no expected kind and converts whatever the key holds, so it has no wrong kind to
// warn about, unlike the typed getters. An absent key gives nullopt instead of a default.
TEST_F(StoreTest, TextOfReadsEveryKindWithoutAWarning) {
    SettingsStore s(file());
    s.set_int("Current_Coins", 135);
    s.set_float("Volume", 0.5f);
    s.set_string("HatsUnlocked", "3,4,");
    EXPECT_EQ(s.text_of("Current_Coins"), "135");
    EXPECT_EQ(s.text_of("Volume"), "0.5");
    EXPECT_EQ(s.text_of("HatsUnlocked"), "3,4,");
    EXPECT_EQ(s.text_of("absent"), std::nullopt);
    EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Warning, ""));
}

// Kinds are not converted into each other: the int 5 read as a float gives the default 2.5 and not
// 5.0, and the text "12" read as an int gives -1 and not 12.
TEST_F(StoreTest, ReadingAKeyAsAnotherKindGivesTheDefaultAndASetReplacesTheKind) {
    SettingsStore s(file());
    s.set_int("n", 5);
    EXPECT_EQ(s.get_float("n", 2.5f), 2.5f);
    EXPECT_EQ(s.get_string("n", "d"), "d");
    s.set_string("t", "12");
    EXPECT_EQ(s.get_int("t", -1), -1);
    EXPECT_EQ(s.get_float("t", -1.0f), -1.0f);
    s.set_float("x", 1.5f);
    EXPECT_EQ(s.get_int("x", 9), 9);
    // The same wrong read a second time. The count of 1 below shows that it is not reported again.
    EXPECT_EQ(s.get_int("x", 9), 9);

    // Each wrong read says so, once per key and kind.
    EXPECT_EQ(Log::count("\"n\" is read as a float but holds an int"), 1);
    EXPECT_EQ(Log::count("\"n\" is read as a string but holds an int"), 1);
    EXPECT_EQ(Log::count("\"t\" is read as an int but holds a string"), 1);
    EXPECT_EQ(Log::count("\"x\" is read as an int but holds a float"), 1);

    // A set of another kind changes the kind along with the value. From here the int read falls
    // back to its default and the string read succeeds.
    s.set_string("n", "now text");
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "\"n\" held an int and now holds a string"));
    EXPECT_EQ(s.get_int("n", -3), -3);
    EXPECT_EQ(s.get_string("n"), "now text");
    EXPECT_TRUE(s.has_key("n"));
    s.set_string("n", "same kind");
    EXPECT_EQ(Log::count("\"n\" held"), 1) << "a set of the same kind is no news";
}

// Damage is judged row by row here: a value that contradicts its kind costs that key alone, which
// then behaves like a wrong read and gives the default.
TEST_F(StoreTest, ARowWhoseValueDoesNotMatchItsKindReadsAsTheDefaultAndSaysSo) {
    {
        SettingsStore s(file());
        s.set_int("made", 1);
    }
    // Plain SQLite writes the rows, since the store's own setters cannot produce such pairs. The
    // store above is closed by now and has left the table they go into.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // The table restricts the text in the kind column but not the type of the value, so these go
    // in: words under int, a number too large for an int, a blob under float and a number under
    // string.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('Current_Coins', 'int', 'lots'), ('Huge', 'int', 9000000000000),"
                           " ('Volume', 'float', x'00'), ('Name', 'string', 12)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SettingsStore s(file());
    EXPECT_EQ(s.get_int("Current_Coins", 7), 7);
    EXPECT_EQ(s.get_int("Huge", 7), 7);
    EXPECT_EQ(s.get_float("Volume", 1.0f), 1.0f);
    EXPECT_EQ(s.get_string("Name", "none"), "none");
    for (const char* line : {"\"Current_Coins\" is read as an int but holds a damaged int",
                             "\"Huge\" is read as an int but holds a damaged int",
                             "\"Volume\" is read as a float but holds a damaged float",
                             "\"Name\" is read as a string but holds a damaged string"})
        EXPECT_TRUE(Log::contains(LogLevel::Warning, line)) << line;
}

TEST_F(StoreTest, AFloatThatIsNotFiniteIsNeitherStoredNorRead) {
    const float inf = std::numeric_limits<float>::infinity();
    {
        SettingsStore s(file());
        for (float v : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
            SCOPED_TRACE(v);
            Log::clear();
            // A good value is stored first, so the refused set has something it could wrongly
            // overwrite or erase.
            s.set_float("Volume", 0.5f);
            s.set_float("Volume", v);
            EXPECT_EQ(s.get_float("Volume", 1.0f), 0.5f) << "the key keeps what it held";
            EXPECT_TRUE(Log::contains(LogLevel::Warning, "\"Volume\" is not set to"));
        }
    }
    // Values another program (or an older game) left in the file.
    struct Stored {
        const char* key;
        // Placed unquoted in the INSERT, so it must be an SQL literal. 9e999 overflows to
        // infinity, and NULL is used for the NaN row because SQLite stores a NaN as NULL.
        const char* sql_value;
        // The middle part of the expected log line. 3.5e38 is an ordinary double but lies past the
        // largest float, about 3.4028e38, so it counts as out of range, while 3e38 fits.
        const char* warning;  // nullptr: it reads as it stands
    } stored[] = {
        {"Huge", "1e308", "a float out of range"},
        {"JustTooBig", "3.5e38", "a float out of range"},
        {"Inf", "9e999", "a float out of range"},
        {"MinusInf", "-9e999", "a float out of range"},
        {"NaN", "NULL", "a float that is not a number"},
        {"Big", "3e38", nullptr},
        {"Whole", "2", nullptr},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    for (auto& c : stored) {
        std::string sql = "INSERT INTO settings VALUES ('" + std::string(c.key) + "', 'float', " + c.sql_value + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
    Log::clear();
    SettingsStore s(file());
    for (auto& c : stored) {
        SCOPED_TRACE(c.key);
        // The default 0.25 equals none of the stored values, so getting it back can only mean that
        // the value was refused.
        float got = s.get_float(c.key, 0.25f);
        if (c.warning) {
            EXPECT_EQ(got, 0.25f);
            std::string line = "\"" + std::string(c.key) + "\" is read as a float but holds " + c.warning;
            EXPECT_TRUE(Log::contains(LogLevel::Warning, line + "; the default is used"));
        } else {
            // The row holding 2 is written as a whole number, and a float key must read it as 2.0
            // without complaint.
            EXPECT_EQ(got, std::stof(c.sql_value));
            EXPECT_FALSE(Log::contains("\"" + std::string(c.key) + "\""));
        }
    }
}

TEST_F(StoreTest, HasDeleteAndDeleteAll) {
    SettingsStore s(file());
    s.set_int("Current_Coins", 40);
    s.set_float("Volume", 0.5f);
    s.set_string("HairUnlocked", "1,");
    for (auto* k : {"Current_Coins", "Volume", "HairUnlocked"}) EXPECT_TRUE(s.has_key(k)) << k;

    EXPECT_TRUE(s.delete_key("Volume"));
    // The second delete finds nothing and answers false, so the result tells whether a key was
    // there.
    EXPECT_FALSE(s.delete_key("Volume"));
    EXPECT_FALSE(s.has_key("Volume"));
    EXPECT_EQ(s.get_float("Volume", 1.0f), 1.0f);
    EXPECT_TRUE(s.has_key("Current_Coins"));

    s.delete_all();
    for (auto* k : {"Current_Coins", "Volume", "HairUnlocked"}) EXPECT_FALSE(s.has_key(k)) << k;
    EXPECT_EQ(s.get_int("Current_Coins"), 0);
    s.set_int("Current_Coins", 3);  // still usable afterwards
    EXPECT_EQ(s.get_int("Current_Coins"), 3);
}

// Runs a list of actions on one store and compares the version before and after each. A caller may
// take an unchanged version to mean unchanged settings.
TEST_F(StoreTest, TheVersionChangesWithEveryChangeAndOnlyThen) {
    SettingsStore s(file());
    auto other = SettingsStore::in_memory();
    EXPECT_NE(s.version(), other->version()) << "two stores";
    s.set_int("Current_Coins", 40);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    // The steps build on each other, so their order matters: the key deleted is the Volume set
    // earlier, and the refused NaN comes between the two. Setting an equal value counts as a
    // change, while a flush does not.
    const Step steps[] = {
        {"a read", [&] { (void)s.get_int("Current_Coins"); }, false},
        {"a read of an absent key", [&] { (void)s.get_string("absent"); }, false},
        {"a look for a key", [&] { (void)s.has_key("Current_Coins"); }, false},
        {"an int set", [&] { s.set_int("Current_Coins", 41); }, true},
        {"the same int set again", [&] { s.set_int("Current_Coins", 41); }, true},
        {"a float set", [&] { s.set_float("Volume", 0.5f); }, true},
        {"a string set", [&] { s.set_string("HairUnlocked", "1,"); }, true},
        {"a refused float", [&] { s.set_float("Volume", NAN); }, false},
        {"a key deleted", [&] { s.delete_key("Volume"); }, true},
        {"every key deleted", [&] { s.delete_all(); }, true},
        {"a flush", [&] { s.flush(); }, false},
        {"a change to another store", [&] { other->set_int("Current_Coins", 1); }, false},
    };
    for (const Step& step : steps) {
        // Read anew for each step, so a step is judged by its own effect and not by those before
        // it.
        const uint64_t before = s.version();
        step.act();
        EXPECT_EQ(s.version() != before, step.changes) << step.what;
    }
    // A store opened later never starts where an earlier one stands.
    const uint64_t last = std::max(s.version(), other->version());
    EXPECT_GT(SettingsStore(file("second.db")).version(), last);
}

TEST_F(StoreTest, ValuesAreDurableWithoutFlush) {
    {
        SettingsStore s(file());
        s.set_int("LevelPart1", 4);
        s.set_float("Volume", 0.75f);
        // Three changes to one key in a row: they must reach the file in this order, or the key
        // ends absent or as "yes" instead of "later".
        s.set_string("RateNoThanks", "yes");
        s.delete_key("RateNoThanks");
        s.set_string("RateNoThanks", "later");

        // Once the store's thread has written them (at once, off the game's
        // thread), another connection sees each write: it is committed.
        ASSERT_TRUE(s.wait_written(std::chrono::seconds(20)));
        SettingsStore other(file());
        EXPECT_EQ(other.get_int("LevelPart1"), 4);
        EXPECT_EQ(other.get_string("RateNoThanks"), "later");
    }
    // Both stores above are closed by now, so this one depends on the file alone.
    SettingsStore again(file());
    EXPECT_FALSE(again.is_in_memory());
    EXPECT_EQ(again.get_int("LevelPart1"), 4);
    EXPECT_EQ(again.get_float("Volume"), 0.75f);
    EXPECT_EQ(again.get_string("RateNoThanks"), "later");
    EXPECT_FALSE(Log::contains(LogLevel::Error, "settings"));
}

TEST_F(StoreTest, WritesSurviveAProcessThatEndsWithoutClosingTheStore) {
    std::string path = file("crash.db");
    // The store is created in the child, after the fork: a fork copies the calling thread alone,
    // so a store made before it would lack its writing thread there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends once the changes are written: no destructor, no close, no flush.
        auto* s = new SettingsStore(path);
        s->set_int("Current_Coins", 77);
        s->set_string("HairUnlocked", "2,5,");
        const bool written = s->wait_written(std::chrono::seconds(20));
        // The exit code carries the result, because assertions failing in the child would not
        // count in the parent. It is 1 when the store fell back to memory or did not finish
        // writing in time.
        _exit(s->is_in_memory() || !written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Separates a child that failed to write from data that was written and then lost, which the
    // checks below look for.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    SettingsStore s(path);
    EXPECT_TRUE(s.damaged_copy().empty());
    EXPECT_EQ(s.get_int("Current_Coins"), 77);
    EXPECT_EQ(s.get_string("HairUnlocked"), "2,5,");
}

TEST_F(StoreTest, KeysAndValuesAreStoredLiterally) {
    // Quotes and statements try the SQL text, % and _ the wildcards, "a" and "A" the case, and ?1
    // the form of a bound parameter. Each must act as a plain name.
    const std::vector<std::string> keys = {
        "'; DROP TABLE settings; --", "a' OR '1'='1", "\"key\"", "%", "_", "a", "A", "?1", "x\\y", "",
        "Robert'); DELETE FROM settings WHERE ('1'='1",
    };
    {
        SettingsStore s(file());
        // The index makes each value unique: "a" holds "a#5" and "A" holds "A#6", so keys taken
        // for one another would show.
        for (size_t i = 0; i < keys.size(); ++i) s.set_string(keys[i], keys[i] + "#" + std::to_string(i));
        // Wildcards and case match nothing but themselves.
        s.delete_key("%");
        // Must delete the row with exactly this name and leave the table, which the other keys
        // read below depend on.
        s.delete_key("'; DROP TABLE settings; --");
    }
    SettingsStore s(file());
    for (size_t i = 0; i < keys.size(); ++i) {
        bool gone = keys[i] == "%" || keys[i] == "'; DROP TABLE settings; --";
        EXPECT_EQ(s.has_key(keys[i]), !gone) << keys[i];
        EXPECT_EQ(s.get_string(keys[i], "<none>"), gone ? "<none>" : keys[i] + "#" + std::to_string(i)) << keys[i];
    }
    EXPECT_FALSE(s.has_key("b"));
    // This key was not stored. Pasted into a query between quotes it would read as key = 'a' OR
    // '1'='2' and find the row of "a", so false shows that it is matched as text.
    EXPECT_FALSE(s.has_key("a' OR '1'='2"));
}

// Makes the file damaged in some way, before the store opens it.
struct Damage {
    const char* name;
    // Gets the path of a file that does not exist yet, in a folder that does, and leaves the
    // damaged file there. The function returns nothing so that it can use fatal assertions.
    void (*make)(const std::string& path);
};

// Runs `sql` outside the store, creating the file if there is none. A fatal assertion leaves this
// function alone, so the test calling it has to look at HasFatalFailure to stop.
void make_sqlite_file(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Three groups: files that are no database, sound databases whose tables are not what the store
// makes, and a store's own file altered afterwards. In the last group the store closes in an inner
// scope first, so that its file is complete before the bytes or the schema change.
const Damage kDamages[] = {
    {"garbage bytes", [](const std::string& p) { write_bytes(p, garbage(5000)); }},
    {"a few bytes", [](const std::string& p) { write_bytes(p, "oops"); }},
    {"text file", [](const std::string& p) { write_bytes(p, "Current_Coins=40\nVolume=1\n"); }},
    {"another schema",
     [](const std::string& p) { make_sqlite_file(p, "CREATE TABLE scores (who TEXT, points INT)"); }},
    {"settings table of another shape",
     [](const std::string& p) { make_sqlite_file(p, "CREATE TABLE settings (name TEXT, data BLOB)"); }},
    {"our table with another rule",
     [](const std::string& p) {
         // One word differs from the store's own table, 'inp' for 'int'. Comparing the column
         // names would not be enough to notice.
         make_sqlite_file(p, "CREATE TABLE settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                             "(kind IN ('inp', 'float', 'string')), value)");
     }},
    {"our table with a trigger beside it",
     [](const std::string& p) {
         {
             SettingsStore s(p);
             s.set_int("Current_Coins", 5);
         }
         // The trigger empties the table after each insert, so a file with the right table and
         // sound rows still cannot serve as a store.
         make_sqlite_file(p, "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END");
     }},
    {"our table beside another",
     [](const std::string& p) {
         {
             SettingsStore s(p);
             s.set_int("Current_Coins", 5);
         }
         make_sqlite_file(p, "CREATE TABLE scores (who TEXT, points INT)");
     }},
    {"an index that disagrees with its table",
     [](const std::string& p) {
         {
             SettingsStore s(p);
             s.set_int("Current_Coins", 5);
         }
         // The key's text in the table (page 2) only; the index (page 3) keeps it.
         std::string bytes = read_bytes(p);
         // The search starts at 4096, where the second page begins, and the check below 8192 makes
         // sure that the match lies in that page and not in the index.
         size_t at = bytes.find("Current_Coins", 4096);
         ASSERT_TRUE(at != std::string::npos && at < 8192);
         // Offset 12 is the last of the 13 letters, so the table now says Current_Coinz while the
         // index still says Current_Coins. Each page is well formed on its own, and the damage
         // shows when the two are compared.
         bytes[at + 12] = 'z';
         write_bytes(p, bytes);
     }},
    {"a file format SQLite can only read",
     [](const std::string& p) {
         {
             SettingsStore s(p);
             s.set_int("Current_Coins", 270);
         }
         // The format's write version: one newer than SQLite writes.
         std::string bytes = read_bytes(p);
         bytes[18] = static_cast<char>(0xf5);
         write_bytes(p, bytes);
     }},
    {"corrupt pages",
     [](const std::string& p) {
         {
             SettingsStore s(p);
             // 400 values of 200 bytes are 80,000 bytes of text, enough to spread over many pages,
             // so the second page is certain to be in use.
             for (int i = 0; i < 400; ++i) s.set_string("key" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = read_bytes(p);
         ASSERT_GT(bytes.size(), 8192u);
         std::string junk = garbage(4096);
         // As many bytes go in as come out, so the file keeps its size. The first page with the
         // header is left whole, so this does not look like a file that is no database.
         bytes.replace(4096, junk.size(), junk);  // the second page and on
         write_bytes(p, bytes);
     }},
};

// Every kind of damage must end alike: the file moved aside unchanged, the new place named in the
// log, and an empty store at the old path that takes changes and opens normally the next time.
TEST_F(StoreTest, DamagedFileIsKeptAsideReportedAndReplacedByAFreshStore) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::string dir = h.temp_dir() + "/" + std::string(d.name);
        std::string path = dir + "/settings.db";
        fs::create_directories(dir);
        d.make(path);
        // Fatal assertions inside the maker end the maker alone. Without this the test would go on
        // with a file that was not made as intended.
        if (::testing::Test::HasFatalFailure()) return;
        const std::string before = read_bytes(path);
        // Drops what the maker's own stores logged, so the error lines checked below come from
        // opening the damaged file.
        Log::clear();

        {
            SettingsStore s(path);
            EXPECT_FALSE(s.is_in_memory());
            EXPECT_TRUE(Log::contains(LogLevel::Error, path));
            ASSERT_FALSE(s.damaged_copy().empty());
            EXPECT_EQ(s.damaged_copy().rfind(path + ".damaged-", 0), 0u) << s.damaged_copy();
            EXPECT_TRUE(Log::contains(LogLevel::Error, s.damaged_copy()));
            // Compared with == inside EXPECT_TRUE, so a failure does not print thousands of binary
            // bytes.
            EXPECT_TRUE(read_bytes(s.damaged_copy()) == before) << "the damaged file is kept byte for byte";

            EXPECT_FALSE(s.has_key("key1"));
            // Some makers stored coins, 5 or 270. Getting the default 11 shows that nothing of the
            // damaged file was carried over.
            EXPECT_EQ(s.get_int("Current_Coins", 11), 11);
            s.set_int("Current_Coins", 12);
        }
        SettingsStore again(path);
        EXPECT_TRUE(again.damaged_copy().empty()) << "the fresh store is sound";
        EXPECT_EQ(again.get_int("Current_Coins"), 12);
    }
}

TEST_F(StoreTest, FilesBesideADamagedStoreMoveAsideWithIt) {
    std::string path = file("side.db");
    write_bytes(path, garbage(2000));
    // Both names are ones SQLite looks for beside a database. Left in place, they would be taken
    // as belonging to the fresh store made at the same path.
    write_bytes(path + "-wal", "stale log");
    write_bytes(path + "-journal", "stale journal");
    std::string kept;
    {
        SettingsStore s(path);
        kept = s.damaged_copy();
        ASSERT_FALSE(kept.empty());
        s.set_int("k", 1);
    }
    // The files beside keep their endings after the new name, so the damaged store and its log or
    // journal still belong together.
    EXPECT_EQ(read_bytes(kept + "-wal"), "stale log");
    EXPECT_EQ(read_bytes(kept + "-journal"), "stale journal");
    EXPECT_FALSE(fs::exists(path + "-journal"));
    SettingsStore again(path);
    EXPECT_TRUE(again.damaged_copy().empty());
    EXPECT_EQ(again.get_int("k"), 1);
}

// A database of another program, left with a file beside it that SQLite
// would fold into it (a write-ahead log) or play back into it (a journal).
struct ForeignStore {
    const char* name;
    // The ending of the file that `make` must leave beside the database. The test checks that this
    // file is there and not empty before it opens the store.
    const char* beside;
    void (*make)(const std::string& path);
};

const ForeignStore kForeignStores[] = {
    {"with a write-ahead log", "-wal",
     [](const std::string& p) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         // Closing the last connection normally folds the log into the database and deletes it.
         // This setting turns that off, and wal_autocheckpoint=0 does the same for the time
         // before, so the rows stay in the log.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                " CREATE TABLE scores (who TEXT, points INT);"
                                " INSERT INTO scores VALUES ('ann', 3), ('bo', 5)",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
    {"with a journal left by a crash", "-journal",
     [](const std::string& p) {
         make_sqlite_file(p, "CREATE TABLE scores (who TEXT, points BLOB)");
         // A child that dies inside a transaction big enough to spill into the file.
         pid_t child = fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // With a cache of two pages, the 50 rows of 4000 bytes each, some 200,000 bytes,
             // cannot wait in memory. SQLite has to write into the database before any commit, and
             // first saves the old pages in the journal.
             sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN", nullptr, nullptr, nullptr);
             for (int i = 0; i < 50; ++i)
                 sqlite3_exec(db, "INSERT INTO scores VALUES ('x', zeroblob(4000))", nullptr, nullptr, nullptr);
             // Ends with the transaction open, without a rollback or close that would remove the
             // journal.
             _exit(0);
         }
         int status = 0;
         // Waiting until the child is gone makes sure that its file locks are gone as well, and
         // that the files no longer change when they are read for comparison.
         ASSERT_EQ(waitpid(child, &status, 0), child);
     }},
};

// Opening such a database in the ordinary way could already change it, because SQLite would take
// in the log or play back the journal. The store must recognise it as foreign before that happens.
TEST_F(StoreTest, AForeignStoreIsSetAsideUnchangedWithTheFileBesideIt) {
    for (const ForeignStore& f : kForeignStores) {
        SCOPED_TRACE(f.name);
        std::string dir = h.temp_dir() + "/" + f.name;
        std::string path = dir + "/settings.db";
        fs::create_directories(dir);
        f.make(path);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_GT(fs::file_size(path + f.beside), 0u) << "the maker leaves the file beside";
        const std::string before = read_bytes(path);
        // Both files are read before the store opens, since afterwards the old names belong to the
        // fresh store.
        const std::string beside = read_bytes(path + f.beside);

        std::string kept;
        {
            SettingsStore s(path);
            EXPECT_FALSE(s.is_in_memory());
            kept = s.damaged_copy();
            ASSERT_FALSE(kept.empty());
            s.set_int("Current_Coins", 4);
        }
        EXPECT_TRUE(read_bytes(kept) == before) << "the foreign store is kept byte for byte";
        EXPECT_TRUE(read_bytes(kept + f.beside) == beside) << "and so is the file beside it";
        SettingsStore again(path);
        EXPECT_TRUE(again.damaged_copy().empty());
        EXPECT_EQ(again.get_int("Current_Coins"), 4);
    }
}

// Another program in the middle of a write: it holds the file's write lock
// until release().
class OtherProgram {
public:
    // The table must exist already, so a store has to have been opened on `path` before. BEGIN
    // IMMEDIATE takes the write lock at once, and the inserted row stays unseen by others until
    // release() commits it.
    explicit OtherProgram(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('Other', 'int', 1)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    ~OtherProgram() {
        release();
        sqlite3_close(db_);
    }
    void release() {
        // Outside a transaction SQLite is in autocommit mode. The test makes a second release() do
        // nothing, so the destructor may call it after a test already has.
        if (!sqlite3_get_autocommit(db_)) {
            EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }

private:
    sqlite3* db_ = nullptr;
};

// Follows changes made under a lock through three stages: readable by the game at once, kept while
// the lock lasts, and written in order when it goes.
TEST_F(StoreTest, ALockedFileKeepsEveryChangeAndWritesItWhenTheLockGoes) {
    using namespace std::chrono_literals;
    std::string path = file("locked.db");
    SettingsStore s(path);
    s.set_int("Current_Coins", 5);
    s.set_float("Volume", 0.5f);
    s.set_string("Drop", "me");
    {
        OtherProgram other(path);
        // The lock holder is this very thread: a set that waited for it
        // would wait in vain and lose its change.
        for (int i = 1; i <= 20; ++i) s.set_int("Current_Coins", 5 + i);
        s.set_string("HairUnlocked", "1,4,");
        EXPECT_TRUE(s.delete_key("Volume"));
        // The file still holds Volume at this point. The answer false comes from the kept delete,
        // so kept changes must be looked at before the file.
        EXPECT_FALSE(s.delete_key("Volume"));
        s.delete_key("Drop");
        s.set_int("LevelPart1", 3);
        EXPECT_GT(s.kept_changes(), 0u);

        // The game reads its own changes meanwhile.
        EXPECT_EQ(s.get_int("Current_Coins"), 25);
        EXPECT_EQ(s.get_string("HairUnlocked"), "1,4,");
        EXPECT_FALSE(s.has_key("Volume"));
        EXPECT_EQ(s.get_float("Volume", 1.0f), 1.0f);
        // wait_written could not succeed while the lock is held. wait_tried waits for an attempt
        // instead, after which the warning must be in the log.
        ASSERT_TRUE(s.wait_tried(20s));
        EXPECT_EQ(Log::count("is locked by another program"), 1) << "said once";
        other.release();
    }
    ASSERT_TRUE(s.wait_written(20s));
    EXPECT_EQ(s.kept_changes(), 0u);
    // Shows that the store is not left in its keeping state: a change made after the lock has gone
    // is written in the ordinary way.
    s.set_int("After", 1);  // written as ever again
    EXPECT_TRUE(s.wait_written(20s));
    EXPECT_TRUE(Log::contains(LogLevel::Info, "kept changes are written"));

    SettingsStore fresh(path);
    EXPECT_EQ(fresh.get_int("Current_Coins"), 25);
    EXPECT_EQ(fresh.get_string("HairUnlocked"), "1,4,");
    EXPECT_FALSE(fresh.has_key("Volume"));
    EXPECT_FALSE(fresh.has_key("Drop"));
    EXPECT_EQ(fresh.get_int("LevelPart1"), 3);
    EXPECT_EQ(fresh.get_int("Other"), 1) << "the other program's write stands too";
    EXPECT_EQ(fresh.get_int("After"), 1);
    EXPECT_FALSE(Log::contains(LogLevel::Error, "settings"));
}

// Keys set together end as each set alone would leave them, with the same
// warnings, in the file at once, or kept together while it is locked.
TEST_F(StoreTest, KeysSetTogetherAreWrittenAsEachSetAloneWouldBe) {
    using namespace std::chrono_literals;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The order matters, because the checks at the end pick values by index: 0 is "n" and 3 is
    // "bad".
    const std::vector<std::string> keys = {"n", "x", "t", "bad", "twice"};
    // The reference for the comparison: one call for each change, in the same order as the lists
    // in `together`.
    auto each_alone = [&](SettingsStore& s) {
        s.set_int("n", 5);
        s.set_float("x", 1.5f);
        s.set_string("t", "text");
        s.set_float("bad", nan);
        s.set_int("twice", 1);
        s.set_string("twice", "2");
        s.set_string("n", "now text");
        s.set_int("x", 7);
    };
    // "twice" appears two times in one list, so the later entry must win and its change of kind
    // must be reported. The second call changes the kinds of "n" and "x", which the first call
    // stored.
    auto together = [&](SettingsStore& s) {
        s.set_all({{"n", 5}, {"x", 1.5f}, {"t", std::string_view("text")}, {"bad", nan}, {"twice", 1},
                   {"twice", std::string_view("2")}});
        s.set_all({{"n", std::string_view("now text")}, {"x", 7}});
    };
    struct Run {
        std::vector<std::optional<std::string>> values;
        std::vector<std::string> warnings;
    };
    // Plays one way of setting on a file of its own and returns what a new store then reads, with
    // the warnings logged. The store closes in the inner scope, so the values come from the file.
    auto run = [&](const std::string& path, const std::function<void(SettingsStore&)>& sets, bool locked) {
        Log::clear();
        Run r;
        {
            SettingsStore s(path);
            std::optional<OtherProgram> other;
            if (locked) other.emplace(path);
            sets(s);
            if (locked) {
                EXPECT_GT(s.kept_changes(), 0u);
                other->release();
                EXPECT_TRUE(s.wait_written(20s));
            }
        }
        // The warning about the lock itself is left out, so the list holds those caused by the
        // sets and the same count fits locked and free files.
        for (const auto& line : Log::entries())
            if (line.level == LogLevel::Warning && line.text.find("locked") == std::string::npos)
                r.warnings.push_back(line.text);
        SettingsStore fresh(path);
        for (const auto& k : keys) r.values.push_back(fresh.text_of(k));
        return r;
    };
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "a locked file" : "a free file");
        const std::string tag = locked ? "locked" : "free";
        Run alone = run(file(tag + "-alone.db"), each_alone, locked);
        Run both = run(file(tag + "-together.db"), together, locked);
        EXPECT_EQ(both.values, alone.values);
        EXPECT_EQ(both.warnings, alone.warnings);
        EXPECT_EQ(both.values[0], std::optional<std::string>("now text"));
        EXPECT_EQ(both.values[3], std::nullopt) << "a float that is not finite is refused";
        // One for the refused NaN and one for each replaced kind: "twice" and "n" from int to
        // string, "x" from float to int.
        EXPECT_EQ(both.warnings.size(), 4u) << "the NaN, and three kinds replaced";
    }
}

// A kept delete-all must hide keys that are still in the locked file, yet not the ones set after
// it.
TEST_F(StoreTest, AKeptDeleteAllHidesEveryKeyUntilWritten) {
    using namespace std::chrono_literals;
    std::string path = file("locked.db");
    SettingsStore s(path);
    s.set_int("Current_Coins", 5);
    {
        OtherProgram other(path);
        s.delete_all();
        EXPECT_FALSE(s.has_key("Current_Coins"));
        // Made after the delete-all, so it must survive it, both when read here and once the two
        // are written in order.
        s.set_int("soundOn", 0);
        EXPECT_EQ(s.get_int("soundOn", 1), 0);
    }
    ASSERT_TRUE(s.wait_written(20s));
    SettingsStore fresh(path);
    EXPECT_FALSE(fresh.has_key("Current_Coins"));
    EXPECT_FALSE(fresh.has_key("Other")) << "the delete-all came after the other program's write";
    EXPECT_EQ(fresh.get_int("soundOn", 1), 0);
}

TEST_F(StoreTest, ClosingALockedStoreWaitsForTheLockThenKeepsWhatIsLeftForTheNextStart) {
    using namespace std::chrono_literals;
    std::string path = file("locked.db");
    const std::string side = path + ".kept";
    {
        // The lock goes while the store closes: all is written.
        auto s = std::make_unique<SettingsStore>(path);
        OtherProgram other(path);
        s->set_int("Current_Coins", 40);
        // This thread is about to block in closing the store, so another one has to let go of the
        // lock.
        std::thread later([&] {
            std::this_thread::sleep_for(200ms);
            other.release();
        });
        s.reset();
        // Joined before `other` and the path go out of scope, since the thread uses `other` by
        // reference.
        later.join();
        EXPECT_EQ(SettingsStore(path).get_int("Current_Coins"), 40);
        EXPECT_FALSE(fs::exists(side));
    }
    {
        // The lock stays: what is left waits beside the file, in order.
        auto s = std::make_unique<SettingsStore>(path);
        // Shortens the wait for a lock that will not go in this part, so the test does not sit
        // through the default time at each close.
        s->close_wait = 100ms;
        OtherProgram other(path);
        s->set_int("LevelPart1", 2);
        s->set_string("HairUnlocked", "3,");
        s->set_float("Volume", 0.25f);
        s->delete_key("Current_Coins");
        // The fifth change, but to a key already set above, so the log speaks of 4 changes and the
        // later value 3 is the one kept.
        s->set_int("LevelPart1", 3);
        s.reset();
        // Only the last change of each key is kept.
        EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " stayed locked by another program; 4 changes are kept in " +
                                                         side + " and written at the next start"));
        EXPECT_TRUE(fs::exists(side));
        // Started again while the other program still holds the lock: the game reads them all the same.
        auto again = std::make_unique<SettingsStore>(path);
        again->close_wait = 100ms;
        // The file itself still lacks this value, because the lock is held. It can only come from
        // the changes kept beside.
        EXPECT_EQ(again->get_int("LevelPart1"), 3);
        EXPECT_FALSE(again->has_key("Current_Coins"));
        // Closes under the same lock a second time without new changes. The four kept ones must
        // outlast this run too, as the next start shows.
        again.reset();
    }
    Log::clear();
    SettingsStore s(path);  // the lock is gone
    EXPECT_EQ(s.get_int("LevelPart1"), 3);
    EXPECT_EQ(s.get_string("HairUnlocked"), "3,");
    EXPECT_EQ(s.get_float("Volume"), 0.25f);
    EXPECT_FALSE(s.has_key("Current_Coins"));
    EXPECT_TRUE(Log::contains(LogLevel::Info, "4 changes kept in " + side + " from an earlier run are written"));
    // The side file must go once its changes are in the database. Left behind, it would be applied
    // again at a later start, over newer values.
    EXPECT_FALSE(fs::exists(side));
    EXPECT_EQ(SettingsStore(path).get_int("LevelPart1"), 3) << "and they are in the file";
}

TEST_F(StoreTest, AFileOfKeptChangesThatCannotBeReadIsSetAside) {
    std::string path = file("kept.db");
    { SettingsStore s(path); }
    write_bytes(path + ".kept", "not a database at all");
    // The store itself is sound here and stays in use. Only the unreadable file beside it is moved
    // away, under its own damaged name.
    SettingsStore s(path);
    EXPECT_FALSE(s.is_in_memory());
    EXPECT_TRUE(Log::contains(LogLevel::Error, path + ".kept holds no kept changes that can be read"));
    ASSERT_EQ(files_like(h.temp_dir(), "kept.db.kept.damaged-").size(), 1u);
    EXPECT_EQ(read_bytes(files_like(h.temp_dir(), "kept.db.kept.damaged-")[0]), "not a database at all");
    s.set_int("k", 1);
    EXPECT_EQ(s.get_int("k"), 1);
}

TEST_F(StoreTest, DamagedFilesAreNeverOverwrittenByEachOther) {
    std::string path = file("again.db");
    std::vector<std::string> kept;
    // Each round breaks the same path again, right after the last, so the three copies must get
    // different names even when made in quick succession.
    for (int round = 0; round < 3; ++round) {
        write_bytes(path, "broken #" + std::to_string(round) + garbage(600));
        SettingsStore s(path);
        kept.push_back(s.damaged_copy());
    }
    auto aside = files_like(h.temp_dir(), "again.db.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(read_bytes(kept[round]).rfind("broken #" + std::to_string(round), 0) == 0) << kept[round];
}

TEST_F(StoreTest, AFileSQLiteCanOnlyReadThatCannotBeMovedAsideIsReadIntoMemory) {
    std::string dir = h.temp_dir() + "/fixed";
    std::string path = dir + "/settings.db";
    fs::create_directories(dir);
    // A store in a rollback journal (so that reading it needs no new file),
    // with a write version newer than SQLite writes.
    {
        SettingsStore s(path);
        s.set_int("Current_Coins", 270);
        s.set_int("soundOn", 0);
    }
    // In the write-ahead mode even a reader needs files beside the database, and the folder is
    // about to refuse new files.
    make_sqlite_file(path, "PRAGMA journal_mode=DELETE");
    // The byte is changed last, because SQLite must still be able to write the file when the
    // journal mode changes.
    std::string bytes = read_bytes(path);
    bytes[18] = static_cast<char>(0xf5);
    write_bytes(path, bytes);

    // Lasts until the end of the test, past the closing of the store, so the damaged file cannot
    // be renamed and no side file can be made. Where the system does not permit this, the test is
    // skipped.
    ImmutableFolder fixed(dir);
    if (!fixed.ok()) GTEST_SKIP() << "this file system or process cannot make a folder immutable";
    {
        SettingsStore s(path);
        EXPECT_TRUE(s.is_read_only());
        EXPECT_TRUE(s.damaged_copy().empty());
        EXPECT_TRUE(
            Log::contains(LogLevel::Error, path + " is damaged (SQLite can only read it) and could not be moved aside"));
        EXPECT_EQ(s.get_int("Current_Coins"), 270);
        EXPECT_EQ(s.get_int("soundOn", 1), 0);
        // Goes to memory and is read back from there, while the file keeps 270. On closing there
        // is no place for it, and it is reported as one lost change.
        s.set_int("Current_Coins", 305);
        EXPECT_EQ(s.get_int("Current_Coins"), 305);
    }
    EXPECT_TRUE(Log::contains(LogLevel::Error, "cannot keep its 1 changes")) << "the folder takes no file beside";
    EXPECT_TRUE(read_bytes(path) == bytes) << "the file is not touched";
}

// The file holds 270 coins and a consent; the game may only read it.
TEST_F(StoreTest, AFileThatCanOnlyBeReadIsReadAndItsChangesAreKeptBeside) {
    struct Case {
        const char* name;
        // Decides how the run ends: with the changes in a side file and taken up again later, or
        // lost and named in the log.
        bool folder_takes_kept;
    } cases[] = {{"the folder takes the file beside", true}, {"the folder takes no new file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = h.temp_dir() + "/" + c.name;
        std::string path = dir + "/settings.db";
        std::string side = path + ".kept";
        fs::create_directories(dir);
        {
            SettingsStore s(path);
            s.set_int("Current_Coins", 270);
            s.set_int("sdk.consent.status", 2);
        }
        const std::string before = read_bytes(path);
        Log::clear();
        // Declared outside the store's scope, so the file is still read-only when the store closes
        // and has to decide where its changes go.
        FileWatch watch;
        watch.set_read_only(path);
        if (!c.folder_takes_kept) {
            // Nor the log SQLite would open beside the file to read it.
            watch.set_refused(side);
            watch.set_refused(path + "-wal");
        }
        {
            SettingsStore s(path);
            EXPECT_TRUE(s.is_read_only());
            EXPECT_TRUE(s.is_in_memory());
            EXPECT_TRUE(s.damaged_copy().empty());
            EXPECT_EQ(s.get_int("Current_Coins"), 270);
            EXPECT_EQ(s.get_int("sdk.consent.status"), 2);
            // Three values for the coins and one string are four sets but two keys, which is why
            // the log counts 2 changes.
            for (int coins : {290, 305, 335}) s.set_int("Current_Coins", coins);
            s.set_string("HairUnlocked", "2,");
            EXPECT_EQ(s.get_int("Current_Coins"), 335);
            EXPECT_EQ(s.get_string("HairUnlocked"), "2,");
            EXPECT_EQ(Log::count(path + " cannot be written; its values are read"), 1) << "said once";
            EXPECT_FALSE(Log::contains(LogLevel::Error, ""));
        }
        EXPECT_TRUE(read_bytes(path) == before) << "the file is not touched";
        if (!c.folder_takes_kept) {
            EXPECT_FALSE(fs::exists(side));
            EXPECT_TRUE(Log::contains(LogLevel::Error, path + " is read-only and " + side +
                                                           " cannot keep its 2 changes"));
            EXPECT_TRUE(Log::contains(LogLevel::Error, "lost: \"Current_Coins\", \"HairUnlocked\""));
            // Nothing was kept in this case, so the steps below about later starts do not apply to
            // it.
            continue;
        }
        EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " is read-only; 2 changes are kept in " + side));
        {
            // Still read-only at the next start: the kept changes are read and stay.
            SettingsStore s(path);
            EXPECT_TRUE(s.is_read_only());
            EXPECT_EQ(s.get_int("Current_Coins"), 335);
            EXPECT_EQ(s.get_string("HairUnlocked"), "2,");
            // A new change in the second run. On closing it must join the two kept before and not
            // replace them, which the reads through Prefs check.
            s.set_int("LevelPart1", 4);
        }
        EXPECT_TRUE(fs::exists(side));
        EXPECT_TRUE(Prefs::open(path)) << "a file that is read counts as opened";
        EXPECT_EQ(Prefs::path(), path);
        EXPECT_EQ(Prefs::get_int("Current_Coins"), 335);
        EXPECT_EQ(Prefs::get_int("LevelPart1"), 4);
        // Moves Prefs off this file before it becomes writable, so the store opened next is the
        // one that writes the kept changes.
        Prefs::open_in_memory();

        // Writable again: everything kept is written.
        watch.set_read_only(path, false);
        {
            SettingsStore s(path);
            EXPECT_FALSE(s.is_read_only());
            EXPECT_EQ(s.get_int("Current_Coins"), 335);
            EXPECT_EQ(s.get_int("LevelPart1"), 4);
        }
        EXPECT_FALSE(fs::exists(side));
        // A second opening, after the side file has gone, proves that the values are now in the
        // file itself.
        SettingsStore s(path);
        EXPECT_EQ(s.get_string("HairUnlocked"), "2,");
        EXPECT_EQ(s.get_int("sdk.consent.status"), 2);
    }
}

// A failing disk is treated like a lock: the changes are kept and readable, tried again, and saved
// beside the file if writing does not recover before the close.
TEST_F(StoreTest, AWriteThatFailsIsKeptAsForALockedFile) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        bool comes_back;  // writes work again before the store closes
    } cases[] = {{"the disk takes writes again", true}, {"the disk stays full until closing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = file(std::string(c.comes_back ? "back" : "full") + ".db");
        FileWatch watch;
        Log::clear();
        {
            auto s = std::make_unique<SettingsStore>(path);
            s->close_wait = 100ms;
            s->set_int("Current_Coins", 200);
            watch.set_writes_fail(path);
            // Sets 201 to 211 after writing has stopped working. With the string this makes two
            // changed keys, matching the 2 changes in the warning.
            for (int i = 1; i <= 11; ++i) s->set_int("Current_Coins", 200 + i);
            s->set_string("HairUnlocked", "1,");
            EXPECT_EQ(s->get_int("Current_Coins"), 211) << "the game reads its own changes";
            EXPECT_EQ(s->get_string("HairUnlocked"), "1,");
            EXPECT_GT(s->kept_changes(), 0u);
            // The failure happens on the store's own thread, so the log can be checked for it only
            // after that thread has tried.
            ASSERT_TRUE(s->wait_tried(20s));
            EXPECT_EQ(Log::count("writing \"Current_Coins\" failed in " + path), 1) << "said once";
            if (c.comes_back) {
                watch.set_writes_fail(path, false);
                ASSERT_TRUE(s->wait_written(20s));
                // Read through another store while the first is still open, so the value comes
                // from the file and not from the first store's memory.
                EXPECT_EQ(SettingsStore(path).get_int("Current_Coins"), 211);
            }
            s.reset();
        }
        if (!c.comes_back) {
            EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " could not be written; 2 changes are kept in " + path +
                                                             ".kept"));
            // Writes must work again before the store below opens, since opening it is what brings
            // the kept changes into the file.
            watch.set_writes_fail(path, false);
        }
        SettingsStore s(path);
        EXPECT_EQ(s.get_int("Current_Coins"), 211);
        EXPECT_EQ(s.get_string("HairUnlocked"), "1,");
        EXPECT_FALSE(fs::exists(path + ".kept"));
    }
}

// A small file system of its own (tmpfs) mounted on a folder while this
// lives, which fill() makes full; ok() says whether this process may mount
// one.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir) : dir_(dir) {
        fs::create_directories(dir);
        // Mounting needs rights that a test process often lacks. The failure is remembered and not
        // reported here, so a test can ask ok() and skip the case.
        mounted_ = ::mount("cookery-small-disk", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k") == 0;
    }
    ~SmallDisk() {
        // Detaching takes the folder away at once, even if a file on it is still open somewhere. A
        // plain unmount would fail as busy.
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool ok() const { return mounted_; }
    // Takes every block that is left.
    void fill() {
        std::ofstream out(filler(), std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        // The flush after each block makes a full disk show at once. Without it the stream could
        // hold the data and the loop would end late.
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
        // Once a block of 4096 no longer fits, pieces of 2048, 1024 and so on down to 1 byte take
        // what may remain, each in a file of its own.
        for (int bytes = 2048; bytes > 0; bytes /= 2) {
            std::ofstream more(filler() + std::to_string(bytes), std::ios::binary);
            more.write(block.data(), bytes);
        }
    }
    void free_space() {
        // Both the large filler and the small ones begin with "filler", so one prefix removes them
        // all and leaves the store's files alone.
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("filler", 0) == 0) fs::remove(e.path());
    }

private:
    std::string filler() const { return dir_ + "/filler"; }
    std::string dir_;
    bool mounted_ = false;
};

// The folder of one case, on a small file system of its own when `small`,
// holding dir/settings.db with a player's coins (235) and consent (2). False,
// and the case said to be skipped, where this process cannot mount one.
bool make_players_store(const char* name, const std::string& dir, bool small, std::optional<SmallDisk>& disk) {
    if (small) {
        // The disk goes to the caller's optional, so it stays mounted after this returns. It must
        // be mounted before the store is made, because a mount hides what the folder held.
        disk.emplace(dir);
        if (!disk->ok()) {
            std::printf("skipped \"%s\": this process cannot mount a file system\n", name);
            return false;
        }
    }
    fs::create_directories(dir);
    // Closes on return, so the file is complete and its log folded in before a test reads its
    // bytes or makes the disk fail.
    SettingsStore s(dir + "/settings.db");
    s.set_int("Current_Coins", 235);
    s.set_int("sdk.consent.status", 2);
    return true;
}

// How a store file is journalled, read from its header (opening it would
// leave files beside it): "wal" for the write-ahead log, else "rollback".
std::string journal_mode_of(const std::string& path) {
    const std::string bytes = read_bytes(path);
    // The header bytes looked at next are 18 and 19, so a shorter file cannot be judged and gives
    // neither answer.
    if (bytes.size() < 20) return "";
    // SQLite's header keeps the write version at 18 and the read version at 19. Both are 2 for a
    // write-ahead log.
    return bytes[18] == 2 && bytes[19] == 2 ? "wal" : "rollback";
}

// A store another program left in a rollback journal (a copy made with
// SQLite's backup, a restored file): the game switches it to the
// write-ahead log on opening, which is a write. Where that write fails, the
// store is sound all the same: it is read, never set aside.
TEST_F(StoreTest, AStoreWhoseFirstWriteFailsOnOpeningIsReadAndNotSetAside) {
    struct Case {
        const char* name;
        int fails_with;    // what a write does meanwhile (the file layer); 0: a full small file system
        bool kept_saved;   // the folder takes the file of kept changes
        const char* says;  // the reason the log gives
    } cases[] = {
        {"a full disk", SQLITE_FULL, true, "database or disk is full"},
        {"an I/O error", SQLITE_IOERR_WRITE, true, "disk I/O error"},
        {"a full disk, for the kept changes too", SQLITE_FULL, false, "database or disk is full"},
        {"a full small file system", 0, false, "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = h.temp_dir() + "/" + c.name;
        const std::string path = dir + "/settings.db";
        const std::string side = path + ".kept";
        std::optional<SmallDisk> disk;
        if (!make_players_store(c.name, dir, c.fails_with == 0, disk)) continue;
        // Turns the store into one that has to be written to on opening. Checking the mode right
        // after makes sure that the case really starts from there.
        make_sqlite_file(path, "PRAGMA journal_mode=DELETE");
        ASSERT_EQ(journal_mode_of(path), "rollback");
        const std::string before = read_bytes(path);
        Log::clear();
        {
            // Declared before the store and in the same scope, so it is undone after the store has
            // closed and the failure covers the saving of kept changes too.
            FileWatch watch;
            if (disk) {
                disk->fill();
            } else {
                watch.set_writes_fail(path, c.fails_with);
                // A row without a saved side file makes both places fail. With the small disk no
                // such call is needed, as the full file system refuses both by itself.
                if (!c.kept_saved) watch.set_writes_fail(side, c.fails_with);
            }
            SettingsStore s(path);
            EXPECT_TRUE(s.damaged_copy().empty());
            EXPECT_TRUE(files_like(dir, "settings.db.damaged-").empty()) << "nothing is set aside";
            EXPECT_FALSE(Log::contains("damaged"));
            EXPECT_TRUE(s.is_read_only());
            EXPECT_EQ(s.get_int("Current_Coins"), 235) << "not a new player";
            EXPECT_EQ(s.get_int("sdk.consent.status"), 2);
            EXPECT_EQ(Log::count(path + " cannot be written; its values are read, changes are kept in memory"), 1);
            // The warning must carry SQLite's own reason, so a full disk can be told from an I/O
            // error in the log.
            EXPECT_TRUE(Log::contains(LogLevel::Warning, c.says));
            s.set_int("Current_Coins", 250);
            s.set_string("HairUnlocked", "2,");
            EXPECT_EQ(s.get_int("Current_Coins"), 250);
        }
        EXPECT_TRUE(read_bytes(path) == before) << "the file is not touched";
        if (c.kept_saved) {
            EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " cannot be written; 2 changes are kept in " + side));
        } else {
            EXPECT_EQ(Log::count(" cannot keep its 2 changes"), 1) << "the loss is said once";
            EXPECT_TRUE(Log::contains(LogLevel::Error, "lost: \"Current_Coins\", \"HairUnlocked\""));
            EXPECT_FALSE(fs::exists(side));
        }
        // The disk takes writes again.
        if (disk) disk->free_space();
        Log::clear();
        {
            SettingsStore s(path);
            EXPECT_FALSE(s.is_read_only());
            // Either the kept change to 250 is taken up or, where it was lost, the player's old
            // 235 still stands. Neither case may fall back to 0.
            EXPECT_EQ(s.get_int("Current_Coins"), c.kept_saved ? 250 : 235);
            EXPECT_EQ(s.get_int("sdk.consent.status"), 2);
            EXPECT_FALSE(Log::contains(LogLevel::Error, ""));
        }
        // Checked after the store has closed: with writes working again, opening has made the
        // switch that failed before.
        EXPECT_EQ(journal_mode_of(path), "wal");
        EXPECT_FALSE(fs::exists(side));
    }
}

// A store in the write-ahead log needs its log and the log's index beside it
// to be read. Where those cannot be made, the file is read alone, as it lies.
TEST_F(StoreTest, AStoreWhoseFilesBesideCannotBeMadeIsReadAsItLies) {
    struct Case {
        const char* name;
        // Makes the place so (false: it cannot be here); undone when `undo` runs.
        std::function<bool(const std::string& dir, FileWatch&, std::optional<ImmutableFolder>&,
                           std::optional<SmallDisk>&)>
            make;
        bool kept_saved;
    };
    const Case cases[] = {
        {"settings.db-wal is a folder",
         [](const std::string& dir, FileWatch&, auto&, auto&) {
             // A folder in the place of the log means that SQLite cannot open a log there, while
             // the rest of the directory still takes new files, so the side file can be saved.
             fs::create_directory(dir + "/settings.db-wal");
             return true;
         },
         true},
        {"a folder that takes no new file",
         [](const std::string& dir, FileWatch& watch, auto&, auto&) {
             for (const char* beside : {"-wal", "-shm", ".kept"}) watch.set_refused(dir + "/settings.db" + beside);
             return true;
         },
         false},
        {"a folder that takes no new file (immutable)",
         [](const std::string& dir, FileWatch&, std::optional<ImmutableFolder>& fixed, auto&) {
             // Placed in the caller's optional so that the folder stays immutable after this
             // returns, through the whole run of the store.
             fixed.emplace(dir);
             return fixed->ok();
         },
         false},
        {"a full disk",
         [](const std::string& dir, FileWatch& watch, auto&, auto&) {
             watch.set_writes_fail(dir + "/settings.db");
             watch.set_writes_fail(dir + "/settings.db.kept");
             return true;
         },
         false},
        {"a full small file system",
         [](const std::string&, FileWatch&, auto&, std::optional<SmallDisk>& disk) {
             // Relies on the disk mounted by make_players_store, which the test requests by the
             // words "small file system" in the row's name.
             disk->fill();
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = h.temp_dir() + "/" + c.name;
        const std::string path = dir + "/settings.db";
        const std::string side = path + ".kept";
        std::optional<SmallDisk> disk;
        // The name of the row decides whether a disk is mounted, so a row whose `make` uses `disk`
        // must keep these words in its name.
        if (!make_players_store(c.name, dir, std::string_view(c.name).find("small file system") != std::string_view::npos,
                                disk))
            continue;
        ASSERT_EQ(journal_mode_of(path), "wal");
        // If a log were still there, the bytes of the main file alone would not be the whole store
        // and reading it as it lies would prove nothing.
        ASSERT_FALSE(fs::exists(path + "-wal")) << "closing folds the log back and removes it";
        const std::string before = read_bytes(path);
        Log::clear();
        {
            FileWatch watch;
            // Declared outside the store's scope, as is the watch, so the obstacle stays until the
            // store has closed and is gone before the reopening below.
            std::optional<ImmutableFolder> fixed;
            if (!c.make(dir, watch, fixed, disk)) {
                std::printf("skipped \"%s\": this file system or process cannot make it\n", c.name);
                continue;
            }
            {
                SettingsStore s(path);
                EXPECT_TRUE(s.damaged_copy().empty());
                EXPECT_TRUE(s.is_read_only());
                EXPECT_EQ(s.get_int("Current_Coins"), 235) << "not a new player";
                EXPECT_EQ(s.get_int("sdk.consent.status"), 2) << "no consent form again";
                EXPECT_EQ(Log::count(path + " cannot be written; its values are read, changes are kept in memory for "
                                            "this run and, when the game closes, in " +
                                     side),
                          1);
                EXPECT_TRUE(Log::contains(LogLevel::Warning, path + "-wal and " + path + "-shm cannot be made or opened"))
                    << "and why";
                s.set_int("Current_Coins", 250);
                EXPECT_EQ(s.get_int("Current_Coins"), 250);
            }
            if (c.kept_saved) {
                EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " cannot be written; 1 changes are kept in " + side));
            } else {
                EXPECT_EQ(Log::count(" cannot keep its 1 changes"), 1) << "the loss is said once";
                EXPECT_TRUE(Log::contains(LogLevel::Error, "lost: \"Current_Coins\""));
            }
        }
        EXPECT_TRUE(read_bytes(path) == before) << "the file is not touched";
        EXPECT_TRUE(files_like(dir, "settings.db.damaged-").empty());
        // The place is sound again.
        if (disk) disk->free_space();
        std::error_code ec;
        // The folder in the place of the log is the one obstacle that no destructor removes. It
        // has to go before the store can open its log again.
        if (fs::is_directory(path + "-wal")) fs::remove(path + "-wal", ec);
        Log::clear();
        SettingsStore s(path);
        EXPECT_FALSE(s.is_read_only());
        EXPECT_EQ(s.get_int("Current_Coins"), c.kept_saved ? 250 : 235);
        EXPECT_FALSE(Log::contains(LogLevel::Error, ""));
    }
}

// The store's thread sits in a write that blocks (a frozen file system, a
// stalled network folder): the game's frames go on, and it reads what it set.
TEST_F(StoreTest, AWriteThatBlocksHoldsUpNoFrame) {
    using namespace std::chrono_literals;
    const auto game = std::this_thread::get_id();
    // The harness has opened Prefs on a file, and this test needs one: a store in memory would
    // have no write that could block.
    const std::string path = Prefs::path();
    ASSERT_FALSE(path.empty());
    FileWatch watch;
    Prefs::set_int("Current_Coins", 200);
    // Gets 200 into the file before writes are held, so there is a known value for another
    // connection to see later.
    ASSERT_TRUE(Prefs::store().wait_written(20s));

    watch.set_held(path);
    const int first_frame = Time::frame_count();
    // Each frame does what a game might: sets two keys together, saves and steps. If any of these
    // waited for the held write the loop would hang, since the hold ends further down on this same
    // thread.
    for (int i = 1; i <= 120; ++i) {
        Prefs::set_all({{"Current_Coins", 200 + i}, {"LevelPart2", i % 7}});
        Prefs::save();
        h.step();
        ASSERT_EQ(Prefs::get_int("Current_Coins"), 200 + i);
    }
    EXPECT_EQ(Time::frame_count() - first_frame, 120);
    // Without this the test could pass because the store's thread had not yet reached a write, and
    // so prove nothing about blocking.
    ASSERT_TRUE(watch.wait_held(20s)) << "the store's thread is in a write that blocks";
    EXPECT_EQ(watch.held_on(game), 0) << "the game's thread never waited for a write";
    EXPECT_GT(Prefs::store().kept_changes(), 0u);
    EXPECT_EQ(SettingsStore(path).get_int("Current_Coins"), 200) << "another program sees what was written";

    // Lets the held write go on. The changes gathered meanwhile then reach the file, ending at 200
    // + 120 = 320 for the coins and 120 % 7 = 1 for the level.
    watch.set_held(path, false);
    ASSERT_TRUE(Prefs::store().wait_written(20s));
    SettingsStore s(path);
    EXPECT_EQ(s.get_int("Current_Coins"), 320);
    EXPECT_EQ(s.get_int("LevelPart2"), 120 % 7);
    EXPECT_FALSE(Log::contains(LogLevel::Error, "settings"));
}

// Closing does not wait for a write that blocks longer than close_wait: what
// was not written is kept beside for the next start.
TEST_F(StoreTest, ClosingWhileAWriteBlocksKeepsWhatIsLeftBeside) {
    using namespace std::chrono_literals;
    const std::string path = file("frozen.db");
    const std::string side = path + ".kept";
    {
        FileWatch watch;
        auto s = std::make_unique<SettingsStore>(path);
        s->close_wait = 100ms;
        s->set_int("Current_Coins", 200);
        // The value 200 must be in the file before writes are held, so that just the later changes
        // are left over at closing.
        ASSERT_TRUE(s->wait_written(20s));
        watch.set_held(path);
        // Thirty sets of one key and one of another leave two changes, the number the warning
        // gives. The last coin value is 230.
        for (int i = 1; i <= 30; ++i) s->set_int("Current_Coins", 200 + i);
        s->set_string("HairUnlocked", "1,");
        ASSERT_TRUE(watch.wait_held(20s));
        s.reset();
        // The write is still being held after reset() has returned, so closing gave up on it when
        // close_wait ran out.
        EXPECT_EQ(watch.holding(), 1) << "closing did not wait for the write";
        EXPECT_TRUE(Log::contains(LogLevel::Warning, path + " did not take the last writes in time"));
        EXPECT_TRUE(Log::contains(LogLevel::Warning, "2 changes are kept in " + side));
        EXPECT_TRUE(fs::exists(side));
    }  // the write goes on
    Log::clear();
    SettingsStore s(path);
    EXPECT_EQ(s.get_int("Current_Coins"), 230);
    EXPECT_EQ(s.get_string("HairUnlocked"), "1,");
    // Gone after the reopening, so the changes kept beside were applied, although the held write
    // was allowed to go on in the meantime.
    EXPECT_FALSE(fs::exists(side));
    EXPECT_FALSE(Log::contains(LogLevel::Error, ""));
}

// Saving the kept changes fails (a full disk): the file of kept changes is
// as it was before the save, or there is none; never a broken one.
TEST_F(StoreTest, AFailedSaveOfKeptChangesLeavesThePreviousFileOrNone) {
    using namespace std::chrono_literals;
    for (bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "changes kept from an earlier run" : "none kept before");
        const std::string path = file(earlier ? "earlier.db" : "none.db");
        const std::string side = path + ".kept";
        { SettingsStore s(path); }
        // The file stays locked by another program through two runs.
        OtherProgram other(path);
        // Leaves a good side file from a first run. The failing save later on has to keep it
        // readable, and the other round of the loop checks the same with no such file.
        if (earlier) {
            auto s = std::make_unique<SettingsStore>(path);
            s->close_wait = 50ms;
            s->set_int("LevelPart1", 4);
            s.reset();
            ASSERT_TRUE(fs::exists(side));
        }
        const std::string before = earlier ? read_bytes(side) : "";
        Log::clear();
        {
            FileWatch watch;
            // Only the side file refuses writes. The store's own file is out of reach because of
            // the lock, so the new change has no place to go.
            watch.set_writes_fail(side);
            auto s = std::make_unique<SettingsStore>(path);
            s->close_wait = 50ms;
            s->set_int("Current_Coins", 270);
            s.reset();
        }
        // Counts 1, the change of this run. LevelPart1 from the earlier run is still on disk and
        // not among the lost.
        EXPECT_TRUE(Log::contains(LogLevel::Error, side + " cannot keep its 1 changes"));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "lost: \"Current_Coins\""));
        // The save writes to a temporary file first, which is what lets the earlier side file
        // stand when it fails. That temporary file must be removed as well.
        EXPECT_FALSE(fs::exists(KeptChanges::temp_for(side))) << "no half-made file is left";
        if (earlier)
            EXPECT_TRUE(read_bytes(side) == before) << "the earlier kept changes stand as they were";
        else
            EXPECT_FALSE(fs::exists(side));
        // Frees the file so that the last store can take up what was kept: 4 from the earlier run,
        // or nothing.
        other.release();
        Log::clear();
        SettingsStore s(path);
        EXPECT_EQ(s.get_int("LevelPart1"), earlier ? 4 : 0);
        EXPECT_FALSE(s.has_key("Current_Coins"));
        EXPECT_FALSE(Log::contains(LogLevel::Error, "")) << "nothing reads as damaged";
        EXPECT_TRUE(files_like(h.temp_dir(), "earlier.db.kept.damaged").empty());
    }
}

// The writer keeps the table's rule for its own writes: a value's kind is
// one of three, else nothing is written.
TEST(ChangeWriterKinds, AKindOtherThanTheThreeIsRefusedAndWritesNothing) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Carries the rule on the three kinds, so a kind that slipped past the writer would be refused
    // by the table too.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                           "('int', 'float', 'string')), value)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Lists the key and kind of each row as text. The callback must return 0 after a row, since
    // any other value makes SQLite stop.
    auto rows = [&] {
        std::vector<std::string> out;
        sqlite3_exec(
            db, "SELECT key || ':' || kind FROM settings ORDER BY key",
            [](void* o, int, char** v, char**) {
                static_cast<std::vector<std::string>*>(o)->push_back(v[0]);
                return 0;
            },
            &out, nullptr);
        return out;
    };
    {
        // Lives in an inner scope so that it is gone before sqlite3_close, which refuses to close
        // a connection that still has prepared statements.
        ChangeWriter w;
        ASSERT_TRUE(w.prepare(db));
        std::string why;
        const struct {
            const char* kind;
            bool written;
        } cases[] = {{"int", true}, {"float", true}, {"string", true}, {"bool", false}, {"", false}, {"Int", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            // The int, float and string values are all filled in, so the kind alone decides
            // whether the change is accepted. "Int" must be refused too: the comparison minds the
            // case.
            StoreChange change{StoreChange::Op::Put, std::string("k_") + c.kind, c.kind, 1, 1.0, "1"};
            EXPECT_EQ(w.write_all({change}, &why) == SQLITE_OK, c.written);
            // In a batch, one refused change leaves the others unwritten too.
            StoreChange other{StoreChange::Op::Put, std::string("b_") + c.kind, "int", 2};
            EXPECT_EQ(w.write_all({other, change}, &why) == SQLITE_OK, c.written);
        }
    }
    // No b_bool and no b_Int, although those changes were valid ints by themselves: a refused
    // change in the same batch took them down with it.
    EXPECT_EQ(rows(), (std::vector<std::string>{"b_float:int", "b_int:int", "b_string:int", "k_float:float", "k_int:int",
                                                "k_string:string"}));
    sqlite3_close(db);
}

// Merging shortens the list without changing what it does to a file. The expected texts read
// "key=value" for a put, "-key" for a delete and "all" for a delete-all.
TEST(KeptChangesMerged, EachKeyKeepsItsLastChangeAfterTheLastDeleteAll) {
    using Op = StoreChange::Op;
    auto put = [](const char* key, int v) { return StoreChange{Op::Put, key, "int", v}; };
    auto del = [](const char* key) { return StoreChange{Op::Delete, key}; };
    const StoreChange all{Op::DeleteAll};
    auto show = [](const std::vector<StoreChange>& list) {
        std::string out;
        for (auto& c : list) {
            if (c.op == Op::DeleteAll)
                out += "all ";
            else if (c.op == Op::Delete)
                out += "-" + c.key + " ";
            else
                out += c.key + "=" + std::to_string(c.int_value) + " ";
        }
        return out;
    };
    // In a=1, b=2, a=3 the first change of "a" is dropped and the rest keep the order of their
    // last change: b=2 a=3. A delete-all drops everything before it but stays itself, because the
    // file may hold older keys. A delete after it has nothing left to delete and goes too.
    struct Case {
        std::vector<StoreChange> in;
        const char* merged;
    } cases[] = {
        {{}, ""},
        {{put("a", 1), put("b", 2), put("a", 3)}, "b=2 a=3 "},
        {{put("a", 1), del("a")}, "-a "},
        {{del("a"), put("a", 4)}, "a=4 "},
        {{put("a", 1), all, put("b", 2), del("c")}, "all b=2 "},
        {{put("a", 1), all, put("b", 2), all, put("a", 5), put("a", 6)}, "all a=6 "},
        {{put("a", 1), all}, "all "},
    };
    for (auto& c : cases) EXPECT_EQ(show(KeptChanges::merged(c.in)), c.merged) << show(c.in);
}

TEST_F(StoreTest, AKeptValueThatDoesNotFitItsKindIsLeftOutWithAWarning) {
    std::string path = file();
    {
        SettingsStore s(path);
        s.set_int("Current_Coins", 270);
        s.set_float("Volume", 0.5f);
        s.set_string("HairUnlocked", "1,");
    }
    std::string why;
    // Lets the real code make the side file, with one good change in it, so the table exists and
    // the rows added next differ from it in their values alone.
    ASSERT_TRUE(KeptChanges::save(path + ".kept", {StoreChange{StoreChange::Op::Put, "LevelPart1", "int", 3}}, &why))
        << why;
    // One misfit for each check: words under int, an infinite float, a number under string and an
    // int beyond the range of an int.
    make_sqlite_file(path + ".kept",
                     "INSERT INTO kept (op, key, kind, value) VALUES ('put', 'Current_Coins', 'int', 'lots'),"
                     " ('put', 'Volume', 'float', 9e999), ('put', 'HairUnlocked', 'string', 12),"
                     " ('put', 'GotoMenu', 'int', 9000000000)");
    Log::clear();
    SettingsStore s(path);
    // The good change in the same file is still applied, so one bad row does not spoil the rest.
    EXPECT_EQ(s.get_int("LevelPart1"), 3);
    EXPECT_EQ(s.get_int("Current_Coins"), 270) << "not 0";
    EXPECT_EQ(s.get_float("Volume"), 0.5f);
    EXPECT_EQ(s.get_string("HairUnlocked"), "1,");
    // The other three keys fall back to what the store holds. This one was not stored before, so
    // it must stay absent and not appear with a cut-off value.
    EXPECT_FALSE(s.has_key("GotoMenu"));
    for (const char* line : {"\"Current_Coins\" in ", "\"Volume\" in ", "\"HairUnlocked\" in ", "\"GotoMenu\" in "})
        EXPECT_TRUE(Log::contains(LogLevel::Warning, "settings: the kept change of " + std::string(line))) << line;
}

TEST_F(StoreTest, TheGamesThreadDoesNotSyncForEachChange) {
    // Made before the store, so that the syncs of opening are counted as well.
    FileWatch watch;
    const auto game = std::this_thread::get_id();
    {
        // Closed by the inner scope before the count is read, so the syncs made on closing fall
        // under the limit too.
        SettingsStore s(file("game.db"));
        // As the game sets its coins: a set and a flush, again and again.
        for (int i = 0; i < 300; ++i) {
            s.set_int("Current_Coins", i);
            s.flush();
        }
    }
    // Opening, closing (the last fold of the log) and, at most once per
    // second, the log starting over: a handful, not one per change.
    EXPECT_LE(watch.syncs_on(game), 12);
    EXPECT_EQ(SettingsStore(file("game.db")).get_int("Current_Coins"), 299);
}

// A killed game loses only what was still queued for the store's thread:
// never a change the thread had written, and keys set together all or none.
// How old the lost changes were at the kill is measured and printed (the
// README's "Stored settings" gives the bound).
TEST_F(StoreTest, AKilledGameLosesAtMostWhatWasQueued) {
    using Clock = std::chrono::steady_clock;
    // Sent through the pipe as raw bytes. That works because both ends are the same program, and a
    // record this small is written to a pipe in one piece.
    struct Report {
        int i;               // the round of changes just made
        std::size_t queued;  // changes not written yet, after it
        Clock::rep at;       // when it was made (the clock is the system's, in both processes)
    };
    // Must match the sets in the child's loop, since it turns a count of queued changes into
    // rounds further down.
    constexpr int kChangesPerRound = 4;  // one set and three set together
    double worst_ms = 0;
    for (int kill_at : {2000, 2600, 3200}) {
        SCOPED_TRACE(kill_at);
        std::string path = file("killed-" + std::to_string(kill_at) + ".db");
        int pipe_fd[2];
        ASSERT_EQ(pipe(pipe_fd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps the writing end alone, the parent the reading end.
            close(pipe_fd[0]);
            auto* s = new SettingsStore(path);
            for (int i = 1;; ++i) {
                s->set_int("Current_Coins", i);
                // The three keys get the same round number in one call, so any mixture of rounds
                // in the file would show that they were not written together.
                s->set_all({{"LevelPart1", i}, {"Volume", static_cast<float>(i)}, {"Name", std::to_string(i)}});
                s->flush();
                Report r{i, s->kept_changes(), Clock::now().time_since_epoch().count()};
                if (write(pipe_fd[1], &r, sizeof r) != sizeof r) _exit(1);
            }
        }
        // Needed for the reading loop after the kill: the pipe reports its end only when no
        // process has the writing end open, so the parent would otherwise wait for ever.
        close(pipe_fd[1]);
        // Killed some way into its changes, a checkpoint maybe under way.
        std::vector<Report> reports;
        Report r{};
        // Lets the child run until it has reported the chosen round, so the kill falls in the
        // middle of steady writing and not during opening.
        while ((reports.empty() || reports.back().i < kill_at) && read(pipe_fd[0], &r, sizeof r) == sizeof r)
            reports.push_back(r);
        // Taken just before the signal. The age of the lost changes is measured back from here.
        const Clock::rep killed_at = Clock::now().time_since_epoch().count();
        kill(child, SIGKILL);
        while (read(pipe_fd[0], &r, sizeof r) == sizeof r) reports.push_back(r);  // made before it died
        int status = 0;
        // Returns once the child is dead, so its locks are gone and the file no longer changes
        // when the store opens.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipe_fd[0]);
        ASSERT_GE(reports.back().i, kill_at);

        SettingsStore s(path);
        EXPECT_TRUE(s.damaged_copy().empty());
        const int coins = s.get_int("Current_Coins");
        // The coins are set by a call of their own before the other three, so they may stand one
        // round further. The two are checked separately for that reason.
        const int together = s.get_int("LevelPart1");
        EXPECT_EQ(s.get_float("Volume"), static_cast<float>(together)) << "keys set together: all of them, or none";
        EXPECT_EQ(s.get_string("Name"), together > 0 ? std::to_string(together) : "");
        // Every round the store's thread had written when a report was made is in the file.
        int written = 0;
        // With four changes a round, a report of round 100 with 10 queued means 400 - 10 = 390
        // written, and 390 / 4 rounds down to 97 whole rounds. The highest such number among the
        // reports must be in the file.
        for (const Report& each : reports)
            written = std::max(written, static_cast<int>((each.i * kChangesPerRound - static_cast<int>(each.queued)) /
                                                         kChangesPerRound));
        EXPECT_GE(coins, written) << "a change written is never lost";
        EXPECT_GE(together, written) << "keys set together that were written are never lost";
        // One more than the last report, since the child may have been killed after making a round
        // and before reporting it.
        EXPECT_LE(together, reports.back().i + 1) << "nothing the game did not make";
        // The lost changes were all made after the last round in the file.
        double lost_ms = 0;
        // Rounds count from 1, so the report of round `together` sits at index together - 1, and
        // its own number confirms it. If the file is ahead of the reports, no loss can be measured
        // and it stays 0.
        if (together >= 1 && together <= static_cast<int>(reports.size()) && reports[together - 1].i == together)
            lost_ms = std::max(0.0, std::chrono::duration<double, std::milli>(
                                        Clock::duration(killed_at - reports[together - 1].at))
                                        .count());
        worst_ms = std::max(worst_ms, lost_ms);
        std::printf("killed after %d rounds (%zu changes queued at the last report): %d in the file, the lost ones "
                    "made in the last %.2f ms\n",
                    reports.back().i, reports.back().queued, together, lost_ms);
    }
    // Puts the worst time of the three kills into the test report. It is a measurement and not a
    // condition for passing.
    RecordProperty("worst_lost_ms", std::to_string(worst_ms));
}

// Two places where no store can be made: below a plain file, and at a path that is itself a
// folder. Nothing there may be moved aside or replaced, as the last two checks confirm.
TEST_F(StoreTest, UnusablePlaceFallsBackToMemoryAndSaysSo) {
    write_bytes(file("plain-file"), "not a folder");
    fs::create_directories(file("a-folder"));
    for (std::string path : {file("plain-file") + "/settings.db", file("a-folder")}) {
        SCOPED_TRACE(path);
        Log::clear();
        SettingsStore s(path);
        EXPECT_TRUE(s.is_in_memory());
        EXPECT_TRUE(Log::contains(LogLevel::Error, path));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "memory"));
        // The store in memory must still serve the game for this run, so a set can be read back.
        s.set_int("k", 3);
        EXPECT_EQ(s.get_int("k"), 3);
    }
    EXPECT_EQ(read_bytes(file("plain-file")), "not a folder");
    EXPECT_TRUE(fs::is_directory(file("a-folder")));
}

TEST_F(StoreTest, PrefsWorkOnTheOpenedFileAndCreateItsFolders) {
    // The harness gave this test its own file.
    EXPECT_EQ(Prefs::path(), file());
    Prefs::set_int("soundOn", 1);
    EXPECT_TRUE(fs::exists(file()));

    // Neither "deep" nor "er" exists yet, so opening has to create both.
    std::string nested = h.temp_dir() + "/deep/er/settings.db";
    ASSERT_TRUE(Prefs::open(nested));
    EXPECT_EQ(Prefs::path(), nested);
    EXPECT_FALSE(Prefs::has_key("soundOn"));
    // The first file holds 1 under the same key. After switching back below it must still be 1,
    // which shows that Prefs writes to the file opened last and no other.
    Prefs::set_int("soundOn", 0);
    Prefs::set_float("Volume", 0.5f);
    Prefs::set_string("RemoveAds", "true");
    Prefs::save();
    EXPECT_EQ(Prefs::get_int("soundOn", 1), 0);
    EXPECT_EQ(Prefs::get_float("Volume", 1.0f), 0.5f);
    EXPECT_EQ(Prefs::get_string("RemoveAds"), "true");
    Prefs::delete_key("Volume");
    EXPECT_FALSE(Prefs::has_key("Volume"));

    ASSERT_TRUE(Prefs::open(file()));
    EXPECT_EQ(Prefs::get_int("soundOn"), 1);
    // Opened again, so the values set earlier must have been written when Prefs moved on to
    // another file.
    ASSERT_TRUE(Prefs::open(nested));
    EXPECT_EQ(Prefs::get_string("RemoveAds"), "true");
    Prefs::delete_all();
    EXPECT_FALSE(Prefs::has_key("soundOn"));

    Prefs::open_in_memory();
    EXPECT_EQ(Prefs::path(), "");
    Prefs::set_int("k", 1);
    EXPECT_EQ(Prefs::get_int("k"), 1);
    Prefs::open_in_memory();
    EXPECT_FALSE(Prefs::has_key("k")) << "a new memory store starts empty";
}

TEST_F(StoreTest, PrefsOpenOfADamagedFileStartsOnDefaults) {
    write_bytes(file("old.db"), garbage(3000));
    // True although the file was damaged: the answer tells that the path is in use, now with a
    // fresh store, and not that the old values were found.
    EXPECT_TRUE(Prefs::open(file("old.db")));
    EXPECT_TRUE(Log::contains(LogLevel::Error, file("old.db")));
    EXPECT_EQ(Prefs::get_int("Current_Coins", 0), 0);
    ASSERT_EQ(files_like(h.temp_dir(), "old.db.damaged-").size(), 1u);
}

TEST(DefaultDataDir, FollowsXdgDataHomeElseHome) {
    // Copies the text, because the pointer from getenv may no longer be valid once setenv is
    // called. An unset variable is kept apart from one set to nothing.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto xdg = saved("XDG_DATA_HOME");
    auto home = saved("HOME");
    // An absolute path in XDG_DATA_HOME is used as given. An unset, empty or relative one falls
    // back to .local/share under HOME, and each result ends in the game's own folder.
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    } cases[] = {
        {"/data/share", "/data/share/cookery"},
        {nullptr, "/home/cook/.local/share/cookery"},
        {"", "/home/cook/.local/share/cookery"},
        {"relative/share", "/home/cook/.local/share/cookery"},
    };
    setenv("HOME", "/home/cook", 1);
    for (auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        // Not a fatal check, so a failure does not skip the lines that restore the environment.
        EXPECT_EQ(default_data_dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would see the changed values. A
    // variable that was unset before is unset again and not left empty.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
