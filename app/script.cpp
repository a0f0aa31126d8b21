#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// The words of a line, the verb first.
using Words = std::vector<std::string>;

// A window point's coordinate: a finite number.
bool coordinate(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end && std::isfinite(*out);
}

// How a verb's words become a command. Each returns "" when they do, a
// reason when they do not, or kUsage for the verb's usage line.
const std::string kUsage = "\x01usage";
using Parse = std::string (*)(const Words& w, ScriptCommand& c);

// VERB NAME [within SECONDS], VERB NAME VALUE [within SECONDS]: `names`
// names, then "within S" or nothing.
std::string names_within(const Words& w, ScriptCommand& c, size_t names) {
    if (w.size() < 1 + names) return kUsage;
    c.a = w[1];
    if (names > 1) c.b = w[2];
    const size_t at = 1 + names;
    if (w.size() == at) return "";
    if (w.size() == at + 2 && w[at] == "within") return seconds_of(w[at + 1], &c.seconds);
    return "expected 'within SECONDS' after " + excerpt(w[at - 1]);
}
// VERB NAME: exactly one name.
std::string one_name(const Words& w, ScriptCommand& c) {
    if (w.size() != 2) return kUsage;
    c.a = w[1];
    return "";
}
std::string whole_number_of(const std::string& s, int64_t* out) {
    return whole_number(s, out) ? "" : in_quotes(s) + " is not a whole number";
}
// VERB CLIP [WORD SECONDS] (expect-sound, expect-no-sound).
std::string clip_and(const Words& w, ScriptCommand& c, const char* word) {
    if (w.size() != 2 && w.size() != 4) return kUsage;
    c.a = w[1];
    if (w.size() == 2) return "";
    return w[2] == word ? seconds_of(w[3], &c.seconds) : kUsage;
}

// What a command does in the running game.
struct Running {
    ScriptPlayer& player;
    uint64_t mark;  // the sound trace at the last action
    // What the keys of expect-change read as the script began (nullopt: no
    // whole number).
    std::map<std::string, std::optional<int64_t>> began;
};
// "" when the command did what it says, else why not.
using Run = std::string (*)(const ScriptCommand& c, Running& r);

std::string hear(const ScriptCommand& c, ScriptPlayer& player, uint64_t mark);
std::string expect_tappable(const ScriptCommand& c, Running& r);
std::string expect_change(const ScriptCommand& c, Running& r);
std::string play_script(const ScriptCommand& c, Running& r);

