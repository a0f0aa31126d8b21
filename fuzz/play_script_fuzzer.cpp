// The play-script parser: any text parses into commands and errors without
// a crash; every command it lets through names what it acts on and has a
// finite, non-negative time, and the runner plays it on a stand-in game.
// Its `play` lines are read from a stand-in folder in which "self.play" is
// the input itself, "…missing.play" cannot be read and every other file
// taps and plays "self.play" of its own folder, so that loops through
// other files are met too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/script.h"

namespace {

[[noreturn]] void broken(const char* what, int line) {
    std::fprintf(stderr, "play script, line %d: %s\n", line, what);
    std::abort();
}

// A game in which time passes at once and every object is there.
class StandIn : public app::ScriptPlayer {
public:
    void run_seconds(double) override {}
    bool run_until(const std::function<bool()>& pred, double) override { return pred() || true; }
    bool tap(const std::string&, std::string*) override { return true; }
    bool drag(const std::string&, const std::string&, std::string*) override { return true; }
    bool scrub(const std::string&, const std::string&, double, std::string*) override { return true; }
    void back() override {}
    std::string active_scene() const override { return "Scene"; }
    bool has_object(const std::string&) const override { return true; }
    bool armed(const std::string&) const override { return true; }
    bool tappable(const std::string&, float* x, float* y) const override {
        *x = *y = 0;
        return true;
    }
    std::optional<std::string> stored(const std::string&) const override { return "1"; }
    std::optional<std::string> sprite(const std::string&) const override { return "1"; }
    bool screenshot(const std::string&, std::string*) override { return true; }
    void press_at(double, double) override {}
    uint64_t sound_mark() const override { return 0; }
    std::vector<std::string> sounds_since(uint64_t) const override { return {"Sound_3"}; }
    bool sounding(const std::string&) const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int reads = 0;
    app::ScriptReader folder = [&](const std::string& path) -> std::optional<std::string> {
        ++reads;
        if (path == "self.play") return text;
        if (path.ends_with("missing.play")) return std::nullopt;
        return "tap A\nplay self.play\n";
    };
    app::Script s = app::load_script("self.play", folder);
    if (reads > 2 * static_cast<int>(size) + 2) broken("a played file read again and again", 0);
    using Kind = app::ScriptCommand::Kind;
    for (const app::ScriptCommand& c : s.commands) {
        if (c.line < 1) broken("a command without its line", c.line);
        if (!std::isfinite(c.seconds) || c.seconds < 0) broken("a time that is not finite and >= 0", c.line);
        if (c.seconds > app::kLongestSeconds) broken("a time longer than a script may wait", c.line);
        bool names = c.kind == Kind::Tap || c.kind == Kind::Drag || c.kind == Kind::Scrub || c.kind == Kind::ExpectScene ||
                     c.kind == Kind::ExpectObject || c.kind == Kind::ExpectArmed || c.kind == Kind::ExpectTappable ||
                     c.kind == Kind::ExpectStored || c.kind == Kind::ExpectSprite || c.kind == Kind::ExpectChange ||
                     c.kind == Kind::Screenshot || c.kind == Kind::Seed || c.kind == Kind::Play;
        if (names && c.a.empty()) broken("a command that names nothing", c.line);
        if ((c.kind == Kind::Drag || c.kind == Kind::Scrub) && c.b.empty()) broken("a drag onto nothing", c.line);
        if (c.kind == Kind::Seed && (c.number < 0 || c.number > UINT32_MAX)) broken("a seed out of range", c.line);
    }
    for (const app::ScriptError& e : s.errors) {
        if (e.line < 1 || e.message.empty()) broken("an error without its line or reason", e.line);
        for (char ch : e.message)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) broken("an error that prints a control character", e.line);
    }
    if (app::parse_script(text).errors.size() > app::kMostErrors + 1) broken("more errors than the parser reports", 0);
    if (s.ok() && !app::parse_script(text).ok()) broken("the loader lost an error of the parser", 0);
    (void)app::describe(s.errors);
    StandIn game;
    (void)app::run_script(s, game);
    return 0;
}
