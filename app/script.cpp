#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/core/app.h"
#include "engine/core/log.h"

namespace app {

namespace {

// The words of a line, up to a '#' that starts a comment. A double quote
// makes spaces and '#' part of a word, up to the next quote ("Canvas/Play
// Button", or Canvas/"Play Button"); inside quotes \" is a quote and \\ a
// backslash. False, with the reason, for a quote left open.
bool words(const std::string& line, std::vector<std::string>* out, std::string* error) {
    std::string word;
    bool in_word = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            quoted = in_word = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (in_word) out->push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quoted) {
        *error = "a quote is not closed";
        return false;
    }
    if (in_word) out->push_back(std::move(word));
    return true;
}

// What an error quotes of a script's text: the start of it, with control
// characters shown as '?' (a file that is no script may be given).
std::string excerpt(const std::string& s) {
    constexpr size_t kExcerpt = 40;
    std::string out;
    for (size_t i = 0; i < s.size() && i < kExcerpt; ++i) out += engine::is_control_character(s[i]) ? '?' : s[i];
    return s.size() > kExcerpt ? out + "..." : out;
}
std::string in_quotes(const std::string& s) { return "'" + excerpt(s) + "'"; }

// A number of seconds: finite, not negative and at most kLongestSeconds.
// "" when it is one, else why not.
std::string seconds_of(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    if (ec != std::errc() || p != end || *out < 0) return in_quotes(s) + " is not a number of seconds";
    if (!std::isfinite(*out)) return in_quotes(s) + " is not a finite number of seconds";
    if (*out > kLongestSeconds)
        return in_quotes(s) + " is more seconds than a script may wait (at most " +
               std::to_string(static_cast<int>(kLongestSeconds)) + ", a day of game time)";
    return "";
}

// A whole number, with an optional sign; false when s is none (or too big).
bool whole_number(const std::string& s, int64_t* out) {
    const char* from = s.data() + (s.size() > 1 && s[0] == '+' && std::isdigit(static_cast<unsigned char>(s[1])) ? 1 : 0);
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(from, end, *out);
    return ec == std::errc() && p == end;
}

// press-at X Y, expect-sound CLIP [within S], expect-no-sound CLIP [for S]:
// the command, or "" and the reason.
std::string parse_hearing_and_points(const std::vector<std::string>& w, ScriptCommand* c) {
    const std::string& verb = w[0];
    if (verb == "press-at") {
        c->kind = ScriptCommand::Kind::PressAt;
        if (w.size() != 3) return "usage: press-at X Y";
        for (int i = 0; i < 2; ++i) {
            double& v = i == 0 ? c->x : c->y;
            const char* end = w[1 + i].data() + w[1 + i].size();
            auto [p, ec] = std::from_chars(w[1 + i].data(), end, v);
            if (ec != std::errc() || p != end || !std::isfinite(v)) return in_quotes(w[1 + i]) + " is not a window point";
        }
        return "";
    }
    const bool heard = verb == "expect-sound";
    c->kind = heard ? ScriptCommand::Kind::ExpectSound : ScriptCommand::Kind::ExpectNoSound;
    const char* word = heard ? "within" : "for";
    const std::string usage = "usage: " + verb + " CLIP [" + word + " SECONDS]";
    if (w.size() != 2 && w.size() != 4) return usage;
    c->a = w[1];
    if (w.size() == 4) {
        if (w[2] != word) return usage;
        return seconds_of(w[3], &c->seconds);
    }
    return "";
}

}  // namespace

const std::vector<std::string>& script_verbs() {
    static const std::vector<std::string> verbs = {
        "wait", "tap", "drag", "scrub", "back", "expect-scene", "expect-object", "expect-armed", "expect-tappable",
        "expect-stored", "expect-sprite", "expect-change", "unstored", "screenshot", "network", "seed", "play",
        "press-at", "expect-sound", "expect-no-sound"};
    return verbs;
}

