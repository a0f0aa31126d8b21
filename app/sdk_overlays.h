#pragma once
// What the SDK stand-ins put on the screen, over the game: the visible
// banners, the full-screen ad on top (our own test card: a picture, "Test
// ad", its countdown and its close button) and the consent form with its two
// buttons. Drawn as extra commands after the frame's draw list; the
// player's pointer reaches the game only where no overlay takes it.
//
// Everything is laid out in the engine's screen pixels (origin bottom-left),
// so it works the same with a window, headless, and in tests.
//
// Play scripts name the overlays' parts like objects, with an '@':
//   @ad  @ad/close  @ad/card      the full-screen ad on top
//   @consent  @consent/agree  @consent/decline
//   @banner                       any visible banner
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace app {

class SdkOverlays {
public:
    struct Box {
        engine::Vec2 min, max;
        bool contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
        engine::Vec2 centre() const { return (min + max) * 0.5f; }
    };

    // A full-screen ad or the consent form covers the game.
    bool covering() const;
    // Something to draw (banners count).
    bool visible() const;
    // What covers the game, for messages: "an ad", "the consent form", "".
    std::string covered_by() const;

    // Adds the overlays to a frame's draw list, in its screen size.
    void append(engine::DrawList& list) const;

    // A pointer or key event of the player; true when an overlay took it
    // (the game then never sees it). `screen` is the screen's size.
    bool take(const engine::InputEvent& e, engine::Vec2 screen);

    // The parts by name, for play scripts.
    bool has(const std::string& name) const;
    bool press(const std::string& name, std::string* error);

    // Where each part sits on a screen of this size.
    static Box ad_card(engine::Vec2 screen);
    static Box ad_close(engine::Vec2 screen);
    static Box form_box(engine::Vec2 screen);
    static Box agree_button(engine::Vec2 screen);
    static Box decline_button(engine::Vec2 screen);

private:
    enum class Part { None, AdClose, AdCard, Agree, Decline, Banner };
    Part part_at(engine::Vec2 p, engine::Vec2 screen) const;
    bool act(Part part);

    Part pressed_ = Part::None;
};

}  // namespace app
