#include "app/sdk_overlays.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "sdk/ads/ad_screen.h"
#include "sdk/consent/simulated_consent.h"

namespace app {

namespace {

using Box = SdkOverlays::Box;
using engine::Color;
using engine::DrawCommand;
using engine::Vec2;

// The overlays are laid out for a 720-pixel-high screen and scaled to the real one.
float unit(Vec2 screen) { return screen.y / 720.0f; }

// Sizes and offsets are in 720-high layout units, and y grows upwards, so a negative dy moves the
// box down. On a 1920x1080 screen the unit is 1.5, so the 1000x580 ad card becomes 1500x870 pixels
// and spans x 210 to 1710, y 105 to 975.
Box centred(Vec2 screen, float w, float h, float dx = 0, float dy = 0) {
    float u = unit(screen);
    Vec2 c{screen.x / 2 + dx * u, screen.y / 2 + dy * u};
    return {{c.x - w * u / 2, c.y - h * u / 2}, {c.x + w * u / 2, c.y + h * u / 2}};
}

// Corners go bottom-left, top-left, top-right, bottom-right. A label is shown only when it isn't
// empty.
DrawCommand quad(const Box& b, Color color, const std::string& sprite = "", const std::string& label = "") {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.sprite = sprite;
    c.corners = {Vec2{b.min.x, b.min.y}, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.max.y}, Vec2{b.max.x, b.min.y}};
    c.color = color;
    c.label = label;
    c.show_label = !label.empty();
    return c;
}

// Starts from a quad so that the box and colour are filled in the same way. The font size goes
// through as given, in layout units, although the box is already in screen pixels: don't multiply
// it by unit() at the call.
DrawCommand text(const Box& b, const std::string& s, float px, Color color, int align = 1) {
    DrawCommand c = quad(b, color);
    c.kind = DrawCommand::Kind::Text;
    c.text = s;
    c.font_size = px;
    c.align = align;
    return c;
}

// The margins are in screen pixels and come in the order left, bottom, right, top; with y up, the
// bottom one is added to min and the top one taken off max.
Box inset(const Box& b, float l, float bottom, float r, float top) {
    return {{b.min.x + l, b.min.y + bottom}, {b.max.x - r, b.max.y - top}};
}

const char* format_title(ads::AdFormat f) {
    switch (f) {
        case ads::AdFormat::AppOpen: return "App-open ad";
        case ads::AdFormat::Interstitial: return "Interstitial ad";
        case ads::AdFormat::Rewarded: return "Rewarded video";
        case ads::AdFormat::RewardedInterstitial: return "Rewarded interstitial video";
        case ads::AdFormat::Banner: return "Banner";
    }
    return "";
}

// Rounding up keeps the count at 1 until the time has run out: 0.2 s left still reads 1. A video
// speaks of its reward whether or not it can be closed; other ads give an empty string once they
// can be closed, and append then draws no text.
std::string countdown(const ads::AdScreen::FullScreen& ad) {
    const int secs = static_cast<int>(std::ceil(ad.seconds_left));
    if (ad.video) return ad.reward_earned ? "Reward earned" : "Reward in " + std::to_string(secs) + " s";
    return ad.can_close ? "" : "Close in " + std::to_string(secs);
}

// Starts centred on both axes, and each position overrides just the axis it pins. The origin is at
// the bottom, so Top is screen.y - h. A 320x50 banner at Bottom on a 1280x720 screen spans x 480
// to 800, y 0 to 50.
Box banner_box(const ads::AdScreen::Banner& b, Vec2 screen) {
    const float u = unit(screen);
    const float w = static_cast<float>(b.size.width) * u, h = static_cast<float>(b.size.height) * u;
    float x = (screen.x - w) / 2, y = (screen.y - h) / 2;
    switch (b.position) {
        case ads::AdPosition::Top: y = screen.y - h; break;
        case ads::AdPosition::Bottom: y = 0; break;
        case ads::AdPosition::TopLeft: x = 0; y = screen.y - h; break;
        case ads::AdPosition::TopRight: x = screen.x - w; y = screen.y - h; break;
        case ads::AdPosition::BottomLeft: x = 0; y = 0; break;
        case ads::AdPosition::BottomRight: x = screen.x - w; y = 0; break;
        case ads::AdPosition::Center: break;
    }
    return {{x, y}, {x + w, y + h}};
}

constexpr Color kShade{0, 0, 0, 0.82f};
constexpr Color kCard{0.97f, 0.95f, 0.9f, 1};
constexpr Color kInk{0.15f, 0.13f, 0.12f, 1};
constexpr Color kMuted{0.42f, 0.4f, 0.38f, 1};
constexpr Color kButton{0.2f, 0.45f, 0.85f, 1};
constexpr Color kButtonDim{0.75f, 0.75f, 0.75f, 1};
constexpr Color kBadge{0.96f, 0.78f, 0.2f, 1};

}  // namespace