// Waits for `holds` up to the command's seconds; "" when it held, else what
// `otherwise` says.
template <class Holds, class Otherwise>
std::string wait_for(const ScriptCommand& c, Running& r, Holds holds, Otherwise otherwise) {
    return r.player.run_until(holds, c.seconds) ? "" : otherwise();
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

// wait_for, for a check of the stored settings (stored_within).
template <class Holds, class Otherwise>
std::string wait_for_stored(const ScriptCommand& c, Running& r, Holds holds, Otherwise otherwise) {
    return stored_within(r.player, holds, c.seconds) ? "" : otherwise();
}

// Every verb of a script, once: its word, its usage (the README's list of
// verbs says the same, and a test holds them together), whether it is a
// player's action (sounds are heard from the last one on), how its words
// are read and what it does.
struct Verb {
    const char* word;
    ScriptCommand::Kind kind;
    const char* usage;
    bool action;
    Parse parse;
    Run run;
};

using K = ScriptCommand::Kind;
const Verb kVerbs[] = {
    {"wait", K::Wait, "wait SECONDS", false,
     [](const Words& w, ScriptCommand& c) { return w.size() != 2 ? kUsage : seconds_of(w[1], &c.seconds); },
     [](const ScriptCommand& c, Running& r) {
         r.player.run_seconds(c.seconds);
         return std::string();
     }},
    {"tap", K::Tap, "tap OBJECT", true, one_name,
     [](const ScriptCommand& c, Running& r) {
         std::string error;
         if (r.player.tap(c.a, &error)) return std::string();
         return error.empty() ? "no object " + c.a : error;
     }},
    {"drag", K::Drag, "drag OBJECT onto OBJECT", true,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 4 || w[2] != "onto") return kUsage;
         c.a = w[1];
         c.b = w[3];
         return std::string();
     },
     [](const ScriptCommand& c, Running& r) {
         std::string error;
         if (r.player.drag(c.a, c.b, &error)) return std::string();
         return error.empty() ? "cannot drag " + c.a : error;
     }},
    {"scrub", K::Scrub, "scrub OBJECT over OBJECT within SECONDS", true,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 6 || w[2] != "over" || w[4] != "within") return kUsage;
         c.a = w[1];
         c.b = w[3];
         return seconds_of(w[5], &c.seconds);
     },
     [](const ScriptCommand& c, Running& r) {
         std::string error;
         if (r.player.scrub(c.a, c.b, c.seconds, &error)) return std::string();
         return error.empty() ? "cannot scrub " + c.a : error;
     }},
    {"back", K::Back, "back", true, [](const Words& w, ScriptCommand&) { return w.size() != 1 ? kUsage : ""; },
     [](const ScriptCommand&, Running& r) {
         r.player.back();
         return std::string();
     }},
    {"expect-scene", K::ExpectScene, "expect-scene NAME [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 1); },
     [](const ScriptCommand& c, Running& r) {
         return wait_for(c, r, [&] { return r.player.active_scene() == c.a; },
                         [&] { return "expected scene " + c.a + ", but the scene is " + r.player.active_scene(); });
     }},
    {"expect-object", K::ExpectObject, "expect-object PATH [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 1); },
     [](const ScriptCommand& c, Running& r) {
         return wait_for(c, r, [&] { return r.player.has_object(c.a); },
                         [&] { return "expected object " + c.a + " in scene " + r.player.active_scene(); });
     }},
    {"expect-armed", K::ExpectArmed, "expect-armed PATH [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 1); },
     [](const ScriptCommand& c, Running& r) {
         return wait_for(c, r, [&] { return r.player.armed(c.a); },
                         [&] { return "expected " + c.a + " to be armed in scene " + r.player.active_scene(); });
     }},
    {"expect-tappable", K::ExpectTappable, "expect-tappable PATH [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 1); }, expect_tappable},
    {"expect-stored", K::ExpectStored, "expect-stored KEY VALUE [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 2); },
     [](const ScriptCommand& c, Running& r) {
         return wait_for_stored(c, r, [&] { return r.player.stored(c.a) == c.b; }, [&] {
             auto now = r.player.stored(c.a);
             return "expected stored " + c.a + " = " + c.b + ", but it " +
                    (now ? "reads " + *now : std::string("is not stored"));
         });
     }},
    {"expect-sprite", K::ExpectSprite, "expect-sprite PATH SPRITE [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return names_within(w, c, 2); },
     [](const ScriptCommand& c, Running& r) {
         return wait_for(c, r, [&] { return r.player.sprite(c.a) == c.b; }, [&] {
             auto now = r.player.sprite(c.a);
             return "expected " + c.a + " to show sprite " + c.b + ", but it " +
                    (now ? "shows " + *now : std::string("shows no sprite")) + " in scene " + r.player.active_scene();
         });
     }},
    {"expect-change", K::ExpectChange, "expect-change KEY N [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() < 3) return kUsage;
         if (std::string why = whole_number_of(w[2], &c.number); !why.empty()) return why;
         return names_within(w, c, 2);
     },
     expect_change},
    {"unstored", K::Unstored, "unstored KEY N", false,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 3) return kUsage;
         c.a = w[1];
         c.b = w[2];
         return whole_number_of(w[2], &c.number);
     },
     [](const ScriptCommand&, Running&) { return std::string(); }},  // read as the script began
    {"screenshot", K::Screenshot, "screenshot FILE", false, one_name,
     [](const ScriptCommand& c, Running& r) {
         std::string error;
         return r.player.screenshot(c.a, &error) ? std::string() : "screenshot " + c.a + " failed: " + error;
     }},
    {"network", K::Network, "network on|off", false,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return kUsage;
         c.a = w[1];
         return std::string();
     },
     [](const ScriptCommand& c, Running&) {
         engine::Application::set_internet_reachable(c.a == "on");
         return std::string();
     }},
    {"seed", K::Seed, "seed N", false,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 2) return kUsage;
         c.a = w[1];
         if (!whole_number(w[1], &c.number) || w[1][0] == '+' || c.number < 0 || c.number > UINT32_MAX)
             return in_quotes(w[1]) + " is not a seed (a whole number from 0 to 4294967295)";
         return std::string();
     },
     [](const ScriptCommand& c, Running&) {
         engine::Random::seed(static_cast<uint32_t>(c.number));
         return std::string();
     }},
    {"play", K::Play, "play FILE", false, one_name, play_script},
    {"press-at", K::PressAt, "press-at X Y", true,
     [](const Words& w, ScriptCommand& c) {
         if (w.size() != 3) return kUsage;
         for (int i = 0; i < 2; ++i)
             if (!coordinate(w[1 + i], i == 0 ? &c.x : &c.y)) return in_quotes(w[1 + i]) + " is not a window point";
         return std::string();
     },
     [](const ScriptCommand& c, Running& r) {
         r.player.press_at(c.x, c.y);
         return std::string();
     }},
    {"expect-sound", K::ExpectSound, "expect-sound CLIP [within SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return clip_and(w, c, "within"); },
     [](const ScriptCommand& c, Running& r) { return hear(c, r.player, r.mark); }},
    {"expect-no-sound", K::ExpectNoSound, "expect-no-sound CLIP [for SECONDS]", false,
     [](const Words& w, ScriptCommand& c) { return clip_and(w, c, "for"); },
     [](const ScriptCommand& c, Running& r) { return hear(c, r.player, r.mark); }},
};

