// Play scripts: the parser's table of good and bad lines, the runner's
// failures with line numbers, and the game player feeding real input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/script.h"
#include "app/script_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/input/input.h"
#include "tests/support/harness.h"

namespace {

using app::ScriptCommand;
using Kind = app::ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommand) {
    app::Script s = app::parse_script(
        "# warm up\n"
        "wait 5\n"
        "\n"
        "tap Canvas/Play   # the big button\n"
        "drag Tool_0 onto rect_Img\n"
        "back\n"
        "expect-scene MainMenu within 6\n"
        "expect-scene GamePlay\n"
        "expect-object Canvas/Panel within 0.5\n"
        "expect-armed Tool_0 within 4\n"
        "expect-tappable \"Canvas/Next Button\"\n"
        "expect-stored Current_Coins 35 within 2\n"
        "screenshot out.png\n"
        "scrub stick over \"dough_3 (1)\" within 20\n"
        "expect-change Current_Coins -40 within 3\n"
        "expect-change Current_Coins +35\n"
        "seed 4294967295\n"
        "play \"lines/line 10.play\"\n"
        "unstored Current_Coins 200\n"
        "expect-sprite Canvas/Press press_up within 1\n"
        "press-at 1300 -5.5\n"
        "expect-sound Sound_3 within 2\n"
        "expect-no-sound oil_Drop for 1.5\n"
        "expect-no-sound Sound_2\n");
    ASSERT_TRUE(s.ok()) << app::describe(s.errors);
    // Here a and b are the operands as they stand after quotes and comments are taken off, and
    // seconds is the time of a wait, or of a 'within' or 'for' clause, with 0 where the line gives
    // none. The words 'onto', 'over', 'within' and 'for' belong to the syntax and must not turn up
    // in a or b.
    struct Want {
        Kind kind;
        int line;
        std::string a, b;
        float seconds;
    } want[] = {
        {Kind::Wait, 2, "", "", 5},
        {Kind::Tap, 4, "Canvas/Play", "", 0},
        {Kind::Drag, 5, "Tool_0", "rect_Img", 0},
        {Kind::Back, 6, "", "", 0},
        {Kind::ExpectScene, 7, "MainMenu", "", 6},
        {Kind::ExpectScene, 8, "GamePlay", "", 0},
        {Kind::ExpectObject, 9, "Canvas/Panel", "", 0.5f},
        {Kind::ExpectArmed, 10, "Tool_0", "", 4},
        {Kind::ExpectTappable, 11, "Canvas/Next Button", "", 0},
        {Kind::ExpectStored, 12, "Current_Coins", "35", 2},
        {Kind::Screenshot, 13, "out.png", "", 0},
        {Kind::Scrub, 14, "stick", "dough_3 (1)", 20},
        {Kind::ExpectChange, 15, "Current_Coins", "-40", 3},
        {Kind::ExpectChange, 16, "Current_Coins", "+35", 0},
        {Kind::Seed, 17, "4294967295", "", 0},
        {Kind::Play, 18, "lines/line 10.play", "", 0},
        {Kind::Unstored, 19, "Current_Coins", "200", 0},
        {Kind::ExpectSprite, 20, "Canvas/Press", "press_up", 1},
        {Kind::PressAt, 21, "", "", 0},
        {Kind::ExpectSound, 22, "Sound_3", "", 2},
        {Kind::ExpectNoSound, 23, "oil_Drop", "", 1.5f},
        {Kind::ExpectNoSound, 24, "Sound_2", "", 0},
    };
    // Runs parallel to the table above, so a new row there needs an entry here at the same index.
    // Only expect-change, seed and unstored fill it: index 12 holds -40, 13 holds 35, 14 the seed,
    // 16 the 200. The 35 of expect-stored stays text in b, hence 0 at index 9. The seed 4294967295
    // does not fit a signed 32-bit int, so the type has to be 64 bits wide.
    const int64_t numbers[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -40, 35, 4294967295, 0, 200, 0, 0, 0, 0, 0};
    // Must stop the test on a mismatch, as the loop below indexes the commands by the table's size
    // and would read past their end if a command were missing.
    ASSERT_EQ(s.commands.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const ScriptCommand& c = s.commands[i];
        EXPECT_EQ(c.kind, want[i].kind) << i;
        EXPECT_EQ(c.line, want[i].line) << i;
        EXPECT_EQ(c.a, want[i].a) << i;
        EXPECT_EQ(c.b, want[i].b) << i;
        EXPECT_FLOAT_EQ(c.seconds, want[i].seconds) << i;
        EXPECT_EQ(c.number, numbers[i]) << i;
        // Only loading fills this pointer: parse_script keeps the path of a play line in a, and
        // load_script attaches the script that was read.
        EXPECT_EQ(c.script, nullptr) << "the parser reads no files";
    }
}

