/*
 * Plays a script's actions on the running game and answers its questions about scene, objects,
 * settings, sprites and sounds. Taps, drags and scrubs go through `feed_`, which advances the game
 * by stepping the host, while a covering overlay turns them away until an `@` tap or `back` deals
 * with it. Sound questions are answered from the engine log, so debug logging stays on for the
 * player's lifetime.
 */
#include "app/script_player.h"

#include <algorithm>

#include "app/sdk_overlays.h"
#include "engine/audio/sound_trace.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/framework/coins/CoinCollectorUI.h"

namespace app {

GamePlayer::GamePlayer(ScriptHost& host)
    : host_(host), feed_(host.world(), [&host](int frames) {
          // Stops at the first step the host refuses, so the feed learns that the game has ended.
          // The lambda holds the host by reference, so the host must outlive the player.
          for (int i = 0; i < frames; ++i)
              if (!host.step()) return false;
          return true;
      }) {
    feed_.require_still = true;
    // Remembered so that the destructor switches debug off only if this constructor switched it
    // on.
    debug_was_on_ = engine::Log::debug_enabled();
    // Printed only when the run asked for the trace.
    if (!debug_was_on_) engine::Log::set_debug(true, false);
}

GamePlayer::~GamePlayer() {
    if (!debug_was_on_) engine::Log::set_debug(false);
}

// Flips y, since the window counts down from the top and the screen up from the bottom: at height
// 800, window y 100 becomes 700.
bool ScriptHost::window_to_picture(double x, double y, engine::Vec2* screen) const {
    *screen = {static_cast<float>(x), static_cast<float>(engine::Screen::height()) - static_cast<float>(y)};
    return engine::ScriptedPlayer::on_picture(*screen);
}

void GamePlayer::press_at(double x, double y) {
    engine::Vec2 at;
    if (host_.window_to_picture(x, y, &at) && !covered(nullptr)) {
        feed_.tap_at(at);
        return;
    }
    // Off the picture (or on an overlay) it reaches nothing; the frames a press and release take pass.
    for (int i = 0; i < 2 * std::max(1, feed_.frames_per_event); ++i) host_.step();
}

// Counts dropped entries too, so a mark keeps its meaning when the log discards old lines: 100
// dropped and 50 held give 150.
uint64_t GamePlayer::sound_mark() const { return engine::Log::dropped() + engine::Log::entries().size(); }

std::vector<std::string> GamePlayer::sounds_since(uint64_t mark) const {
    std::vector<std::string> out;
    const auto& log = engine::Log::entries();
    // Turns the mark back into an index: mark 150 with 120 dropped starts at 30. A mark older than
    // the oldest entry held starts at 0.
    for (size_t i = mark > engine::Log::dropped() ? mark - engine::Log::dropped() : 0; i < log.size(); ++i)
        if (auto t = engine::read_sound_trace(log[i]); t && t->play) out.push_back(t->clip);
    return out;
}

bool GamePlayer::sounding(const std::string& clip) const {
    const auto& log = engine::Log::entries();
    // Reads only entries added since the last call; `looping_` carries earlier results over. The
    // latest trace of a clip wins, so a stop or a play without loop clears it.
    for (size_t i = read_to_ > engine::Log::dropped() ? read_to_ - engine::Log::dropped() : 0; i < log.size(); ++i)
        if (auto t = engine::read_sound_trace(log[i])) looping_[t->clip] = t->play && t->loop;
    read_to_ = sound_mark();
    auto it = looping_.find(clip);
    return it != looping_.end() && it->second;
}

int GamePlayer::coins_in_flight() const {
    int n = 0;
    for (const CoinCollectorUI* c : host_.world().find_objects_of_type<CoinCollectorUI>()) n += c->coins_in_flight();
    return n;
}

// The small tolerance absorbs rounding: ten frames of 0.1 s add up to just under 1, which would
// otherwise cost an eleventh frame.
void GamePlayer::run_seconds(double seconds) {
    double t = 0;
    while (t < seconds - 1e-4 && host_.step()) t += host_.frame_seconds();
}

bool GamePlayer::run_until(const std::function<bool()>& pred, double seconds) {
    double t = 0;
    // Tested before any step, so a time of 0 still checks the current state without advancing the
    // game.
    while (!pred()) {
        if (t >= seconds - 1e-4 || !host_.step()) return pred();
        t += host_.frame_seconds();
    }
    return true;
}

bool GamePlayer::covered(std::string* error) const {
    SdkOverlays* o = host_.overlays();
    if (!o || !o->covering()) return false;
    if (error) *error = o->covered_by() + " covers the game (tap @ad/close, @consent/agree or @consent/decline)";
    return true;
}

bool GamePlayer::tap(const std::string& path, std::string* error) {
    // Handled before the `covered` check, because these paths are how a covering overlay gets
    // dismissed.
    if (!path.empty() && path[0] == '@') {
        SdkOverlays* o = host_.overlays();
        if (!o) {
            if (error) *error = "nothing is shown over the game here";
            return false;
        }
        if (!o->press(path, error)) return false;
        host_.step();
        return true;
    }
    if (covered(error)) return false;
    return feed_.tap(path, error);
}

bool GamePlayer::drag(const std::string& from, const std::string& onto, std::string* error) {
    if (covered(error)) return false;
    return feed_.drag(from, onto, drag_steps, error);
}

bool GamePlayer::scrub(const std::string& path, const std::string& over, double seconds, std::string* error) {
    if (covered(error)) return false;
    engine::Vec2 to;
    // The target is located before the press, so a missing one fails with nothing held down.
    if (!feed_.locate_drop(over, &to, error) || !feed_.press(path, error)) return false;
    const engine::Vec2 from = feed_.pointer();
    // Moves in equal parts, the last landing on the target: with 4 steps, at 25, 50, 75 and 100
    // percent of the way.
    for (int i = 1; i <= drag_steps; ++i) feed_.move_to(from + (to - from) * (static_cast<float>(i) / drag_steps));
    // To and fro about the target, one move a frame.
    constexpr float kSwing = 40;
    double t = 0;
    // Even moves go right of the target and odd ones left. Both ways out of the loop release the
    // pointer, so no press leaks into the next command.
    for (int k = 0; feed_.armed(path); ++k) {
        if (t >= seconds - 1e-4) {
            feed_.release();
            if (error) *error = path + " was still held after " + std::to_string(static_cast<int>(seconds)) + " s";
            return false;
        }
        feed_.move_to(to + engine::Vec2{k % 2 ? -kSwing : kSwing, 0});
        t += host_.frame_seconds() * std::max(1, feed_.frames_per_event);
    }
    feed_.release();
    return true;
}

void GamePlayer::back() {
    // A covering overlay takes the Escape key itself, so the game beneath doesn't also go back.
    if (SdkOverlays* o = host_.overlays(); o && o->covering()) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = engine::Key::Escape;
        o->take(e, {});
        host_.step();
        return;
    }
    feed_.back();
}