// ------------------------------------------------------------------ layout

Box SdkOverlays::ad_card(Vec2 screen) { return centred(screen, 1000, 580); }

// Hangs from the card's top right corner and lies inside the card, so a hit test has to try it
// before the card. On a 1280x720 screen the card spans x 140 to 1140, y 70 to 650, and the button
// x 990 to 1124, y 580 to 634.
Box SdkOverlays::ad_close(Vec2 screen) {
    const Box card = ad_card(screen);
    const float u = unit(screen);
    return {{card.max.x - 150 * u, card.max.y - 70 * u}, {card.max.x - 16 * u, card.max.y - 16 * u}};
}

Box SdkOverlays::form_box(Vec2 screen) { return centred(screen, 700, 420); }
// The two buttons mirror each other about the centre: 160 units out with a half width of 140
// leaves a gap of 40 between them. Their lower edge is 175 below the centre, inside the form's
// 210.
Box SdkOverlays::agree_button(Vec2 screen) { return centred(screen, 280, 70, 160, -140); }
Box SdkOverlays::decline_button(Vec2 screen) { return centred(screen, 280, 70, -160, -140); }

bool SdkOverlays::covering() const { return ads::AdScreen::showing() || consent::SimulatedConsent::form_on_screen(); }

bool SdkOverlays::visible() const { return covering() || !ads::AdScreen::banners().empty(); }

std::string SdkOverlays::covered_by() const {
    if (ads::AdScreen::showing()) return "an ad";
    if (consent::SimulatedConsent::form_on_screen()) return "the consent form";
    return "";
}

// -------------------------------------------------------------------- draw