Script parse_script(const std::string& text) {
    Script s;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        if (s.errors.size() >= kMostErrors) {
            s.errors.push_back({n, "stopped after " + std::to_string(kMostErrors) + " errors; the rest is not read"});
            break;
        }
        auto fail = [&](std::string msg) { s.errors.push_back({n, std::move(msg)}); };
        std::vector<std::string> w;
        if (std::string why; !words(raw, &w, &why)) {
            fail(why);
            continue;
        }
        if (w.empty()) continue;
        if (std::any_of(w.begin(), w.end(), [](const std::string& x) { return x.empty(); })) {
            fail("empty quotes name nothing");
            continue;
        }
        ScriptCommand c;
        c.line = n;
        const std::string& verb = w[0];
        if (std::find(script_verbs().begin(), script_verbs().end(), verb) == script_verbs().end()) {
            fail("unknown command " + in_quotes(verb));
            continue;
        }
        // "... within S" at the end of an expect line.
        auto within = [&](size_t at) {
            if (w.size() == at) return true;
            if (w.size() == at + 2 && w[at] == "within") {
                std::string why = seconds_of(w[at + 1], &c.seconds);
                if (why.empty()) return true;
                fail(why);
                return false;
            }
            fail("expected 'within SECONDS' after " + excerpt(w[at - 1]));
            return false;
        };
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (w.size() != 2) { fail("usage: wait SECONDS"); continue; }
            if (std::string why = seconds_of(w[1], &c.seconds); !why.empty()) { fail(why); continue; }
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (w.size() != 2) { fail("usage: tap OBJECT"); continue; }
            c.a = w[1];
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (w.size() != 4 || w[2] != "onto") { fail("usage: drag OBJECT onto OBJECT"); continue; }
            c.a = w[1];
            c.b = w[3];
        } else if (verb == "scrub") {
            c.kind = ScriptCommand::Kind::Scrub;
            if (w.size() != 6 || w[2] != "over" || w[4] != "within") {
                fail("usage: scrub OBJECT over OBJECT within SECONDS");
                continue;
            }
            c.a = w[1];
            c.b = w[3];
            if (std::string why = seconds_of(w[5], &c.seconds); !why.empty()) { fail(why); continue; }
        } else if (verb == "back") {
            c.kind = ScriptCommand::Kind::Back;
            if (w.size() != 1) { fail("usage: back"); continue; }
        } else if (verb == "expect-scene") {
            c.kind = ScriptCommand::Kind::ExpectScene;
            if (w.size() < 2) { fail("usage: expect-scene NAME [within SECONDS]"); continue; }
            c.a = w[1];
            if (!within(2)) continue;
        } else if (verb == "expect-object") {
            c.kind = ScriptCommand::Kind::ExpectObject;
            if (w.size() < 2) { fail("usage: expect-object PATH [within SECONDS]"); continue; }
            c.a = w[1];
            if (!within(2)) continue;
        } else if (verb == "expect-armed" || verb == "expect-tappable") {
            c.kind = verb == "expect-armed" ? ScriptCommand::Kind::ExpectArmed : ScriptCommand::Kind::ExpectTappable;
            if (w.size() < 2) { fail("usage: " + verb + " PATH [within SECONDS]"); continue; }
            c.a = w[1];
            if (!within(2)) continue;
        } else if (verb == "expect-stored") {
            c.kind = ScriptCommand::Kind::ExpectStored;
            if (w.size() < 3) { fail("usage: expect-stored KEY VALUE [within SECONDS]"); continue; }
            c.a = w[1];
            c.b = w[2];
            if (!within(3)) continue;
        } else if (verb == "expect-sprite") {
            c.kind = ScriptCommand::Kind::ExpectSprite;
            if (w.size() < 3) { fail("usage: expect-sprite PATH SPRITE [within SECONDS]"); continue; }
            c.a = w[1];
            c.b = w[2];
            if (!within(3)) continue;
        } else if (verb == "expect-change") {
            c.kind = ScriptCommand::Kind::ExpectChange;
            if (w.size() < 3) { fail("usage: expect-change KEY N [within SECONDS]"); continue; }
            c.a = w[1];
            c.b = w[2];
            if (!whole_number(w[2], &c.number)) { fail(in_quotes(w[2]) + " is not a whole number"); continue; }
            if (!within(3)) continue;
        } else if (verb == "unstored") {
            c.kind = ScriptCommand::Kind::Unstored;
            if (w.size() != 3) { fail("usage: unstored KEY N"); continue; }
            c.a = w[1];
            c.b = w[2];
            if (!whole_number(w[2], &c.number)) { fail(in_quotes(w[2]) + " is not a whole number"); continue; }
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (w.size() != 2) { fail("usage: screenshot FILE"); continue; }
            c.a = w[1];
        } else if (verb == "network") {
            c.kind = ScriptCommand::Kind::Network;
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) { fail("usage: network on|off"); continue; }
            c.a = w[1];
        } else if (verb == "seed") {
            c.kind = ScriptCommand::Kind::Seed;
            if (w.size() != 2) { fail("usage: seed N"); continue; }
            c.a = w[1];
            if (!whole_number(w[1], &c.number) || w[1][0] == '+' || c.number < 0 || c.number > UINT32_MAX) {
                fail(in_quotes(w[1]) + " is not a seed (a whole number from 0 to 4294967295)");
                continue;
            }
        } else if (verb == "press-at" || verb == "expect-sound" || verb == "expect-no-sound") {
            if (std::string why = parse_hearing_and_points(w, &c); !why.empty()) { fail(why); continue; }
        } else if (verb == "play") {
            c.kind = ScriptCommand::Kind::Play;
            if (w.size() != 2) { fail("usage: play FILE"); continue; }
            c.a = w[1];
        } else {
            fail("unknown command " + in_quotes(verb));
            continue;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

namespace {

// Reads scripts and the scripts they play, each file once; `open` holds the
// files being read, the one that names the next last.
class ScriptLoader {
public:
    explicit ScriptLoader(const ScriptReader& read) : read_(read) {}

    std::shared_ptr<Script> load(const std::filesystem::path& file, std::string* error) {
        const std::string key = file.lexically_normal().generic_string();
        if (auto done = loaded_.find(key); done != loaded_.end()) return done->second;
        if (auto at = std::find(open_.begin(), open_.end(), key); at != open_.end()) {
            *error = "plays itself";
            for (auto i = at + 1; i != open_.end(); ++i)
                *error += (i == at + 1 ? " through " : ", ") + excerpt(std::filesystem::path(*i).filename().string());
            return nullptr;
        }
        // A loop the paths do not show (through a link in the file system) ends here.
        if (open_.size() >= kDeepest) {
            *error = "is played more than " + std::to_string(kDeepest) + " scripts deep";
            return nullptr;
        }
        std::optional<std::string> text = read_(key);
        if (!text) {
            *error = "cannot be read (a script is a regular file of at most " +
                     std::to_string(kLargestScript / 1024) + " KiB)";
            return nullptr;
        }
        auto script = std::make_shared<Script>(parse_script(*text));
        open_.push_back(key);
        for (ScriptCommand& c : script->commands) {
            if (c.kind != ScriptCommand::Kind::Play) continue;
            std::filesystem::path next(c.a);
            if (next.is_relative()) next = std::filesystem::path(key).parent_path() / next;
            std::string why;
            c.script = load(next, &why);
            if (!c.script) {
                script->errors.push_back({c.line, excerpt(c.a) + " " + why});
                continue;
            }
            for (const ScriptError& e : c.script->errors)
                script->errors.push_back({c.line, "in " + excerpt(c.a) + ": line " + std::to_string(e.line) + ": " + e.message});
        }
        open_.pop_back();
        std::stable_sort(script->errors.begin(), script->errors.end(),
                  [](const ScriptError& x, const ScriptError& y) { return x.line < y.line; });
        loaded_[key] = script;
        return script;
    }

private:
    static constexpr size_t kDeepest = 32;
    const ScriptReader& read_;
    std::vector<std::string> open_;
    std::map<std::string, std::shared_ptr<Script>> loaded_;
};

}  // namespace

Script load_script(const std::string& path, const ScriptReader& read) {
    ScriptLoader loader(read);
    std::string why;
    std::shared_ptr<Script> s = loader.load(path, &why);
    if (!s) return Script{{}, {{0, path + " " + why}}};
    return *s;
}

std::optional<std::string> read_script_file(const std::string& path) {
    // Opened without waiting (a FIFO) and read only as a regular file, to
    // at most kLargestScript bytes (not /dev/zero to its end).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= static_cast<off_t>(kLargestScript)) {
        text.emplace();
        char buf[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 || text->size() + static_cast<size_t>(got) > kLargestScript) {
                text.reset();
                break;
            }
            if (got == 0) break;
            text->append(buf, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return text;
}

std::string describe(const std::vector<ScriptError>& errors) {
    std::string out;
    for (const auto& e : errors) out += (e.line > 0 ? "line " + std::to_string(e.line) + ": " : "") + e.message + "\n";
    return out;
}

namespace {

// "a, b, c", or "nothing".
std::string listed(const std::vector<std::string>& clips) {
    std::string out;
    for (const std::string& c : clips) out += (out.empty() ? "" : ", ") + c;
    return out.empty() ? "nothing" : out;
}

std::string seconds_text(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// expect-sound hears from `mark` (the last action), expect-no-sound from its
// own line on: "" when the check holds, else what was heard instead.
std::string hear(const ScriptCommand& c, ScriptPlayer& player, uint64_t mark) {
    auto started = [&] {
        std::vector<std::string> since = player.sounds_since(mark);
        return std::find(since.begin(), since.end(), c.a) != since.end();
    };
    if (c.kind == ScriptCommand::Kind::ExpectSound) {
        if (player.run_until(started, c.seconds)) return "";
        return "expected sound " + c.a + (c.seconds > 0 ? " within " + seconds_text(c.seconds) + " s" : "") +
               " in scene " + player.active_scene() + ", but since the last action it heard " +
               listed(player.sounds_since(mark));
    }
    // Quiet from this line on: no loop of it still playing, and no start.
    const uint64_t now = player.sound_mark();
    auto started_now = [&] {
        std::vector<std::string> since = player.sounds_since(now);
        return std::find(since.begin(), since.end(), c.a) != since.end();
    };
    std::string heard;
    auto broken = [&] {
        if (started_now()) heard = "it started (heard: " + listed(player.sounds_since(now)) + ")";
        else if (player.sounding(c.a)) heard = "a loop of it still plays";
        return !heard.empty();
    };
    if (!player.run_until(broken, c.seconds)) return "";
    return "expected no sound " + c.a + (c.seconds > 0 ? " for " + seconds_text(c.seconds) + " s" : "") +
           " in scene " + player.active_scene() + ", but " + heard;
}

// The longest a coin in the air takes to land after the one before it (a
// flight is 0.7 s; at the slowest frames a coin-fly spawns one a frame).
constexpr double kCoinLanding = 2;

// A check of the stored settings: pred within the time; when the time is up
// with coins still in the air, on while they keep landing. A coin-fly spawns
// its coins a wait apart and a wait resumes at the next frame at the
// earliest, so where frames run slow the same coins land later: the check
// gives the result it gives at the game's own pace.
bool stored_within(ScriptPlayer& player, const std::function<bool()>& pred, double seconds) {
    if (player.run_until(pred, seconds)) return true;
    for (int left = player.coins_in_flight(); left > 0 && !pred(); left = player.coins_in_flight())
        if (!player.run_until([&] { return pred() || player.coins_in_flight() < left; }, kCoinLanding)) break;
    return pred();
}

bool is_action(ScriptCommand::Kind k) {
    using K = ScriptCommand::Kind;
    return k == K::Tap || k == K::Drag || k == K::Scrub || k == K::Back || k == K::PressAt;
}

}  // namespace

ScriptResult run_script(const Script& script, ScriptPlayer& player) {
    // What the keys of expect-change read as this script begins; a key not
    // stored then reads as its unstored value, if the script gives one.
    std::map<std::string, int64_t> unstored;
    for (const ScriptCommand& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Unstored) unstored[c.a] = c.number;
    std::map<std::string, std::optional<int64_t>> began;
    for (const ScriptCommand& c : script.commands) {
        if (c.kind != ScriptCommand::Kind::ExpectChange || began.count(c.a)) continue;
        int64_t n = 0;
        std::optional<std::string> now = player.stored(c.a);
        if (now) began[c.a] = whole_number(*now, &n) ? std::optional<int64_t>(n) : std::nullopt;
        else if (auto u = unstored.find(c.a); u != unstored.end()) began[c.a] = u->second;
        else began[c.a] = std::nullopt;
    }
    // Sounds are heard from the last action on.
    uint64_t mark = player.sound_mark();
    for (const ScriptCommand& c : script.commands) {
        if (is_action(c.kind)) mark = player.sound_mark();
        auto fail = [&](const std::string& msg) {
            return ScriptResult{false, c.line, "line " + std::to_string(c.line) + ": " + msg};
        };
        std::string error;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait: player.run_seconds(c.seconds); break;
            case ScriptCommand::Kind::Tap:
                if (!player.tap(c.a, &error)) return fail(error.empty() ? "no object " + c.a : error);
                break;
            case ScriptCommand::Kind::Drag:
                if (!player.drag(c.a, c.b, &error)) return fail(error.empty() ? "cannot drag " + c.a : error);
                break;
            case ScriptCommand::Kind::Scrub:
                if (!player.scrub(c.a, c.b, c.seconds, &error)) return fail(error.empty() ? "cannot scrub " + c.a : error);
                break;
            case ScriptCommand::Kind::Back: player.back(); break;
            case ScriptCommand::Kind::ExpectScene:
                if (!player.run_until([&] { return player.active_scene() == c.a; }, c.seconds))
                    return fail("expected scene " + c.a + ", but the scene is " + player.active_scene());
                break;
            case ScriptCommand::Kind::ExpectObject:
                if (!player.run_until([&] { return player.has_object(c.a); }, c.seconds))
                    return fail("expected object " + c.a + " in scene " + player.active_scene());
                break;
            case ScriptCommand::Kind::ExpectArmed:
                if (!player.run_until([&] { return player.armed(c.a); }, c.seconds))
                    return fail("expected " + c.a + " to be armed in scene " + player.active_scene());
                break;
            case ScriptCommand::Kind::ExpectTappable: {
                // Tappable in two frames running at the same point: it has stopped moving.
                bool seen = false;
                float last_x = 0, last_y = 0;
                auto still = [&] {
                    float x = 0, y = 0;
                    bool now = player.tappable(c.a, &x, &y);
                    bool held = now && seen && x == last_x && y == last_y;
                    seen = now;
                    last_x = x;
                    last_y = y;
                    return held;
                };
                if (!player.run_until(still, c.seconds))
                    return fail("expected " + c.a + " to be tappable in scene " + player.active_scene());
                break;
            }
            case ScriptCommand::Kind::ExpectStored:
                if (!stored_within(player, [&] { return player.stored(c.a) == c.b; }, c.seconds)) {
                    auto now = player.stored(c.a);
                    return fail("expected stored " + c.a + " = " + c.b + ", but it " +
                                (now ? "reads " + *now : std::string("is not stored")));
                }
                break;
            case ScriptCommand::Kind::ExpectSprite:
                if (!player.run_until([&] { return player.sprite(c.a) == c.b; }, c.seconds)) {
                    auto now = player.sprite(c.a);
                    return fail("expected " + c.a + " to show sprite " + c.b + ", but it " +
                                (now ? "shows " + *now : std::string("shows no sprite")) + " in scene " +
                                player.active_scene());
                }
                break;
            case ScriptCommand::Kind::ExpectChange: {
                const std::optional<int64_t>& from = began[c.a];
                if (!from) return fail("expected stored " + c.a + " to change by " + c.b + ", but it held no whole number as the script began");
                int64_t sum = 0;
                if (__builtin_add_overflow(*from, c.number, &sum))
                    return fail("expected stored " + c.a + " to change by " + c.b + ", past the largest whole number");
                const std::string want = std::to_string(sum);
                if (!stored_within(player, [&] { return player.stored(c.a) == want; }, c.seconds)) {
                    auto now = player.stored(c.a);
                    return fail("expected stored " + c.a + " = " + want + " (" + std::to_string(*from) + " and " +
                                c.b + "), but it " + (now ? "reads " + *now : std::string("is not stored")));
                }
                break;
            }
            case ScriptCommand::Kind::Unstored: break;  // read as the script began
            case ScriptCommand::Kind::Screenshot:
                if (!player.screenshot(c.a, &error)) return fail("screenshot " + c.a + " failed: " + error);
                break;
            case ScriptCommand::Kind::Network: engine::Application::set_internet_reachable(c.a == "on"); break;
            case ScriptCommand::Kind::Seed: engine::Random::seed(static_cast<uint32_t>(c.number)); break;
            case ScriptCommand::Kind::PressAt: player.press_at(c.x, c.y); break;
            case ScriptCommand::Kind::ExpectSound:
            case ScriptCommand::Kind::ExpectNoSound:
                if (std::string why = hear(c, player, mark); !why.empty()) return fail(why);
                break;
            case ScriptCommand::Kind::Play: {
                if (!c.script) return fail(c.a + " was not read (scripts are read with load_script)");
                ScriptResult r = run_script(*c.script, player);
                if (!r.ok) return fail("in " + c.a + ": " + r.message);
                break;
            }
        }
    }
    return {};
}

}  // namespace app