std::string GamePlayer::active_scene() const { return host_.world().active_scene_name(); }

bool GamePlayer::tappable(const std::string& path, float* x, float* y) const {
    engine::Vec2 at;
    // Both coordinates are written even when the object can't be reached, so neither pointer may
    // be null.
    bool ok = feed_.reachable(path, &at);
    *x = at.x;
    *y = at.y;
    return ok;
}

bool GamePlayer::has_object(const std::string& path) const {
    if (!path.empty() && path[0] == '@') return host_.overlays() && host_.overlays()->has(path);
    return feed_.has_object(path);
}

std::optional<std::string> GamePlayer::stored(const std::string& key) const {
    return engine::Prefs::store().text_of(key);
}

std::optional<std::string> GamePlayer::sprite(const std::string& path) const {
    if (!feed_.has_object(path)) return std::nullopt;
    engine::Object* o = host_.world().find(path);
    if (!o) return std::nullopt;
    // An image with an empty sprite name counts as showing nothing, and the sprite renderer is
    // tried next.
    if (auto* img = o->get_component<engine::Image>(); img && !img->sprite.empty()) return img->sprite;
    if (auto* r = o->get_component<engine::SpriteRenderer>(); r && !r->sprite.empty()) return r->sprite;
    return std::nullopt;
}

}  // namespace app