const Verb* verb_named(const std::string& word) {
    for (const Verb& v : kVerbs)
        if (word == v.word) return &v;
    return nullptr;
}

const Verb& verb_of(ScriptCommand::Kind kind) {
    for (const Verb& v : kVerbs)
        if (v.kind == kind) return v;
    std::abort();  // not reached: a command has the kind of the row that read it
}

}  // namespace

const std::vector<std::string>& script_verbs() {
    static const std::vector<std::string> verbs = [] {
        std::vector<std::string> out;
        for (const Verb& v : kVerbs) out.push_back(v.word);
        return out;
    }();
    return verbs;
}

std::string script_usage(const std::string& verb) {
    const Verb* v = verb_named(verb);
    return v ? v->usage : "";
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
        Words w;
        if (std::string why; !words(raw, &w, &why)) {
            fail(why);
            continue;
        }
        if (w.empty()) continue;
        if (std::any_of(w.begin(), w.end(), [](const std::string& x) { return x.empty(); })) {
            fail("empty quotes name nothing");
            continue;
        }
        const Verb* verb = verb_named(w[0]);
        if (!verb) {
            fail("unknown command " + in_quotes(w[0]));
            continue;
        }
        ScriptCommand c;
        c.line = n;
        c.kind = verb->kind;
        if (std::string why = verb->parse(w, c); !why.empty()) {
            fail(why == kUsage ? std::string("usage: ") + verb->usage : why);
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

// Tappable in two frames running at the same point: it has stopped moving.
std::string expect_tappable(const ScriptCommand& c, Running& r) {
    bool seen = false;
    float last_x = 0, last_y = 0;
    auto still = [&] {
        float x = 0, y = 0;
        bool now = r.player.tappable(c.a, &x, &y);
        bool held = now && seen && x == last_x && y == last_y;
        seen = now;
        last_x = x;
        last_y = y;
        return held;
    };
    return wait_for(c, r, still,
                    [&] { return "expected " + c.a + " to be tappable in scene " + r.player.active_scene(); });
}

std::string expect_change(const ScriptCommand& c, Running& r) {
    const std::optional<int64_t>& from = r.began[c.a];
    if (!from) return "expected stored " + c.a + " to change by " + c.b + ", but it held no whole number as the script began";
    int64_t sum = 0;
    if (__builtin_add_overflow(*from, c.number, &sum))
        return "expected stored " + c.a + " to change by " + c.b + ", past the largest whole number";
    const std::string want = std::to_string(sum);
    return wait_for_stored(c, r, [&] { return r.player.stored(c.a) == want; }, [&] {
        auto now = r.player.stored(c.a);
        return "expected stored " + c.a + " = " + want + " (" + std::to_string(*from) + " and " + c.b + "), but it " +
               (now ? "reads " + *now : std::string("is not stored"));
    });
}

std::string play_script(const ScriptCommand& c, Running& r) {
    if (!c.script) return c.a + " was not read (scripts are read with load_script)";
    ScriptResult played = run_script(*c.script, r.player);
    return played.ok ? "" : "in " + c.a + ": " + played.message;
}

}  // namespace

ScriptResult run_script(const Script& script, ScriptPlayer& player) {
    // What the keys of expect-change read as this script begins; a key not
    // stored then reads as its unstored value, if the script gives one.
    std::map<std::string, int64_t> unstored;
    for (const ScriptCommand& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Unstored) unstored[c.a] = c.number;
    Running running{player, player.sound_mark(), {}};
    for (const ScriptCommand& c : script.commands) {
        if (c.kind != ScriptCommand::Kind::ExpectChange || running.began.count(c.a)) continue;
        int64_t n = 0;
        std::optional<std::string> now = player.stored(c.a);
        if (now) running.began[c.a] = whole_number(*now, &n) ? std::optional<int64_t>(n) : std::nullopt;
        else if (auto u = unstored.find(c.a); u != unstored.end()) running.began[c.a] = u->second;
        else running.began[c.a] = std::nullopt;
    }
    for (const ScriptCommand& c : script.commands) {
        const Verb& verb = verb_of(c.kind);
        // Sounds are heard from the last action on.
        if (verb.action) running.mark = player.sound_mark();
        if (std::string why = verb.run(c, running); !why.empty())
            return ScriptResult{false, c.line, "line " + std::to_string(c.line) + ": " + why};
    }
    return {};
}

}  // namespace app
