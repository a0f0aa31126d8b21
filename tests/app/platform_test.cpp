// SDL events to engine input, links, generated tones and the mixer backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

#include "app/sdl_audio.h"
#include "app/sdl_draw.h"
#include "app/sdl_input.h"
#include "app/sound_synth.h"
#include "app/url_opener.h"
#include "engine/ui/scripted_player.h"
#include "engine/store/prefs.h"
#include "tests/support/harness.h"

namespace {

using engine::InputEvent;
using Type = engine::InputEvent::Type;

// The picture is as wide as the window and 1000 * 9 / 16 = 562.5 high, which whole pixels cannot
// hold, so tests on this mapping allow an error of one pixel. The screen size is taken from the
// viewport, so the scale is 1 and only the band's offset and the y flip change a position.
app::InputMapping window_1000x1000() {
    // A square window: the 16:9 screen sits in a band in the middle.
    app::InputMapping m;
    m.vp = app::letterbox(1000, 1000);
    m.window_w = m.window_h = 1000;
    m.screen_size = {static_cast<float>(m.vp.w), static_cast<float>(m.vp.h)};
    return m;
}

// SDL_Event is a union, and motion and button events lay out their fields differently, so the
// coordinates must go into the member that matches the type. Everything else stays zero, the
// motion event's own button state included: whether a move is a drag can be known only from the
// PointerState.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5 in a window 1000 wide is
// pixel 500.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

// SDL sets repeat to nonzero on the key-downs it sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// Window events share one type; what happened is in the subtype, ev.
SDL_Event window(Uint8 ev) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
}

TEST(SdlInput, TranslatesEventsThroughTheLetterbox) {
    // The rows form one sequence, and the finger rows depend on those before them: 9001 gets 0 and
    // 42 gets 1, lifting 9001 frees 0 for finger 7, and 42 still lifts as 1. Finger 5 never went
    // down, so its move gives nothing. For the y flip, a press at window y 700 is 781 - 700 = 81
    // on the screen.
    const app::InputMapping m = window_1000x1000();  // viewport y 218..781
    struct Case {
        const char* what;
        SDL_Event e;
        bool some;
        Type type;
        int pointer;
        bool touch;
        engine::Vec2 pos;
    } cases[] = {
        // Window y-down from the top; screen y-up from the viewport's bottom.
        {"left down", mouse(SDL_MOUSEBUTTONDOWN, 0, 781), true, Type::PointerDown, 0, false, {0, 0}},
        {"left up top", mouse(SDL_MOUSEBUTTONUP, 500, 218), true, Type::PointerUp, 0, false, {500, 563}},
        {"right down", mouse(SDL_MOUSEBUTTONDOWN, 10, 700, SDL_BUTTON_RIGHT), true, Type::PointerDown, 1, false, {10, 81}},
        {"middle", mouse(SDL_MOUSEBUTTONDOWN, 10, 700, SDL_BUTTON_MIDDLE), true, Type::PointerDown, 2, false, {10, 81}},
        {"extra button", mouse(SDL_MOUSEBUTTONDOWN, 10, 700, SDL_BUTTON_X1), false, {}, 0, false, {}},
        {"move", mouse(SDL_MOUSEMOTION, 250, 500), true, Type::PointerMove, 0, false, {250, 281}},
        {"mouse from touch", mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false, {}, 0, false, {}},
        // Device finger ids become small numbers from 0, lowest free first.
        {"finger down", finger(SDL_FINGERDOWN, 0.5f, 0.5f, 9001), true, Type::PointerDown, 0, true, {500, 281}},
        {"second finger", finger(SDL_FINGERDOWN, 0.1f, 0.5f, 42), true, Type::PointerDown, 1, true, {100, 281}},
        {"finger move", finger(SDL_FINGERMOTION, 0.25f, 0.781f, 9001), true, Type::PointerMove, 0, true, {250, 0}},
        {"finger up", finger(SDL_FINGERUP, 0.5f, 0.5f, 9001), true, Type::PointerUp, 0, true, {500, 281}},
        {"third takes the free 0", finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7), true, Type::PointerDown, 0, true, {500, 281}},
        {"second up", finger(SDL_FINGERUP, 0.1f, 0.5f, 42), true, Type::PointerUp, 1, true, {100, 281}},
        {"unknown finger moves", finger(SDL_FINGERMOTION, 0.1f, 0.5f, 5), false, {}, 0, true, {}},
    };
    // One state serves all the rows. The right and middle buttons are still down when the fingers
    // arrive, yet the second finger gets 1, the right button's number too: fingers are numbered
    // apart from mouse buttons.
    app::PointerState fingers;
    for (const Case& c : cases) {
        auto out = app::translate(c.e, m, fingers);
        // Stops at the first wrong row, since later rows build on the state it leaves.
        ASSERT_EQ(out.has_value(), c.some) << c.what;
        // Rows that expect no event carry placeholder values, which must not be compared.
        if (!out) continue;
        EXPECT_EQ(out->type, c.type) << c.what;
        EXPECT_EQ(out->pointer, c.pointer) << c.what;
        EXPECT_EQ(out->touch, c.touch) << c.what;
        EXPECT_NEAR(out->position.x, c.pos.x, 1.0f) << c.what;
        EXPECT_NEAR(out->position.y, c.pos.y, 1.0f) << c.what;
    }
}