// Each command word is known to the parser (its usage, not "unknown", for a
// line of the word alone or with too many words) and to the play-script
// fuzzer's dictionary, so the fuzzer builds lines of every command.
TEST(ScriptParser, EveryCommandIsKnownToTheParserAndTheFuzzer) {
    // The source folder is a string literal that joins with the path at compile time. A file that
    // cannot be opened gives an empty string, which the assertion below turns into a clear failure
    // instead of one complaint for each verb.
    std::ifstream in(COOKERY_SOURCE_DIR "/fuzz/play_script.dict");
    std::string dict((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(dict.empty());
    for (const std::string& verb : app::script_verbs()) {
        // One of the two lines may well be good: 'back' alone parses without an error. That is why
        // the loop asks only that no error says 'unknown command', and not that there is an error.
        for (const std::string& line : {verb, verb + " a b c d e f g"}) {
            app::Script s = app::parse_script(line);
            for (const app::ScriptError& e : s.errors) EXPECT_EQ(e.message.find("unknown command"), std::string::npos) << line;
        }
        // The newlines on both sides make the quoted verb match a whole line of the dictionary. An
        // entry with a name or a trailing comment on its line, or one on the very first line of
        // the file, does not count.
        EXPECT_NE(dict.find("\n\"" + verb + "\"\n"), std::string::npos) << verb << " is not in fuzz/play_script.dict";
    }
}

// The README's list of verbs is the table's: every verb, in its order,
// with its usage line, which is also what a line of the wrong shape says.
TEST(ScriptParser, TheReadmeListsEveryVerbWithItsUsage) {
    std::ifstream in(COOKERY_SOURCE_DIR "/README.md");
    std::string line;
    // Stops at the heading or at the end of the file. In the second case the failed getline leaves
    // the stream false, and that is how the assertion after the loop tells the two apart. The
    // rfind with position 0 is a 'starts with' test, so the heading must begin its line.
    while (std::getline(in, line) && line.rfind("Its verbs (the table in `app/script.cpp`", 0) != 0) {
    }
    ASSERT_TRUE(in) << "the README's list of verbs is not there";
    std::getline(in, line);  // the blank line before the block
    std::vector<std::string> listed;
    // The block ends at the first empty line, so an empty line in the middle of the README's list
    // would cut it short and fail the comparison at the end.
    while (std::getline(in, line) && !line.empty()) {
        ASSERT_EQ(line.rfind("    ", 0), 0u) << line;
        // Drops the four spaces of indent and what follows ' #'. As substr counts from position 4,
        // the 4 is taken off the length too. With '    tap OBJECT   # press', ' #' is found at 16,
        // so 12 characters are kept: 'tap OBJECT' and two spaces, which the next line trims.
        std::string usage = line.substr(4, line.find(" #") == std::string::npos ? std::string::npos : line.find(" #") - 4);
        // For a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole string is erased instead of throwing.
        usage.erase(usage.find_last_not_of(' ') + 1);
        listed.push_back(usage);
    }
    std::vector<std::string> table;
    for (const std::string& verb : app::script_verbs()) {
        table.push_back(app::script_usage(verb));
        EXPECT_EQ(table.back().rfind(verb, 0), 0u) << table.back();
        // It is enough that one of the two texts draws the usage line. A verb that takes no
        // operands, like 'back', is correct alone and shows its usage only when followed by the
        // seven extra words.
        bool says_usage = false;
        for (const std::string& text : {verb, verb + " a b c d e f g"})
            for (const app::ScriptError& e : app::parse_script(text).errors) says_usage |= e.message == "usage: " + table.back();
        EXPECT_TRUE(says_usage) << verb;
    }
    // Compares whole vectors, so a verb missing from the README, one too many, a different order
    // or a changed usage text each fail here.
    EXPECT_EQ(listed, table);
}

TEST(ScriptParser, QuotedNamesMayHoldSpacesCommentMarksAndQuotes) {
    struct Case {
        std::string line;
        std::string a, b;
    } cases[] = {
        {"tap \"Canvas/Play Button\"", "Canvas/Play Button", ""},
        {"tap Canvas/\"Play Button\"/Icon", "Canvas/Play Button/Icon", ""},
        {"drag \"Tool 0\" onto \"rect Img\"  # a comment", "Tool 0", "rect Img"},
        {"expect-object \"Menu # 2\" within 1", "Menu # 2", ""},
        {"tap \"say \\\"hi\\\" \\\\ bye\"", "say \"hi\" \\ bye", ""},
        {"tap \"onto\"", "onto", ""},
        {"expect-scene \"Mode 5\"", "Mode 5", ""},
        {"screenshot \"my shots/a.png\"", "my shots/a.png", ""},
    };
    for (const Case& c : cases) {
        app::Script s = app::parse_script(c.line);
        ASSERT_TRUE(s.ok()) << c.line << ": " << app::describe(s.errors);
        ASSERT_EQ(s.commands.size(), 1u) << c.line;
        EXPECT_EQ(s.commands[0].a, c.a) << c.line;
        EXPECT_EQ(s.commands[0].b, c.b) << c.line;
    }
}

TEST(ScriptParser, ReportsBadLinesWithTheirNumbers) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    } cases[] = {
        {"jump Canvas", 1, "unknown command 'jump'"},
        {"wait\n", 1, "usage: wait SECONDS"},
        {"# fine\nwait soon", 2, "'soon' is not a number"},
        {"wait -1", 1, "not a number"},
        {"tap", 1, "usage: tap OBJECT"},
        {"tap A B", 1, "usage: tap OBJECT"},
        {"back\n\ndrag A to B", 3, "usage: drag OBJECT onto OBJECT"},
        {"drag A onto", 1, "usage: drag"},
        {"expect-scene", 1, "usage: expect-scene"},
        {"expect-scene Main in 5", 1, "expected 'within SECONDS'"},
        {"expect-object A within x", 1, "'x' is not a number"},
        {"screenshot", 1, "usage: screenshot FILE"},
        {"expect-stored Current_Coins", 1, "usage: expect-stored KEY VALUE"},
        {"expect-stored Current_Coins 35 in 2", 1, "expected 'within SECONDS'"},
        {"expect-sprite Canvas/Press", 1, "usage: expect-sprite PATH SPRITE"},
        {"expect-sprite Canvas/Press press_up 2", 1, "expected 'within SECONDS'"},
        {"back now", 1, "usage: back"},
        {"network maybe", 1, "usage: network on|off"},
        {"network", 1, "usage: network on|off"},
        {"wait inf", 1, "'inf' is not a finite number of seconds"},
        {"wait infinity", 1, "'infinity' is not a finite number of seconds"},
        {"wait nan", 1, "'nan' is not a finite number of seconds"},
        {"wait 1e999", 1, "'1e999' is not a number of seconds"},
        {"expect-scene Main within inf", 1, "'inf' is not a finite number of seconds"},
        {"expect-object A within -0.5", 1, "'-0.5' is not a number of seconds"},
        {"tap \"Canvas/Play", 1, "a quote is not closed"},
        {"expect-armed", 1, "usage: expect-armed PATH [within SECONDS]"},
        {"expect-tappable Next in 3", 1, "expected 'within SECONDS'"},
        {"tap \"\"", 1, "empty quotes name nothing"},
        {"drag \"\" onto B", 1, "empty quotes name nothing"},
        {"scrub A over B", 1, "usage: scrub OBJECT over OBJECT within SECONDS"},
        {"scrub A onto B within 3", 1, "usage: scrub"},
        {"scrub A over B within soon", 1, "'soon' is not a number of seconds"},
        {"expect-change Current_Coins", 1, "usage: expect-change KEY N [within SECONDS]"},
        {"expect-change Current_Coins 3.5", 1, "'3.5' is not a whole number"},
        {"expect-change Current_Coins +-3", 1, "'+-3' is not a whole number"},
        {"expect-change Current_Coins 99999999999999999999", 1, "is not a whole number"},
        {"expect-change Current_Coins 3 in 2", 1, "expected 'within SECONDS'"},
        {"unstored Current_Coins", 1, "usage: unstored KEY N"},
        {"unstored Current_Coins lots", 1, "'lots' is not a whole number"},
        {"seed", 1, "usage: seed N"},
        {"seed -1", 1, "'-1' is not a seed"},
        {"seed 4294967296", 1, "'4294967296' is not a seed"},
        {"seed +7", 1, "'+7' is not a seed"},
        {"seed 7 8", 1, "usage: seed N"},
        {"play", 1, "usage: play FILE"},
        {"play a.play b.play", 1, "usage: play FILE"},
        // No wait runs the game for years: a day of game time at most.
        {"wait 1e9", 1, "'1e9' is more seconds than a script may wait (at most 86400, a day of game time)"},
        {"wait 86400.5", 1, "is more seconds than a script may wait"},
        {"expect-scene Main within 100000", 1, "'100000' is more seconds than a script may wait"},
        {"scrub A over B within 1e300", 1, "'1e300' is more seconds than a script may wait"},
        // What is quoted of a line is short and prints on one line.
        {std::string(200, 'x'), 1, "unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        {"\x1b[2J\x07", 1, "unknown command '?[2J?'"},
        {"press-at 10", 1, "usage: press-at X Y"},
        {"press-at 10 far", 1, "'far' is not a window point"},
        {"press-at 1\x01 3", 1, "'1?' is not a window point"},
        {"press-at inf 3", 1, "'inf' is not a window point"},
        {"expect-sound", 1, "usage: expect-sound CLIP [within SECONDS]"},
        {"expect-sound Sound_3 for 2", 1, "usage: expect-sound CLIP [within SECONDS]"},
        {"expect-sound Sound_3 within -1", 1, "'-1' is not a number of seconds"},
        {"expect-no-sound oil_Drop within 2", 1, "usage: expect-no-sound CLIP [for SECONDS]"},
        {"expect-no-sound oil_Drop for 2 s", 1, "usage: expect-no-sound CLIP [for SECONDS]"},
    };
    for (const Case& c : cases) {
        app::Script s = app::parse_script(c.text);
        // The exact count shows two things: the good lines around the bad one draw no error, and a
        // bad line is reported once even when more than one thing could be said of it. It also has
        // to hold before errors[0] is read.
        ASSERT_EQ(s.errors.size(), 1u) << c.text;
        EXPECT_EQ(s.errors[0].line, c.line) << c.text;
        // A substring is enough, so rows may give only the telling part of a long message. The
        // rows with odd text show how a line is quoted: 200 letters are cut and end in '...', and
        // each control byte prints as '?', so that the escape and bell bytes around '[2J' give
        // '?[2J?'.
        EXPECT_NE(s.errors[0].message.find(c.says), std::string::npos) << c.text << " -> " << s.errors[0].message;
    }
    // Every bad line is reported, not only the first.
    app::Script s = app::parse_script("wait x\ntap\nback\nfly");
    ASSERT_EQ(s.errors.size(), 3u);
    EXPECT_EQ(app::describe(s.errors),
              "line 1: 'x' is not a number of seconds\nline 2: usage: tap OBJECT\nline 4: unknown command 'fly'\n");
    EXPECT_TRUE(app::parse_script("wait 86400\nexpect-scene Main within 86400").ok()) << "a day is the longest wait";
}

// A file that is no script (a picture, a log) is not echoed line by line:
// a few errors, then the parser stops.
TEST(ScriptParser, StopsAfterAFewErrors) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "not a command " + std::to_string(i) + "\n";
    app::Script s = app::parse_script(text);
    // The list holds the errors up to the limit plus one last entry, the note that the parser
    // stopped. With a limit of 5, as the note says, that makes 6 entries.
    ASSERT_EQ(s.errors.size(), app::kMostErrors + 1);
    EXPECT_EQ(s.errors.back().line, static_cast<int>(app::kMostErrors) + 1);
    EXPECT_EQ(s.errors.back().message, "stopped after 5 errors; the rest is not read");
    // Here the fifth error is on the last line. The final newline does not count as more text, so
    // the list stays at five entries.
    EXPECT_TRUE(app::parse_script("fly\nfly\nfly\nfly\nfly\n").errors.size() == 5) << "nothing more to read: no note";
}

// Scripts on the disk: regular files of bounded size, opened without
// waiting on a FIFO that no one writes to.
TEST(ScriptFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    // The process id in the folder's name keeps test runs that go on at the same time from writing
    // into each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cookery_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / "plain.play").string(), fifo = (dir / "fifo.play").string(),
                      big = (dir / "big.play").string(), link = (dir / "link.play").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so its text is on the disk before anything reads it.
    std::ofstream(plain) << "back\n";
    // One byte over the limit, the smallest size that has to be refused.
    std::ofstream(big) << std::string(app::kLargestScript + 1, '#');
    // No one ever opens this FIFO for writing. A plain blocking open for reading would wait for a
    // writer, so a reader that opens it that way hangs the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to a regular file and is expected to be read: what counts is the file at its
    // end, not the link itself.
    std::filesystem::create_symlink(plain, link);
    struct Case {
        std::string path;
        bool read;
    };
    // Besides the good file and the link to it, the table has one path for each way to be refused:
    // a FIFO, a file that is too large, a folder, a device that would supply bytes without end,
    // and a path where nothing exists.
    const std::vector<Case> cases = {
        {plain, true}, {link, true}, {fifo, false}, {big, false}, {dir.string(), false},
        {"/dev/zero", false}, {(dir / "missing.play").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<std::string> text = app::read_script_file(c.path);
        EXPECT_EQ(text.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*text, "back\n");
        }
    }
    // Goes through load_script with the real reader, to show that the same refusal reaches a play
    // line. The absolute path is used as it stands and is not joined to the folder of top.play, as
    // the message shows.
    std::ofstream(dir / "top.play") << "play /dev/zero\n";
    app::Script s = app::load_script((dir / "top.play").string(), app::read_script_file);
    EXPECT_EQ(app::describe(s.errors), "line 1: /dev/zero cannot be read (a script is a regular file of at most 1024 KiB)\n");
    std::filesystem::remove_all(dir);
}

// A game stand-in: a scene name that changes after some time, objects by name.
class FakePlayer : public app::ScriptPlayer {
public:
    // Game time in seconds, moved on only by run_seconds, run_until and scrub. The scene, the
    // armed tool, the coins, the sprite and the sounds are all worked out from it, so a script
    // gives the same result on each run with no real waiting.
    float time = 0;
    float scene_changes_at = 2;
    // What has_object knows. Tool, Next and Press are not in the list: armed, tappable and sprite
    // answer for them by name, so an expect-object or a tap on one of them would fail.
    std::vector<std::string> objects = {"Play"};
    // The actions in the order they were carried out. Waits and checks leave no entry, so tests
    // can tell from it how far a script ran.
    std::vector<std::string> log;
    float armed_at = 1.5f;    // "Tool" is armed from then on
    float settles_at = 1.5f;  // "Next" slides in until then

    void run_seconds(double s) override { time += static_cast<float>(s); }
    // Polls before it moves the time, so a condition that already holds costs none. From time 0,
    // waiting 3 s for MainMenu polls at 0, 0.5, 1, 1.5 and 2 and returns with the time at 2. When
    // the condition fails, one more poll follows the loop: with s at 0.5 it is asked at 0, 0.5 and
    // 1, and the time stays at 1.
    bool run_until(const std::function<bool()>& pred, double s) override {
        for (float t = 0; t <= s; t += 0.5f, time += 0.5f)
            if (pred()) return true;
        return pred();
    }
    // Logs before it looks the object up, so a failed tap still shows in the log, unlike a failed
    // drag or scrub. It leaves the error text untouched; the words 'no object Gone' in the tests
    // therefore come from the runner.
    bool tap(const std::string& p, std::string*) override {
        log.push_back("tap " + p);
        return has_object(p);
    }
    // Both ends must exist before anything is logged. The error names the first one missing: a if
    // it is not there, otherwise b, as in 'no object Bin' for a drag from Play.
    bool drag(const std::string& a, const std::string& b, std::string* error) override {
        if (!has_object(a) || !has_object(b)) {
            *error = "no object " + (has_object(a) ? b : a);
            return false;
        }
        log.push_back("drag " + a + " " + b);
        return true;
    }
    // "Tool" is taken off the pointer after being scrubbed a second.
    bool scrub(const std::string& a, const std::string& b, double s, std::string* error) override {
        if (!has_object(a) || !has_object(b)) {
            *error = "no object " + (has_object(a) ? b : a);
            return false;
        }
        log.push_back("scrub " + a + " " + b);
        // The scrub takes one second, or as long as it is given if that is less. With s at 2 the
        // time moves on by 1 and the scrub succeeds; with 0.5 it moves on by 0.5 and the scrub
        // fails with 'was still held'.
        time += static_cast<float>(std::min(s, 1.0));
        if (s < 1) *error = a + " was still held";
        return s >= 1;
    }
    void back() override { log.push_back("back"); }
    std::string active_scene() const override { return time >= scene_changes_at ? "MainMenu" : "Loading"; }
    bool has_object(const std::string& p) const override {
        return std::find(objects.begin(), objects.end(), p) != objects.end();
    }
    bool armed(const std::string& p) const override { return p == "Tool" && time >= armed_at; }
    // Next counts as tappable from 0.5 s, but its x grows by 100 a second until settles_at and
    // then rests at 150. The position lets the runner see that the button still moves:
    // 'expect-tappable Next within 1' has to fail although this returns true at 0.5 s and 1 s.
    bool tappable(const std::string& p, float* x, float* y) const override {
        *x = std::min(time, settles_at) * 100;
        *y = 300;
        return p == "Next" && time >= 0.5f;  // on screen from 0.5 s
    }
    // The balance reads 5 until coins_paid_at and 35 from then on, a change of 30. No value means
    // that the key is not stored, which the runner reports in other words than a wrong value.
    std::optional<std::string> stored(const std::string& key) const override {
        if (key != "Current_Coins") return std::nullopt;
        return std::to_string(time >= coins_paid_at ? 35 : 5);
    }
    float coins_paid_at = 3;
    // "Press" is down until then, then up; nothing else has a picture.
    std::optional<std::string> sprite(const std::string& p) const override {
        if (p != "Press") return std::nullopt;
        return time >= press_up_at ? "press_up" : "press_down";
    }
    float press_up_at = 2;
    bool screenshot(const std::string& f, std::string*) override {
        log.push_back("shot " + f);
        return true;
    }
    // A stream prints 12.5 and 700 in their short form, which is what the expected log holds;
    // std::to_string would write 12.500000.
    void press_at(double x, double y) override {
        std::ostringstream out;
        out << "press-at " << x << " " << y;
        log.push_back(out.str());
    }
    // The trace: oil_Drop loops from the start until 2 s, Sound_3 plays at 1 s.
    struct Heard {
        float at;
        bool play;
        std::string clip;
    };
    // Has to stay sorted by time, because sound_mark counts entries from the front and stops at
    // the first one still to come.
    std::vector<Heard> heard = {{0, true, "oil_Drop"}, {1, true, "Sound_3"}, {2, false, "oil_Drop"}};
    // The mark is the number of entries heard up to now, and an entry due at this very moment
    // counts. So a mark taken at time 0 is already 1, past the start of oil_Drop. That is why a
    // script that waits 0.4 s for Sound_3 reports that it heard nothing.
    uint64_t sound_mark() const override {
        uint64_t n = 0;
        while (n < heard.size() && heard[n].at <= time) ++n;
        return n;
    }
    // Gives the clips started between the mark and now, leaving out the entries that are stops.
    // With a mark of 1 taken at 0.5 s and the time now 2, entries 1 and 2 are looked at, and only
    // Sound_3 is returned.
    std::vector<std::string> sounds_since(uint64_t mark) const override {
        std::vector<std::string> out;
        for (uint64_t i = mark; i < sound_mark(); ++i)
            if (heard[i].play) out.push_back(heard[i].clip);
        return out;
    }
    bool sounding(const std::string& clip) const override { return clip == "oil_Drop" && time < 2; }
};

// Each row runs one script against a new player. The log proves the order and the stop: a line
// after the failing one must leave no entry, so the 'back' after 'tap Gone' is missing from the
// expected log.
TEST(ScriptRunner, RunsInOrderAndStopsAtTheFirstFailure) {
    struct Case {
        std::string text;
        bool ok;
        // Compared as a whole, and empty for a script that succeeds. The scene named in it is the
        // one at the moment of failure: a check that waits 3 s for Play to be tappable fails in
        // MainMenu, since the scene changed at 2 s.
        std::string message;
        std::vector<std::string> log;
    } cases[] = {
        {"tap Play\nexpect-scene MainMenu within 3\nback\nscreenshot a.png", true, "", {"tap Play", "back", "shot a.png"}},
        {"expect-scene MainMenu within 1\nback", false, "line 1: expected scene MainMenu, but the scene is Loading", {}},
        {"wait 1\n\ntap Gone\nback", false, "line 3: no object Gone", {"tap Gone"}},
        {"drag Play onto Bin", false, "line 1: no object Bin", {}},
        {"scrub Play over Play within 2\nback", true, "", {"scrub Play Play", "back"}},
        {"scrub Play over Play within 0.5", false, "line 1: Play was still held", {"scrub Play Play"}},
        {"expect-object Menu", false, "line 1: expected object Menu in scene Loading", {}},
        {"expect-armed Tool within 2\ntap Play", true, "", {"tap Play"}},
        {"expect-armed Tool within 0.5", false, "line 1: expected Tool to be armed in scene Loading", {}},
        {"expect-tappable Next within 3\ntap Play", true, "", {"tap Play"}},
        {"expect-tappable Next within 1", false, "line 1: expected Next to be tappable in scene Loading", {}},
        {"expect-tappable Play within 3", false, "line 1: expected Play to be tappable in scene MainMenu", {}},
        {"expect-stored Current_Coins 35 within 4\nback", true, "", {"back"}},
        {"expect-stored Current_Coins 35 within 1", false,
         "line 1: expected stored Current_Coins = 35, but it reads 5", {}},
        {"expect-stored LevelPart1 5", false, "line 1: expected stored LevelPart1 = 5, but it is not stored", {}},
        {"expect-sprite Press press_up within 3\nback", true, "", {"back"}},
        {"expect-sprite Press press_up within 0.5", false,
         "line 1: expected Press to show sprite press_up, but it shows press_down in scene Loading", {}},
        {"expect-sprite Plate plate", false,
         "line 1: expected Plate to show sprite plate, but it shows no sprite in scene Loading", {}},
        // Changes count from what the key read as the script began (5 coins).
        {"expect-change Current_Coins +30 within 4\nback", true, "", {"back"}},
        {"wait 4\nexpect-change Current_Coins 30", true, "", {}},
        {"expect-change Current_Coins 30 within 1", false,
         "line 1: expected stored Current_Coins = 35 (5 and 30), but it reads 5", {}},
        {"expect-change Current_Coins -5", false, "line 1: expected stored Current_Coins = 0 (5 and -5), but it reads 5", {}},
        {"expect-change LevelPart1 1", false,
         "line 1: expected stored LevelPart1 to change by 1, but it held no whole number as the script began", {}},
        // A key not stored as the script began counts from its unstored value;
        // a stored one from what it reads.
        {"unstored LevelPart1 4\nexpect-change LevelPart1 -4", false,
         "line 2: expected stored LevelPart1 = 0 (4 and -4), but it is not stored", {}},
        {"expect-change Current_Coins 30 within 4\nunstored Current_Coins 100", true, "", {}},
        {"expect-change Current_Coins 9223372036854775807", false,
         "line 1: expected stored Current_Coins to change by 9223372036854775807, past the largest whole number", {}},
        {"play other.play", false, "line 1: other.play was not read (scripts are read with load_script)", {}},
        {"press-at 12.5 700\nback", true, "", {"press-at 12.5 700", "back"}},
        // Sounds are heard from the last action (or the script's start) on;
        // quiet is checked from its own line on.
        {"expect-sound Sound_3 within 2", true, "", {}},
        {"wait 1.5\nexpect-sound Sound_3", true, "", {}},
        {"expect-sound Sound_3 within 0.4", false,
         "line 1: expected sound Sound_3 within 0.4 s in scene Loading, but since the last action it heard nothing", {}},
        {"wait 1.5\ntap Play\nexpect-sound Sound_3", false,
         "line 3: expected sound Sound_3 in scene MainMenu, but since the last action it heard nothing", {"tap Play"}},
        {"wait 0.5\nback\nwait 1\nexpect-sound Sound_3", true, "", {"back"}},
        {"expect-no-sound Sound_3 for 0.4", true, "", {}},
        {"expect-no-sound Sound_3 for 2", false,
         "line 1: expected no sound Sound_3 for 2 s in scene Loading, but it started (heard: Sound_3)", {}},
        {"wait 1.5\nexpect-no-sound Sound_3 for 1", true, "", {}},
        {"expect-no-sound oil_Drop", false, "line 1: expected no sound oil_Drop in scene Loading, but a loop of it still plays",
         {}},
        {"wait 2.5\nexpect-no-sound oil_Drop for 1", true, "", {}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, because the time and the log carry on from one run to the next
        // and the rows count on starting at 0 with 5 coins.
        FakePlayer p;
        app::Script s = app::parse_script(c.text);
        ASSERT_TRUE(s.ok()) << c.text;
        app::ScriptResult r = app::run_script(s, p);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(p.log, c.log) << c.text;
    }
}

// Coins in the air: 30 asked for at the start, landing one a frame from 1 s
// on (frames of 0.5 s, as slow as they come), unless the game stands still.
class CoinsInTheAir : public FakePlayer {
public:
    bool frozen = false;
    // The first coin lands at 1 s and one more each 0.5 s: at 0.5 s the sum gives 0, at 1 s it
    // gives 1, at 2 s it gives 3, and the thirtieth lands at 15.5 s. The clamp covers the time
    // before the first coin, where the sum is negative, and the time after the last.
    int landed() const { return frozen ? 0 : std::clamp(static_cast<int>((time - 1) / 0.5f) + 1, 0, 30); }
    std::optional<std::string> stored(const std::string& key) const override {
        if (key != "Current_Coins") return std::nullopt;
        return std::to_string(5 + landed());
    }
    // The coins still flying and those landed add up to 30 whatever the time. In a frozen game the
    // number stays at 30, so a runner that waited simply for it to reach 0 would not come back.
    int coins_in_flight() const override { return 30 - landed(); }
};

// A coin check whose time is up while coins are still in the air waits for
// them to land, and gives the result that the balance has once they have;
// no longer than they keep landing.
TEST(ScriptRunner, CoinChecksWaitForTheCoinsStillInTheAir) {
    // At 2 s, when the time of the first rows is up, three coins have landed and the key reads 8.
    // They can pass only if the runner waits on until 15.5 s. The row that asks for 31 shows that
    // a failure, too, is judged by the final 35 and not by the 8. In the frozen row no coin lands,
    // so the balance is still 5 when the runner gives up.
    struct Case {
        std::string text;
        bool frozen;
        bool ok;
        std::string message;
    } cases[] = {
        {"expect-change Current_Coins 30 within 2", false, true, ""},
        {"expect-stored Current_Coins 35 within 2", false, true, ""},
        {"expect-change Current_Coins 31 within 2", false, false,
         "line 1: expected stored Current_Coins = 36 (5 and 31), but it reads 35"},
        {"expect-change Current_Coins 30 within 2", true, false,
         "line 1: expected stored Current_Coins = 35 (5 and 30), but it reads 5"},
        {"expect-stored LevelPart1 5", false, false, "line 1: expected stored LevelPart1 = 5, but it is not stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.frozen ? " (the game stands still)" : ""));
        CoinsInTheAir p;
        p.frozen = c.frozen;
        app::ScriptResult r = app::run_script(app::parse_script(c.text), p);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message, c.message);
    }
}

// Scripts that play others: paths from the naming file's folder, errors at
// the play line with the file and its own line, each file read once.
class ScriptFiles {
public:
    // The text of each file under the exact path the loader must ask for. There is no clean-up of
    // paths here, so '../start.play' named in plays/lines/line.play is found only if the loader
    // turns it into plays/start.play first.
    std::map<std::string, std::string> files;
    // Filled before the lookup, so a path that is not there is recorded as well, and a second read
    // of the same file would show as a second entry.
    std::vector<std::string> reads;
    app::ScriptReader reader() {
        // The function holds a pointer to this object, which must therefore outlive it. It looks
        // into files at each call, so a test may change a text and load again.
        return [this](const std::string& path) -> std::optional<std::string> {
            reads.push_back(path);
            auto f = files.find(path);
            if (f == files.end()) return std::nullopt;
            return f->second;
        };
    }
};

TEST(ScriptLoader, ReadsPlayedScriptsFromTheirFolders) {
    ScriptFiles fs;
    fs.files = {
        {"plays/whole.play", "play start.play\nplay lines/line.play\nplay lines/line.play\nback\n"},
        {"plays/start.play", "tap Play\n"},
        {"plays/lines/line.play", "play ../start.play\ndrag Play onto Play\n"},
    };
    app::Script s = app::load_script("plays/whole.play", fs.reader());
    ASSERT_TRUE(s.ok()) << app::describe(s.errors);
    // start.play is named in two scripts and line.play twice in one, yet each appears once, in the
    // order in which the loader first meets them.
    EXPECT_EQ(fs.reads, (std::vector<std::string>{"plays/whole.play", "plays/start.play", "plays/lines/line.play"}))
        << "each file is read once";
    ASSERT_EQ(s.commands.size(), 4u);
    ASSERT_NE(s.commands[1].script, nullptr);
    // Both play lines share one parsed script, which is how the file can be read once and run
    // twice.
    EXPECT_EQ(s.commands[1].script, s.commands[2].script);

    FakePlayer p;
    app::ScriptResult r = app::run_script(s, p);
    EXPECT_TRUE(r.ok) << r.message;
    // Traced from the top: start.play taps; line.play plays start.play, which taps, and then
    // drags; the second line.play does the same again; 'back' comes last.
    EXPECT_EQ(p.log, (std::vector<std::string>{"tap Play", "tap Play", "drag Play Play", "tap Play", "drag Play Play", "back"}));

    // A failure inside names the way down to it; the run stops there.
    fs.files["plays/lines/line.play"] = "play ../start.play\ntap Gone\n";
    // Only the log is emptied. The player keeps its time from the first run, which matters to
    // neither the taps nor the plays here. The script is loaded again because the commands already
    // loaded still hold the old text of line.play.
    p.log.clear();
    r = app::run_script(app::load_script("plays/whole.play", fs.reader()), p);
    EXPECT_FALSE(r.ok);
    // The line given is that of the script the run was started with, where line.play is first
    // played. The line inside line.play appears only in the message, and that both are 2 is
    // chance.
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.message, "line 2: in lines/line.play: line 2: no object Gone");
    EXPECT_EQ(p.log, (std::vector<std::string>{"tap Play", "tap Play", "tap Gone"}));
}

TEST(ScriptLoader, ReportsErrorsOfPlayedScriptsAtThePlayLine) {
    const std::string cannot_read = "cannot be read (a script is a regular file of at most 1024 KiB)";
    struct Case {
        std::map<std::string, std::string> files;
        std::string errors;
    } cases[] = {
        {{{"a.play", "back\nplay b.play\n"}, {"b.play", "tap\nwait x\n"}},
         "line 2: in b.play: line 1: usage: tap OBJECT\nline 2: in b.play: line 2: 'x' is not a number of seconds\n"},
        {{{"a.play", "play missing.play\nfly\n"}}, "line 1: missing.play " + cannot_read + "\nline 2: unknown command 'fly'\n"},
        {{{"a.play", "play a.play\n"}}, "line 1: a.play plays itself\n"},
        {{{"a.play", "play b.play\n"}, {"b.play", "play c.play\n"}, {"c.play", "play a.play\n"}},
         "line 1: in b.play: line 1: in c.play: line 1: a.play plays itself through b.play, c.play\n"},
        {{{"a.play", "play b.play\n"}, {"b.play", "play ./b.play\n"}}, "line 1: in b.play: line 1: ./b.play plays itself\n"},
        {{}, "a.play " + cannot_read + "\n"},
    };
    // A loop the paths do not show, as through a link in the file system: every name a new one.
    {
        app::Script s = app::load_script("a.play", [](const std::string& path) -> std::optional<std::string> {
            // Each script plays one a folder deeper: a.play names x/a.play, which is asked for as
            // x/a.play and names x/a.play again, now meaning x/x/a.play. No path comes twice, so
            // comparing paths cannot end this; the limit on depth has to.
            return "play x/" + std::filesystem::path(path).filename().string() + "\n";
        });
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.errors[0].message.find("is played more than 32 scripts deep"), std::string::npos) << s.errors[0].message;
    }
    for (const Case& c : cases) {
        ScriptFiles fs;
        fs.files = c.files;
        app::Script s = app::load_script("a.play", fs.reader());
        EXPECT_EQ(app::describe(s.errors), c.errors);
    }
}

