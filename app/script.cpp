#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/app.h"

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

// A number of seconds: finite and not negative. "" when it is one, else why not.
std::string seconds_of(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    if (ec != std::errc() || p != end || *out < 0) return "'" + s + "' is not a number of seconds";
    if (!std::isfinite(*out)) return "'" + s + "' is not a finite number of seconds";
    return "";
}

}  // namespace

Script parse_script(const std::string& text) {
    Script s;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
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
        // "... within S" at the end of an expect line.
        auto within = [&](size_t at) {
            if (w.size() == at) return true;
            if (w.size() == at + 2 && w[at] == "within") {
                std::string why = seconds_of(w[at + 1], &c.seconds);
                if (why.empty()) return true;
                fail(why);
                return false;
            }
            fail("expected 'within SECONDS' after " + w[at - 1]);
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
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (w.size() != 2) { fail("usage: screenshot FILE"); continue; }
            c.a = w[1];
        } else if (verb == "network") {
            c.kind = ScriptCommand::Kind::Network;
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) { fail("usage: network on|off"); continue; }
            c.a = w[1];
        } else {
            fail("unknown command '" + verb + "'");
            continue;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

std::string describe(const std::vector<ScriptError>& errors) {
    std::string out;
    for (const auto& e : errors) out += "line " + std::to_string(e.line) + ": " + e.message + "\n";
    return out;
}

ScriptResult run_script(const Script& script, ScriptPlayer& player) {
    for (const ScriptCommand& c : script.commands) {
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
                if (!player.run_until([&] { return player.stored(c.a) == c.b; }, c.seconds)) {
                    auto now = player.stored(c.a);
                    return fail("expected stored " + c.a + " = " + c.b + ", but it " +
                                (now ? "reads " + *now : std::string("is not stored")));
                }
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!player.screenshot(c.a, &error)) return fail("screenshot " + c.a + " failed: " + error);
                break;
            case ScriptCommand::Kind::Network: engine::Application::set_internet_reachable(c.a == "on"); break;
        }
    }
    return {};
}

}  // namespace app