void SdkOverlays::append(engine::DrawList& list) const {
    // Commands are appended from back to front: banners, then the ad, then the form. part_at asks
    // in the reverse order, so a change to one needs the same change in the other.
    const Vec2 screen = list.screen_size;
    const float u = unit(screen);
    auto add = [&list](DrawCommand c) { list.commands.push_back(std::move(c)); };

    for (const auto& b : ads::AdScreen::banners()) {
        const Box box = banner_box(b, screen);
        const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
        add(quad(box, kCard));
        // 320x50 is a strip, since 100 is less than 320; 300x250 is not, since 500 is more than
        // 300.
        if (h * 2 < w) {  // a strip: the picture at its left, the headline beside it
            add(quad({box.min, {box.min.x + h, box.max.y}}, Color::white(), b.picture));
            // h is in pixels, so dividing by u brings it back to the layout units that font sizes
            // use. A 50-high strip gets size 20, a 90-high one stops at the limit of 22.
            add(text(inset(box, h + 8 * u, 0, 8 * u, 0), b.headline, std::min(22.0f, h * 0.4f / u), kInk, 0));
        } else {  // a rectangle: the picture above, the headline below
            const float line = 44 * u;
            add(quad(inset(box, 8 * u, line, 8 * u, 8 * u), Color::white(), b.picture));
            add(text({box.min, {box.max.x, box.min.y + line}}, b.headline, 24, kInk));
        }
    }

    if (auto ad = ads::AdScreen::top()) {
        const Box full{{0, 0}, screen};
        add(quad(full, kShade));
        const Box card = ad_card(screen);
        add(quad(card, kCard));
        const Box picture{{card.min.x + 40 * u, card.min.y + 60 * u}, {card.min.x + 480 * u, card.max.y - 90 * u}};
        add(quad(picture, Color::white(), ad->picture));
        // The text column starts 40 units right of the picture and shares its top and bottom. Its
        // lines are placed downwards from the top edge, so making one taller means moving those
        // below it.
        const Box right{{picture.max.x + 40 * u, card.min.y + 60 * u}, {card.max.x - 40 * u, card.max.y - 90 * u}};
        add(quad({{right.min.x, right.max.y - 44 * u}, {right.min.x + 110 * u, right.max.y}}, kBadge));
        add(text({{right.min.x, right.max.y - 44 * u}, {right.min.x + 110 * u, right.max.y}}, "AD", 24, kInk));
        add(text({{right.min.x, right.max.y - 150 * u}, {right.max.x, right.max.y - 60 * u}}, ad->headline, 60, kInk, 0));
        add(text({{right.min.x, right.max.y - 210 * u}, {right.max.x, right.max.y - 160 * u}}, format_title(ad->format),
                 30, kMuted, 0));
        add(text({{right.min.x, right.min.y + 60 * u}, {right.max.x, right.max.y - 230 * u}},
                 "Cookery's own test card. Nothing here was fetched from anywhere.", 24, kMuted, 0));
        const std::string count = countdown(*ad);
        if (!count.empty())
            add(text({{card.min.x + 40 * u, card.max.y - 70 * u}, {card.max.x - 170 * u, card.max.y - 16 * u}}, count,
                     26, kInk, 2));
        if (ad->can_close) {
            const Box close = ad_close(screen);
            add(quad(close, kInk));
            add(text(close, "Close", 26, Color::white()));
        }
    }

    // Comes last so that its shade also dims an ad that is up at the same time.
    if (consent::SimulatedConsent::form_on_screen()) {
        add(quad({{0, 0}, screen}, kShade));
        const Box form = form_box(screen);
        add(quad(form, kCard));
        add(text({{form.min.x + 40 * u, form.max.y - 90 * u}, {form.max.x - 40 * u, form.max.y - 30 * u}},
                 consent::SimulatedConsent::title(), 40, kInk));
        add(text({{form.min.x + 50 * u, form.min.y + 140 * u}, {form.max.x - 50 * u, form.max.y - 110 * u}},
                 consent::SimulatedConsent::message(), 24, kMuted));
        const Box agree = agree_button(screen), decline = decline_button(screen);
        add(quad(agree, kButton));
        add(text(agree, consent::SimulatedConsent::agree_label(), 26, Color::white()));
        add(quad(decline, kButtonDim));
        add(text(decline, consent::SimulatedConsent::decline_label(), 26, kInk));
    }
}

// ------------------------------------------------------------------- input

SdkOverlays::Part SdkOverlays::part_at(Vec2 p, Vec2 screen) const {
    // The consent form sits over everything while it is up.
    if (consent::SimulatedConsent::form_on_screen()) {
        if (agree_button(screen).contains(p)) return Part::Agree;
        if (decline_button(screen).contains(p)) return Part::Decline;
        // A miss beside the buttons stops here and doesn't fall through to an ad or banner
        // beneath. take still keeps the event from the game, because covering() is true.
        return Part::None;
    }
    if (auto ad = ads::AdScreen::top()) {
        // While the ad can't be closed yet, this area counts as part of the card.
        if (ad->can_close && ad_close(screen).contains(p)) return Part::AdClose;
        if (ad_card(screen).contains(p)) return Part::AdCard;
        return Part::None;
    }
    for (const auto& b : ads::AdScreen::banners())
        if (banner_box(b, screen).contains(p)) return Part::Banner;
    return Part::None;
}