// A window wider than 16:9: bars left and right of the picture.
app::InputMapping window_2000x720() {
    // At full height the picture is 720 * 16 / 9 = 1280 wide, which leaves (2000 - 1280) / 2 = 360
    // for each bar. The scale is 1, so window (1000, 300) is screen (1000 - 360, 720 - 300) =
    // (640, 420).
    app::InputMapping m;
    m.vp = app::letterbox(2000, 720);  // x 360..1640
    m.window_w = 2000;
    m.window_h = 720;
    m.screen_size = {1280, 720};
    return m;
}

// Where a press begins decides what follows. One that begins in a bar is dropped together with its
// moves and release, even if it moves onto the picture; one that begins on the picture is followed
// to its release, with positions clamped to the picture's edge. So window x 100, which is 100 -
// 360 = -260, becomes 0, and a finger at 0.99 * 2000 - 360 = 1620 becomes 1280.
TEST(SdlInput, PressesInTheLetterboxBarsReachNothing) {
    const app::InputMapping m = window_2000x720();
    struct Case {
        const char* what;
        SDL_Event e;
        bool some;
        engine::Vec2 pos;
    } cases[] = {
        {"hover in the right bar", mouse(SDL_MOUSEMOTION, 1900, 300), false, {}},
        {"press in the right bar", mouse(SDL_MOUSEBUTTONDOWN, 1900, 300), false, {}},
        {"its release", mouse(SDL_MOUSEBUTTONUP, 1900, 300), false, {}},
        {"hover on the picture", mouse(SDL_MOUSEMOTION, 1000, 300), true, {640, 420}},
        {"press on the picture", mouse(SDL_MOUSEBUTTONDOWN, 1000, 300), true, {640, 420}},
        {"dragged into the left bar: held at the edge", mouse(SDL_MOUSEMOTION, 100, 300), true, {0, 420}},
        {"released in the bar: at the edge", mouse(SDL_MOUSEBUTTONUP, 100, 300), true, {0, 420}},
        {"hover in the left bar again", mouse(SDL_MOUSEMOTION, 100, 300), false, {}},
        {"finger down in a bar", finger(SDL_FINGERDOWN, 0.95f, 0.5f, 11), false, {}},
        {"that finger moves in", finger(SDL_FINGERMOTION, 0.5f, 0.5f, 11), false, {}},
        {"that finger lifts", finger(SDL_FINGERUP, 0.5f, 0.5f, 11), false, {}},
        {"finger down on the picture", finger(SDL_FINGERDOWN, 0.5f, 0.5f, 12), true, {640, 360}},
        {"that finger slides out", finger(SDL_FINGERMOTION, 0.99f, 0.5f, 12), true, {1280, 360}},
        {"and lifts outside", finger(SDL_FINGERUP, 0.99f, 0.5f, 12), true, {1280, 360}},
    };
    // Shared by all rows: the same move to (100, 300) gives an event while the button is down and
    // none after its release, so the order of the rows matters.
    app::PointerState state;
    for (const Case& c : cases) {
        auto out = app::translate(c.e, m, state);
        ASSERT_EQ(out.has_value(), c.some) << c.what;
        if (!out) continue;
        EXPECT_NEAR(out->position.x, c.pos.x, 1.0f) << c.what;
        EXPECT_NEAR(out->position.y, c.pos.y, 1.0f) << c.what;
    }
}