// Each script counts its changes from its own start: a played script from
// where it began, the script that plays it from where that one began.
TEST(ScriptLoader, ChangesCountFromTheStartOfTheirOwnScript) {
    ScriptFiles fs;
    // At the start of a.play the balance is 5, and after the wait of 3 s it is 35. b.play starts
    // from 35, so a change of 0 holds there; counted from the 5 of a.play it would want 5 and
    // fail. Back in a.play, 35 is 30 more than its own start.
    fs.files = {{"a.play", "wait 3\nplay b.play\nexpect-change Current_Coins 30\n"},
                {"b.play", "expect-change Current_Coins 0\n"}};
    FakePlayer p;
    app::ScriptResult r = app::run_script(app::load_script("a.play", fs.reader()), p);
    EXPECT_TRUE(r.ok) << r.message;
}

TEST(ScriptRunner, SeedStartsTheRandomNumbersAgain) {
    engine::Random::seed(7);
    const int first = engine::Random::range(0, 1 << 30);
    // A second draw moves the generator on, so the draw after the script can equal the first one
    // only if the seed line really started the sequence again. The wide range makes an equal
    // number by chance very unlikely.
    engine::Random::range(0, 1 << 30);
    FakePlayer p;
    ASSERT_TRUE(app::run_script(app::parse_script("seed 7"), p).ok);
    EXPECT_EQ(engine::Random::range(0, 1 << 30), first);
}