bool SdkOverlays::act(Part part) {
    switch (part) {
        case Part::AdClose: return ads::AdScreen::close();
        case Part::AdCard: return ads::AdScreen::click();
        case Part::Agree: return consent::SimulatedConsent::answer(consent::Choice::Agreed);
        case Part::Decline: return consent::SimulatedConsent::answer(consent::Choice::Declined);
        case Part::Banner: return true;  // a banner takes its taps; it leads nowhere here
        case Part::None: return false;
    }
    return false;
}

// While an ad or the form covers the game, every pointer and key event is taken, hit or miss. With
// banners alone, keys pass through and a pointer is taken only if it went down on a banner. Focus
// changes always reach the game.
bool SdkOverlays::take(const engine::InputEvent& e, Vec2 screen) {
    using T = engine::InputEvent::Type;
    switch (e.type) {
        case T::FocusLost:
        case T::FocusGained: return false;
        case T::KeyDown:
        case T::KeyUp:
            if (!covering()) return false;
            // The back key closes an ad that may close; the form must be answered.
            if (e.type == T::KeyDown && (e.key == engine::Key::Escape || e.key == engine::Key::Back) &&
                !consent::SimulatedConsent::form_on_screen())
                act(Part::AdClose);
            return true;
        case T::PointerDown: {
            // Only remembered here; the part acts on release.
            pressed_ = part_at(e.position, screen);
            return covering() || pressed_ != Part::None;
        }
        case T::PointerUp: {
            const Part was = std::exchange(pressed_, Part::None);
            // Worked out before act runs: closing the ad makes covering() false, and the game
            // would then get a release whose press it never saw.
            const bool taken = covering() || was != Part::None;
            // The release must be on the part that was pressed. Going down on Close and sliding
            // onto the card before letting go does nothing.
            if (was != Part::None && part_at(e.position, screen) == was) act(was);
            return taken;
        }
        // A drag that began on a banner stays with it, even after the pointer has left it.
        case T::PointerMove: return covering() || pressed_ != Part::None;
    }
    return false;
}

// ----------------------------------------------------------------- scripts

bool SdkOverlays::has(const std::string& name) const {
    // The form hides the ad's parts from scripts, as it does from the pointer in part_at. Banners
    // are reported even while something covers them.
    const bool form = consent::SimulatedConsent::form_on_screen();
    auto ad = ads::AdScreen::top();
    if (name == "@consent" || name == "@consent/agree" || name == "@consent/decline") return form;
    if (name == "@ad" || name == "@ad/card") return !form && ad.has_value();
    if (name == "@ad/close") return !form && ad && ad->can_close;
    if (name == "@banner") return !ads::AdScreen::banners().empty();
    return false;
}

// Acts directly, without pointer events, so pressed_ is left alone. Only the four parts in the
// table can be pressed; @ad, @consent and @banner can be asked about with has but end in the last
// message here. error may be null.
bool SdkOverlays::press(const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    static const struct {
        const char* name;
        Part part;
    } parts[] = {{"@ad/close", Part::AdClose}, {"@ad/card", Part::AdCard}, {"@consent/agree", Part::Agree},
                 {"@consent/decline", Part::Decline}};
    for (const auto& p : parts) {
        if (name != p.name) continue;
        // Tested first so that a script can tell a part that isn't up, such as the close button
        // during the countdown, from one that was up but whose action failed.
        if (!has(name)) return fail(name + " is not on the screen");
        return act(p.part) || fail(name + " did nothing");
    }
    return fail("no overlay part " + name + " (@ad/close, @ad/card, @consent/agree, @consent/decline)");
}

}  // namespace app