TEST(SdlInput, AClickInTheBarBesideThePizzaStepLeavesItsHiddenNextButtonAlone) {
    // The Next button waits off the right edge of the picture; in a wide
    // window the bar beside the picture lies where the button would be.
    cookery::testing::Harness h;
    h.load("Mode_5_0");
    h.run_seconds(3);
    const app::InputMapping m = window_2000x720();
    engine::Object* next = h.find("Canvas/Step_Overlay/Next");
    ASSERT_NE(next, nullptr);
    engine::Vec2 at{};
    // Used here only to find where the button lies; the click itself goes through translate, as
    // window events.
    engine::ScriptedPlayer player(h.world(), [&h](int n) {
        h.step(n);
        return true;
    });
    ASSERT_TRUE(player.locate("Canvas/Step_Overlay/Next", &at));
    ASSERT_GT(at.x, 1280.0f);  // off the picture
    // Undoes the letterbox mapping: adds the left bar's 360 and turns y over, so that screen
    // (1400, 100) would be window (1760, 620). This aims the click exactly at the hidden button.
    const int wx = static_cast<int>(at.x) + m.vp.x, wy = 720 - static_cast<int>(at.y);
    app::PointerState state;
    // A whole click: hover, press and release. Only what translate lets through reaches the game's
    // input, so a dropped event is simply not pushed.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        if (auto ev = app::translate(mouse(type, wx, wy), m, state)) h.world().system<engine::InputState>().push(*ev);
    // Gives a click that did get through time to show its effect; without it the checks below
    // could pass too early.
    h.run_seconds(1);
    EXPECT_EQ(h.world().active_scene_name(), "Mode_5_0");
    // A missing key and a stored 0 both count as not advanced; only a nonzero value fails.
    EXPECT_FALSE(engine::Prefs::has_key("LevelPart2") && engine::Prefs::get_int("LevelPart2") != 0);
}

// Mouse positions come in window units, here half as many as output pixels each way. (160, 90)
// doubles to (320, 180), and turning y over gives 720 - 180 = 540. The numbers are whole, so the
// comparison can be exact.
TEST(SdlInput, HighDensityWindowsScaleToOutputPixels) {
    app::InputMapping m;
    m.window_w = 640;
    m.window_h = 360;
    m.pixel_ratio_x = m.pixel_ratio_y = 2;
    m.vp = app::letterbox(1280, 720);
    m.screen_size = {1280, 720};
    app::PointerState fingers;
    auto out = app::translate(mouse(SDL_MOUSEBUTTONDOWN, 160, 90), m, fingers);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->position, (engine::Vec2{320, 540}));
}

TEST(SdlInput, KeysAndFocus) {
    // A default mapping will do, as keys and focus changes have no position.
    const app::InputMapping m;
    struct Case {
        SDL_Event e;
        bool some;
        Type type;
        engine::Key key;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), true, Type::KeyDown, engine::Key::Escape},
        {key(SDL_KEYUP, SDLK_ESCAPE), true, Type::KeyUp, engine::Key::Escape},
        {key(SDL_KEYDOWN, SDLK_AC_BACK), true, Type::KeyDown, engine::Key::Back},
        {key(SDL_KEYDOWN, SDLK_ESCAPE, 1), false, {}, {}},  // held-key repeats are not presses
        {key(SDL_KEYDOWN, SDLK_a), false, {}, {}},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), true, Type::FocusLost, {}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), true, Type::FocusGained, {}},
        {window(SDL_WINDOWEVENT_MOVED), false, {}, {}},
    };
    app::PointerState fingers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto out = app::translate(cases[i].e, m, fingers);
        ASSERT_EQ(out.has_value(), cases[i].some) << i;
        if (!out) continue;
        EXPECT_EQ(out->type, cases[i].type) << i;
        // Focus events have no key, so their rows leave it empty and it is not compared.
        if (out->type == Type::KeyDown || out->type == Type::KeyUp) {
            EXPECT_EQ(out->key, cases[i].key) << i;
        }
    }
}

// The command is a list of arguments, not a shell line, so the & and ? of a link need no quoting
// and the link stays one element. An empty list means the link was refused.
TEST(OpenLink, OnlyCheckedLinksBecomeAnArgumentVector) {
    EXPECT_EQ(app::open_link_command("https://example.com/a?b=1&c=2"),
              (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=2"}));
    // One sample for each way to be refused: empty text, other schemes, a word xdg-open would read
    // as an option, a line break inside an https link, and a bare path.
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "--help", "https://x.com/\nrm -rf",
                            "/bin/sh", "ftp://example.com"})
        EXPECT_TRUE(app::open_link_command(bad).empty()) << bad;
    // A refusal must also reach the caller of open_link, as false.
    EXPECT_FALSE(app::open_link("file:///etc/passwd"));
}