// The game player on a real world: events land where the objects are.
class HarnessHost : public app::ScriptHost {
public:
    explicit HarnessHost(cookery::testing::Harness& h) : h_(h) {}
    engine::World& world() override { return h_.world(); }
    // Runs one frame and copies the input events of that frame, so that a test can look at a whole
    // tap or drag after it is over. They pile up in seen until a test clears it. Returning true
    // tells the player that the game is still running.
    bool step() override {
        auto& in = h_.world().system<engine::InputState>();
        h_.step();
        for (const auto& e : in.frame_events()) seen.push_back(e);
        return true;
    }
    // The length of a harness frame, from which the player works out how many steps a time in
    // seconds takes.
    float frame_seconds() const override { return cookery::testing::Harness::kStep; }
    bool screenshot(const std::string&, std::string*) override { return false; }
    std::vector<engine::InputEvent> seen;

private:
    cookery::testing::Harness& h_;
};

TEST(GamePlayer, TapsAndDragsAtTheObjectsPositions) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [
        {"name": "Tool_0", "position": [100, 200, 0], "components": [{"type": "BoxCollider2D", "size": [20, 20]}]},
        {"name": "Plate", "position": [400, 300, 0], "components": [{"type": "BoxCollider2D", "size": [20, 20]}]},
        {"name": "Hidden", "active": false}
    ]})");
    HarnessHost host(h);
    app::GamePlayer player(host);
    std::string error;
    ASSERT_TRUE(player.tap("Tool_0", &error)) << error;
    ASSERT_GE(host.seen.size(), 3u);
    // The press is the second event: another comes before it, and the release comes last. Both the
    // order and the position matter, as the press must land on the object's own position.
    EXPECT_EQ(host.seen[1].type, engine::InputEvent::Type::PointerDown);
    EXPECT_EQ(host.seen[1].position, (engine::Vec2{100, 200}));
    EXPECT_EQ(host.seen.back().type, engine::InputEvent::Type::PointerUp);

    host.seen.clear();
    player.drag_steps = 4;
    ASSERT_TRUE(player.drag("Tool_0", "Plate", &error)) << error;
    EXPECT_EQ(host.seen.front().position, (engine::Vec2{100, 200}));
    EXPECT_EQ(host.seen.back().type, engine::InputEvent::Type::PointerUp);
    // The release must be exactly on the target and not one step short of it, however many steps
    // the drag is cut into.
    EXPECT_EQ(host.seen.back().position, (engine::Vec2{400, 300}));
    EXPECT_EQ(h.world().system<engine::InputState>().mouse_position(), (engine::Vec2{400, 300}));

    EXPECT_FALSE(player.tap("Hidden", &error));
    EXPECT_EQ(error, "the player cannot reach \"Hidden\": it is inactive (scene Fixture)");
    EXPECT_FALSE(player.has_object("Hidden"));
    EXPECT_TRUE(player.has_object("Plate"));

    host.seen.clear();
    player.back();
    ASSERT_FALSE(host.seen.empty());
    EXPECT_EQ(host.seen[0].type, engine::InputEvent::Type::KeyDown);
    EXPECT_EQ(host.seen[0].key, engine::Key::Escape);

    // A script line that names no object ends the run with its line.
    app::ScriptResult r = app::run_script(app::parse_script("tap Plate\ntap Nothing"), player);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.message, "line 2: the player cannot reach \"Nothing\": no object has that path (scene Fixture)");
}