// xdg-open as a stand-in on a PATH of our own, or missing from it.
class OpenLinkRun : public ::testing::Test {
protected:
    // PATH is replaced, not extended, so an xdg-open installed on the machine cannot be found and
    // each test decides whether one exists. The process id in the folder's name keeps test
    // processes running side by side apart.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("cookery-open-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* p = std::getenv("PATH")) path_ = p;
        setenv("PATH", dir_.c_str(), 1);
        engine::Log::set_sink(nullptr);
        // The tests search the log, so messages from earlier tests must be gone.
        engine::Log::clear();
    }
    void TearDown() override {
        // The environment belongs to the whole process; tests that run later need the real PATH
        // back.
        setenv("PATH", path_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string path_;
};

// Two ways to fail: no xdg-open on PATH at all, then a file without execute permission, as a
// stream creates it. The log is read right after the call, so open_link must learn of the failed
// start before it returns.
TEST_F(OpenLinkRun, AnOpenerThatCannotStartIsAnErrorNotASuccess) {
    EXPECT_FALSE(app::open_link("https://example.com/games"));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "xdg-open could not be started"));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "https://example.com/games"));

    // Present but not runnable: the same.
    std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\n";
    // Otherwise the first failure's message would satisfy the check on the second.
    engine::Log::clear();
    EXPECT_FALSE(app::open_link("https://example.com/games"));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "xdg-open could not be started"));
}

TEST_F(OpenLinkRun, AStartedOpenerGetsTheLinkAsItsOneArgument) {
    auto opener = dir_ / "xdg-open";
    auto got = dir_ / "got";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << got.string() << ".tmp && /bin/mv "
                          << got.string() << ".tmp " << got.string() << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // A shell would split this link at & and run $(id), so it arrives unchanged only if no shell
    // reads it on the way.
    const std::string url = "https://example.com/a?b=1&c=$(id)";
    EXPECT_TRUE(app::open_link(url));
    // open_link may return before the opener has finished, so this polls every 10 ms, for up to
    // 500 * 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(got); ++i) usleep(10000);
    std::ifstream in(got);
    std::string seen((std::istreambuf_iterator<char>(in)), {});
    // The count 1 shows that the link came as a single argument.
    EXPECT_EQ(seen, "1|" + url);
    EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "Link"));
}

TEST(GeneratedTone, IsAValidWavWithAPitchFromTheName) {
    std::vector<uint8_t> w = app::tone_wav("coin", 8000, 0.1f);
    // A 44-byte header, then 8000 * 0.1 = 800 samples of 2 bytes each.
    ASSERT_EQ(w.size(), 44u + 800u * 2u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
    EXPECT_EQ(app::tone_pitch("coin"), app::tone_pitch("coin"));
    // Not silent.
    int loud = 0;
    // Samples are little-endian, low byte first: the bytes 00 F8 make 0xF800, which is -2048 as a
    // signed sample and counts as loud.
    for (size_t i = 44; i + 1 < w.size(); i += 2) loud += std::abs(static_cast<int16_t>(w[i] | (w[i + 1] << 8))) > 1000;
    EXPECT_GT(loud, 100);
    // Pitches stay in the scale's two octaves.
    for (const char* n : {"a", "click", "pour", "Salt", "done"}) {
        EXPECT_GE(app::tone_pitch(n), 329.0f);
        EXPECT_LT(app::tone_pitch(n), 1320.0f);
    }
}

TEST(SdlAudio, PlaysMissingClipsAsTonesOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device in tests
    ASSERT_TRUE(app::SdlAudio::open_device()) << SDL_GetError();
    {
        // The inner block destroys the audio object while the device is still open; close_device
        // must come after it.
        app::SdlAudio audio("/nonexistent");
        audio.play(1, "no_such_clip", 0.5f, true, false);
        EXPECT_TRUE(audio.is_generated("no_such_clip"));
        EXPECT_NEAR(audio.clip_length("no_such_clip"), 0.25f, 0.01f);
        int ch = audio.channel(1);
        ASSERT_GE(ch, 0);
        // Passing -1 asks for the volume without changing it. SDL_mixer's full volume is 128, so
        // 0.5 gives 64.
        EXPECT_EQ(Mix_Volume(ch, -1), 64);
        audio.set_muted(1, true);
        EXPECT_EQ(Mix_Volume(ch, -1), 0);
        audio.set_muted(1, false);
        // The new volume applies at once to the channel already playing.
        audio.set_volume(1, 1.0f);
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
        // Playing again restarts on one channel, not two.
        audio.play(1, "no_such_clip", 1, true, false);
        // With -1, Mix_Playing counts the busy channels of the whole mixer.
        EXPECT_EQ(Mix_Playing(-1), 1);
        // The last argument starts the sound muted, so its channel is at volume 0 from the
        // beginning.
        audio.play(2, "other", 1, false, true);
        EXPECT_EQ(Mix_Volume(audio.channel(2), -1), 0);
        audio.stop(1);
        // A negative channel means that the source is not playing.
        EXPECT_LT(audio.channel(1), 0);
        audio.set_listener_volume(0.5f);
        EXPECT_EQ(Mix_MasterVolume(-1), 64);
        // The master volume belongs to the mixer, not to this object, so it is put back for
        // whatever plays next.
        audio.set_listener_volume(1);
    }
    app::SdlAudio::close_device();
}

TEST(SdlAudio, AClipNameTooLongForAFileIsATone) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto root = std::filesystem::temp_directory_path() / ("cookery-sounds-" + std::to_string(::getpid()));
    // The sounds folder really exists, so it is the name alone that rules out a file.
    std::filesystem::create_directories(root / "sounds");
    ASSERT_TRUE(app::SdlAudio::open_device()) << SDL_GetError();
    {
        app::SdlAudio audio(root.string());
        const std::string clip(300, 'c');  // longer than a file name may be
        audio.play(1, clip, 1, false, false);
        EXPECT_TRUE(audio.is_generated(clip));
    }
    app::SdlAudio::close_device();
    std::filesystem::remove_all(root);
}