// A host whose frames cost nothing: it only counts them, and closes the game
// after a bound so that a wait that never ends fails instead of hanging.
class CountingHost : public app::ScriptHost {
public:
    explicit CountingHost(cookery::testing::Harness& h) : h_(h) {}
    engine::World& world() override { return h_.world(); }
    // Returns false once the bound is passed, which tells the player that the game has closed. The
    // world is not stepped at all, so its scene cannot change during the wait.
    bool step() override { return ++frames <= kBound; }
    float frame_seconds() const override { return cookery::testing::Harness::kStep; }
    bool screenshot(const std::string&, std::string*) override { return false; }
    // Well above the 1,200,000 frames that the test expects, so it comes into play only when a
    // wait runs on too long.
    static constexpr long long kBound = 2'000'000;
    long long frames = 0;

private:
    cookery::testing::Harness& h_;
};

TEST(GamePlayer, LongWaitsEndOnTime) {
    cookery::testing::Harness h;
    // Over 20,000 s a float sum of 1/60 s frames is two minutes out (and a
    // few days on it stops growing).
    for (const char* line : {"wait 20000", "expect-scene Elsewhere within 20000"}) {
        SCOPED_TRACE(line);
        CountingHost host(h);
        app::GamePlayer player(host);
        app::Script s = app::parse_script(line);
        ASSERT_TRUE(s.ok());
        app::run_script(s, player);
        // 20,000 s at 60 frames a second are 1,200,000 frames, with one frame of leeway for
        // rounding at the end. The script's own result is not looked at: the wait for a scene that
        // does not come is meant to fail, and only the moment at which it gives up counts.
        EXPECT_NEAR(static_cast<double>(host.frames), 1'200'000.0, 1.0);
    }
}