TEST(SdlAudio, PlaysCatalogueSoundsAndNamesAMissingClipOnce) {
    cookery::testing::Harness h;  // a fresh log
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(app::SdlAudio::open_device()) << SDL_GetError();
    {
        auto catalogue = std::make_shared<app::Catalogue>();
        catalogue->add_text(R"({"sounds": {"ding": {"kind": "chime"}, "splash": {"kind": "pour", "seconds": 2}}})", "t.json",
                            nullptr);
        // The root does not exist, so "ding" and "splash" can come only from the catalogue. A
        // catalogue sound does not count as generated; that is kept for the fallback tone.
        app::SdlAudio audio("/nonexistent", catalogue);
        EXPECT_FALSE(audio.is_generated("ding"));
        EXPECT_NEAR(audio.clip_length("splash"), 2.0f, 0.05f);
        audio.play(1, "ding", 1, false, false);
        EXPECT_GE(audio.channel(1), 0);
        audio.play(2, "nothing_here", 1, false, false);
        // Played a second time to show that the warning is not repeated.
        audio.play(2, "nothing_here", 1, false, false);
        EXPECT_TRUE(audio.is_generated("nothing_here"));
        EXPECT_EQ(engine::Log::count("no sound for clip \"nothing_here\""), 1);
        EXPECT_EQ(engine::Log::count("no sound for clip \"ding\""), 0);
    }
    app::SdlAudio::close_device();
}

// The kinds are listed by hand, so a new Kind is tested only once it is added here. No length is
// set, so each must last its default_seconds.
TEST(SoundSynth, EveryKindSoundsForItsLengthWithinItsVolume) {
    using K = app::SoundSpec::Kind;
    for (K kind : {K::Pour, K::Flow, K::Sizzle, K::Bubble, K::Click, K::Tap, K::Pop, K::Whoosh, K::Chime, K::Fanfare,
                   K::Sting, K::Music, K::Tone}) {
        app::SoundSpec spec;
        spec.kind = kind;
        spec.volume = 0.5f;
        const int rate = 22050;
        std::vector<int16_t> s = app::synthesize(spec, "clip", rate);
        const float seconds = static_cast<float>(s.size()) / rate;
        EXPECT_NEAR(seconds, app::default_seconds(kind), 0.01f) << static_cast<int>(kind);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The peak must lie between 30% of full scale, about 9830, and the volume's share of it,
        // 32767 * 0.5 * 0.8 = 13106.8. The + 1 leaves room for rounding.
        EXPECT_GT(peak, 32767 * 0.3f) << static_cast<int>(kind);
        EXPECT_LE(peak, 32767 * 0.5f * 0.8f + 1) << static_cast<int>(kind);
        // The ends are quiet, so nothing clicks (and the music loops without a seam).
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 32767 / 20) << static_cast<int>(kind);
    }
    // A given length and pitch are kept; the noise is the same each time.
    app::SoundSpec pour;
    pour.kind = K::Pour;
    pour.seconds = 0.5f;
    // 0.5 s at 8000 samples a second is 4000 samples, in place of the kind's default length.
    EXPECT_EQ(app::synthesize(pour, "a", 8000).size(), 4000u);
    EXPECT_EQ(app::synthesize(pour, "a", 8000), app::synthesize(pour, "a", 8000));
    // The clip's name also shapes the noise, so two clips with the same spec still differ.
    EXPECT_NE(app::synthesize(pour, "a", 8000), app::synthesize(pour, "b", 8000));
}

}  // namespace