TEST(GamePlayer, AQuotedNameReachesAnObjectWithSpacesInItsName) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Canvas", "children": [{"name": "Play Button", "position": [30, 40, 0],
        "components": [{"type": "BoxCollider2D", "size": [20, 20]}]}]}]})");
    HarnessHost host(h);
    app::GamePlayer player(host);
    // The two lines quote the path in different ways, once as a whole and once only the part with
    // the space, and both must reach the same child of Canvas.
    app::ScriptResult r = app::run_script(app::parse_script("tap \"Canvas/Play Button\"\nexpect-object Canvas/\"Play Button\""), player);
    EXPECT_TRUE(r.ok) << r.message;
    ASSERT_GE(host.seen.size(), 2u);
    EXPECT_EQ(host.seen[1].position, (engine::Vec2{30, 40}));
}

}  // namespace

// Armed tools and tappable buttons on a real scene: a drag handler switched
// on arms, and so does a click listener of code on an interactable button; a
// button is tappable only on screen, in front and interactable.
TEST(GamePlayer, TellsArmedToolsAndTappableButtons) {
    cookery::testing::Harness h;
    // Positions count from the centre of the 1280 by 720 canvas. Next at 0 is thus at x 640, and
    // Away at 900 would be at 1540, past the right edge. Cover has the place of Covered, is larger
    // and comes later among the children, so it lies in front.
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Pin", "rect": {"pos": [-300, 0], "size": [200, 40]}, "components": [{"type": "Image"}, {"type": "Slider", "enabled": false}]},
        {"name": "Next", "rect": {"pos": [0, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Covered", "rect": {"pos": [300, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Cover", "rect": {"pos": [300, 0], "size": [200, 200]}, "components": [{"type": "Image"}]},
        {"name": "Away", "rect": {"pos": [900, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    h.step();
    HarnessHost host(h);
    app::GamePlayer player(host);
    EXPECT_FALSE(player.armed("Canvas/Pin"));
    h.find("Canvas/Pin")->get_component<engine::Slider>()->set_enabled(true);
    EXPECT_TRUE(player.armed("Canvas/Pin"));
    // A button is armed once code listens to its clicks (a button armed
    // instead of a tool), and only while it can be pressed.
    auto* next = h.find("Canvas/Next")->get_component<engine::Button>();
    EXPECT_FALSE(player.armed("Canvas/Next")) << "only the scene's own bindings";
    engine::ListenerId id = next->onClick.add_listener([] {});
    EXPECT_TRUE(player.armed("Canvas/Next"));
    // The listener is still attached here, so only the interactable flag can make the answer
    // change. The flag is set back before the listener is removed, so that the last check in turn
    // depends on the listener alone.
    next->set_interactable(false);
    EXPECT_FALSE(player.armed("Canvas/Next")) << "not while it cannot be pressed";
    next->set_interactable(true);
    next->onClick.remove_listener(id);
    EXPECT_FALSE(player.armed("Canvas/Next"));
    float x = 0, y = 0;
    EXPECT_TRUE(player.tappable("Canvas/Next", &x, &y));
    EXPECT_FLOAT_EQ(x, 640);
    EXPECT_FALSE(player.tappable("Canvas/Covered", &x, &y)) << "another picture lies in front";
    EXPECT_FALSE(player.tappable("Canvas/Away", &x, &y)) << "off screen";
    // Next was tappable a few lines above and nothing else has changed since, so this isolates the
    // flag.
    h.find("Canvas/Next")->get_component<engine::Button>()->set_interactable(false);
    EXPECT_FALSE(player.tappable("Canvas/Next", &x, &y));
}

// The sprite a script waits for: a UI image's or a world sprite's, and
// nothing for an object that is hidden or shows a plain colour.
TEST(GamePlayer, ReadsTheSpriteAnObjectShows) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Press", "rect": {"size": [100, 100]}, "components": [{"type": "Image", "sprite": "press_up"}]},
        {"name": "Plain", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
        {"name": "Hidden", "active": false, "rect": {"size": [100, 100]}, "components": [{"type": "Image", "sprite": "press_up"}]}]},
      {"name": "Pan", "components": [{"type": "SpriteRenderer", "sprite": "frying_pan", "size": [1, 1]}]}]})");
    h.step();
    HarnessHost host(h);
    app::GamePlayer player(host);
    EXPECT_EQ(player.sprite("Canvas/Press"), "press_up");
    h.find("Canvas/Press")->get_component<engine::Image>()->set_sprite("press_down");
    // Read with no frame run in between: the player reports the sprite set on the component now,
    // not the one from the last frame.
    EXPECT_EQ(player.sprite("Canvas/Press"), "press_down");
    EXPECT_EQ(player.sprite("Pan"), "frying_pan");
    EXPECT_EQ(player.sprite("Canvas/Plain"), std::nullopt);
    // Hidden has a sprite of its own, so the empty answer can come only from its being inactive.
    // Plain is the opposite case, an active image without a sprite.
    EXPECT_EQ(player.sprite("Canvas/Hidden"), std::nullopt);
    EXPECT_EQ(player.sprite("Canvas/Nothing"), std::nullopt);
}

// Taps and drags go only where a player's could, and say why not: off the
// picture, behind a panel, not interactable, still moving. A press at a
// window point off the picture reaches nothing.
TEST(GamePlayer, PressesOnlyWhatAPlayerCouldAndSaysWhyNot) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Next", "rect": {"pos": [800, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Food", "rect": {"pos": [-300, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Pause_Panel", "rect": {"pos": [-300, 0], "size": [300, 300]}, "components": [{"type": "Image"}]},
        {"name": "Off", "rect": {"pos": [300, 0], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
        {"name": "Home", "rect": {"pos": [0, 200], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Loose", "position": [100, 100, 0]}]})");
    h.step();
    HarnessHost host(h);
    app::GamePlayer player(host);
    // Counts the clicks on all four buttons together, so a press that lands on the wrong button is
    // noticed as well.
    int clicks = 0;
    for (const char* b : {"Canvas/Next", "Canvas/Food", "Canvas/Off", "Canvas/Home"})
        h.find(b)->get_component<engine::Button>()->onClick.add_listener([&] { ++clicks; });
    // An empty message means that the script passes. That holds for the two press-at lines: their
    // x of 1300 and -4 lie outside the 1280 wide picture, and such a press is no error but reaches
    // nothing. In the other rows the verb is refused before the pointer goes down. Next, 800 right
    // of the centre at 640, is reported at 1440.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"tap Canvas/Next", "line 1: Canvas/Next is outside the picture at (1440, 360) (scene Fixture)"},
        {"tap Canvas/Food", "line 1: Canvas/Food is behind Canvas/Pause_Panel (scene Fixture)"},
        {"tap Canvas/Off", "line 1: Canvas/Off is not interactable (scene Fixture)"},
        {"drag Canvas/Next onto Canvas/Home", "line 1: Canvas/Next is outside the picture at (1440, 360) (scene Fixture)"},
        {"scrub Canvas/Food over Canvas/Home within 1", "line 1: Canvas/Food is behind Canvas/Pause_Panel (scene Fixture)"},
        {"tap Loose", "line 1: Loose takes no press at (100, 100) (no collider there) (scene Fixture)"},
        {"press-at 1300 200\npress-at -4 200", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        app::ScriptResult r = app::run_script(app::parse_script(c.line), player);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(clicks, 0);
        // The events are not cleared between rows, so each row also checks the earlier ones again.
        // No refused line may leave even a press without a release.
        for (const auto& e : host.seen) EXPECT_NE(e.type, engine::InputEvent::Type::PointerDown);
    }
    // On the picture the same verbs press.
    app::ScriptResult r = app::run_script(app::parse_script("tap Canvas/Home\npress-at 640 160"), player);
    EXPECT_TRUE(r.ok) << r.message;
    // One click is from the tap and one from press-at. A window point counts y from the top and
    // the screen from the bottom: 720 - 160 = 560, which is Home's centre, 360 + 200.
    EXPECT_EQ(clicks, 2) << "the press at the window point (640, 160) is Home's, at (640, 560) on the screen";

    // A button that slides is pressed only once it stands still; one that
    // never does, never.
    auto* home = h.find("Canvas/Home")->rect_transform();
    // Moves the button by 5 on each update, so its position differs from frame to frame and a wait
    // for it to stand still cannot succeed.
    struct Slide : engine::Component {
        engine::RectTransform* rt = nullptr;
        void update() override { rt->set_anchored_position(rt->anchored_position() + engine::Vec2{5, 0}); }
    };
    auto* slide = h.find("Canvas/Home")->add_component<Slide>();
    // Has to be set before the next frame runs, because update uses the pointer without a check.
    slide->rt = home;
    r = app::run_script(app::parse_script("tap Canvas/Home"), player);
    // The player gives up after a bounded number of frames and reports it as a failure, without
    // having pressed: the count of clicks stays at 2.
    EXPECT_NE(r.message.find("Canvas/Home is still moving after 120 frames"), std::string::npos) << r.message;
    EXPECT_EQ(clicks, 2);
}

// The sound trace, as the scripts hear it: a source's clip starting and a
// loop stopping.
TEST(GamePlayer, HearsTheClipsSourcesStartAndTheLoopsThatStillPlay) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [
        {"name": "Pour", "components": [{"type": "AudioSource", "clip": "oil_Drop", "loop": true}]},
        {"name": "Ding", "components": [{"type": "AudioSource", "clip": "Sound_3"}]}]})");
    HarnessHost host(h);
    app::GamePlayer player(host);
    auto* pour = h.find("Pour")->get_component<engine::AudioSource>();
    auto* ding = h.find("Ding")->get_component<engine::AudioSource>();
    // Taken before either source plays, so that both starts fall after the mark.
    const uint64_t start = player.sound_mark();
    pour->play();
    ding->play();
    // No frame runs between the calls and this check: a start enters the trace at the call of
    // play, and the clips come back in the order they were started.
    EXPECT_EQ(player.sounds_since(start), (std::vector<std::string>{"oil_Drop", "Sound_3"}));
    EXPECT_TRUE(player.sounding("oil_Drop"));
    EXPECT_FALSE(player.sounding("Sound_3")) << "only loops sound on";
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Debug, "sound: play Sound_3"));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Debug, "sound: play oil_Drop (loop)"));
    app::ScriptResult r = app::run_script(app::parse_script("expect-no-sound oil_Drop"), player);
    // Without a 'for' clause the check covers only the present moment, and a loop that is still
    // playing is enough to fail it, although it started before the line.
    EXPECT_EQ(r.message, "line 1: expected no sound oil_Drop in scene Fixture, but a loop of it still plays");
    pour->stop();
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Debug, "sound: stop oil_Drop"));
    // The start of oil_Drop is still in the trace, but it came before this line and so does not
    // count. With the loop stopped and nothing new started during the half second, the check
    // passes.
    r = app::run_script(app::parse_script("expect-no-sound oil_Drop for 0.5"), player);
    EXPECT_TRUE(r.ok) << r.message;
}
