/*
 * Turns mouse clicks into solitaire moves. Each frame updates the double-click count, then sends a
 * pressed object by its tag to Deck, Card, Top or Bottom. slot1 carries the selection from one
 * click to the next. These handlers test a move with Blocked, Uncovered or Stackable before
 * calling Stack, which checks no card rules itself. The table's bottoms lists hold only dealt
 * cards that have not been moved; cards laid down by Stack are tracked as child objects, so a test
 * for covering cards needs both.
 */
#include "game/solitaire/UserInput.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/solitaire/Selectable.h"
#include "game/solitaire/Solitaire.h"
#include "game/solitaire/UIButtons.h"

COOKERY_COMPONENT(UserInput);

using engine::Object;
using engine::Vec3;

namespace {

// The tags a click can hit.
using Tag = engine::SceneTag<UserInput>;
const Tag kDeck{"Deck"};
const Tag kCard{"Card"};
const Tag kTop{"Top"};
const Tag kBottom{"Bottom"};

bool IsBlack(const std::string& suit) { return suit == "C" || suit == "S"; }

// The value text a card name uses: "A", "2".."10", "J", "Q", "K".
std::string ValueText(int value) {
    switch (value) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(value);
    }
}

}  // namespace

// Only the first enable starts the table's input; a later one keeps the
// selection.
void UserInput::on_enable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    solitaire = world().find_object_of_type<Solitaire>();
    slot1 = object();
}

void UserInput::update() {
    // Runs before the press is read, so a first click is timed from the next frame on.
    CountClicks(engine::Time::delta_time());
    GetMouseClick();
}

void UserInput::CountClicks(float dt) {
    // Time runs only while one click is pending and stands still after the second. A third click
    // becomes the first of a new pair.
    if (clickCount == 1) timer += dt;
    if (clickCount == 3) {
        timer = 0;
        clickCount = 1;
    }
    if (timer > doubleClickTime) {
        timer = 0;
        clickCount = 0;
    }
}

bool UserInput::TableCovered() const {
    if (auto* events = engine::EventSystem::current(); events && events->is_pointer_over_ui()) return true;
    if (auto* buttons = world().find_object_of_type<UIButtons>()) {
        // An open panel blocks the whole table, even where the pointer is beside it.
        for (Object* panel : {buttons->pausePanel.get(), buttons->highScorePanel.get()})
            if (panel && panel->active_in_hierarchy()) return true;
    }
    return false;
}

void UserInput::GetMouseClick() {
    if (!engine::Input::get_mouse_button_down(0)) return;
    if (TableCovered()) return;
    // Clicks on bare table are counted too, because the hit is looked up afterwards.
    ++clickCount;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec2 screen = engine::Input::mouse_position();
    Vec3 point = camera->screen_to_world_point(Vec3(screen.x, screen.y, 0));
    engine::RaycastHit2D hit = engine::Physics2D::raycast_point(point.xy());
    if (!hit) return;
    Click(hit.object());
}

void UserInput::Click(Object* hit) {
    if (!hit) return;
    if (hit->compare_tag(kDeck)) Deck();
    else if (hit->compare_tag(kCard)) Card(hit);
    else if (hit->compare_tag(kTop)) Top(hit);
    else if (hit->compare_tag(kBottom)) Bottom(hit);
}

Object* UserInput::SelectedCard() const {
    Object* s = slot1.get();
    // This component's own object in slot1 stands for no selection.
    if (!s || s == object() || !s->compare_tag(kCard)) return nullptr;
    return s;
}

// slot1 goes back to this object rather than to null: UpdateSprite leaves the tint alone when
// slot1 is null, so the last selected card would stay grey.
void UserInput::ClearSelection() { slot1 = object(); }

void UserInput::Deck() {
    if (Solitaire* table = solitaire.get()) table->DealFromDeck();
    ClearSelection();
}

void UserInput::Card(Object* selected) {
    auto* sel = selected->get_component<Selectable>();
    if (!sel) return;
    if (!sel->faceUp) {
        // Only the last card of a pile can be turned up, and turning it does not select it.
        if (!Blocked(selected)) {
            sel->faceUp = true;
            ClearSelection();
        }
        return;
    }
    Object* current = SelectedCard();
    if (sel->inDeckPile) {
        if (Blocked(selected)) return;
        if (current != selected) slot1 = selected;
        else if (DoubleClick()) AutoStack(selected);
        return;
    }
    if (!current) {
        slot1 = selected;
    } else if (current != selected) {
        // A move is tried first; a card that cannot take the selected one becomes the selection
        // itself.
        if (Stackable(selected)) Stack(selected);
        else slot1 = selected;
    } else if (DoubleClick()) {
        AutoStack(selected);
    }
}

void UserInput::Top(Object* selected) {
    // Once an ace lies on the slot, the slot is covered. Later cards are played by clicking the
    // card on top, which goes through Card and Stackable.
    Object* moving = SelectedCard();
    if (!moving) return;
    auto* s1 = moving->get_component<Selectable>();
    // Only a lone ace goes onto an empty foundation.
    if (s1 && s1->value == 1 && Uncovered(moving) && Uncovered(selected)) Stack(selected);
}

void UserInput::Bottom(Object* selected) {
    Object* moving = SelectedCard();
    if (!moving) return;
    auto* s1 = moving->get_component<Selectable>();
    // Only a king may start an empty pile. Cards lying on it are its children and come along, so
    // it need not be uncovered.
    if (s1 && s1->value == 13 && Uncovered(selected)) Stack(selected);
}

bool UserInput::Uncovered(const Object* o) const {
    for (Object* child : o->children())
        if (!child->is_destroyed() && child->compare_tag(kCard)) return false;
    // A dealt card in a pile is covered by every card dealt after it.
    auto* sel = o->get_component<Selectable>();
    Solitaire* table = solitaire.get();
    if (o->compare_tag(kCard) && sel && table && !sel->top && !sel->inDeckPile && sel->row >= 0 && sel->row < 7) {
        const auto& pile = *table->bottoms[static_cast<std::size_t>(sel->row)];
        // A card missing from the list was moved here by Stack, so its children alone decide.
        auto it = std::find(pile.begin(), pile.end(), o->name());
        if (it != pile.end() && it + 1 != pile.end()) return false;
    }
    return true;
}

bool UserInput::Stackable(Object* selected) {
    Object* moving = SelectedCard();
    if (!moving) return false;
    auto* s1 = moving->get_component<Selectable>();
    auto* s2 = selected->get_component<Selectable>();
    if (!s1 || !s2) return false;
    if (s2->inDeckPile) return false;
    // A card is laid only on a card that nothing lies on.
    if (!Uncovered(selected)) return false;
    if (s2->top) {
        // Only a card with nothing on it goes to a foundation.
        if (!Uncovered(moving)) return false;
        // A five of hearts fits a four of hearts, 5 == 4 + 1. An ace fits a cleared slot, 1 == 0 +
        // 1.
        if (s1->suit == s2->suit || (s1->value == 1 && s2->suit.empty())) return s1->value == s2->value + 1;
        return false;
    }
    // On a pile the moving card must be one lower and of the other colour: a red 6 goes on a black
    // 7. It may carry cards of its own.
    if (s1->value + 1 != s2->value) return false;
    bool differ = IsBlack(s1->suit) != IsBlack(s2->suit);
    engine::Log::info(differ ? "Stackable" : "Not stackable");
    return differ;
}

void UserInput::Stack(Object* selected) {
    Object* moving = SelectedCard();
    Solitaire* table = solitaire.get();
    if (!moving || !table) return;
    auto* s1 = moving->get_component<Selectable>();
    auto* s2 = selected->get_component<Selectable>();
    if (!s1 || !s2) return;

    // Foundation cards and kings lie flush on their target; other cards hang 0.3 lower, so the
    // card beneath stays visible.
    float yOffset = (s2->top || s1->value == 13) ? 0.0f : 0.3f;
    moving->set_position(selected->position() - Vec3(0, yOffset, 0.01f));
    moving->set_parent(selected);

    auto topSlot = [&](int row) -> Selectable* {
        if (row < 0 || row >= static_cast<int>(table->topPos.size())) return nullptr;
        Object* slot = table->topPos[static_cast<std::size_t>(row)].get();
        return slot ? slot->get_component<Selectable>() : nullptr;
    };

    // Takes the card out of its old place. This needs the old row and flags, so it must come
    // before they are overwritten below.
    if (s1->inDeckPile) {
        std::erase(table->tripsOnDisplay, moving->name());
    } else if (s1->top && s2->top && s1->value == 1) {
        if (auto* old = topSlot(s1->row)) {
            old->value = 0;
            old->suit.clear();
        }
    } else if (s1->top) {
        // Taking a 5 off a foundation leaves 4 as the slot's value.
        if (auto* old = topSlot(s1->row)) old->value = s1->value - 1;
    } else if (s1->row >= 0 && s1->row < 7) {
        // The name is not added to the target pile's list; from here on the parent link records
        // where the card lies.
        std::erase(*table->bottoms[static_cast<std::size_t>(s1->row)], moving->name());
    }

    s1->inDeckPile = false;
    s1->row = s2->row;
    if (s2->top) {
        // The target may be a card on the foundation rather than the slot. Both share one row,
        // which leads to the slot whose value and suit must follow the top card.
        if (auto* slot = topSlot(s1->row)) {
            slot->value = s1->value;
            slot->suit = s1->suit;
        }
        s1->top = true;
    } else {
        s1->top = false;
    }
    ClearSelection();
}

bool UserInput::Blocked(Object* selected) {
    auto* s2 = selected->get_component<Selectable>();
    Solitaire* table = solitaire.get();
    // Without the card's state or the table, the card counts as blocked.
    if (!s2 || !table) return true;
    if (s2->inDeckPile) {
        // Only the last card shown is free. Stack erases a played card from this list, which frees
        // the one before it.
        const std::string last = table->tripsOnDisplay.empty() ? std::string() : table->tripsOnDisplay.back();
        if (selected->name() == last) return false;
        engine::Log::info(selected->name() + " is blocked by " + last);
        return true;
    }
    if (s2->row < 0 || s2->row >= 7) return true;
    const auto& pile = *table->bottoms[static_cast<std::size_t>(s2->row)];
    return pile.empty() || pile.back() != selected->name();
}

// The count knows nothing of which object was hit, so Card asks only when the clicked card is
// already selected.
bool UserInput::DoubleClick() { return timer < doubleClickTime && clickCount == 2; }

void UserInput::AutoStack(Object* selected) {
    Solitaire* table = solitaire.get();
    auto* s1 = selected->get_component<Selectable>();
    if (!table || !s1 || !Uncovered(selected)) return;
    for (auto& ref : table->topPos) {
        Object* slot = ref.get();
        auto* stack = slot ? slot->get_component<Selectable>() : nullptr;
        if (!stack) continue;
        if (s1->value == 1) {
            // An ace takes the first foundation whose value is 0.
            if (stack->value == 0) {
                slot1 = selected;
                Stack(slot);
                return;
            }
        } else if (stack->suit == s1->suit && stack->value == s1->value - 1) {
            // Stack aims at the card on top, found by its name: for the 10 of hearts that is "H9".
            Object* onTop = world().find(stack->suit + ValueText(stack->value));
            if (onTop) {
                // Stack reads the moving card from slot1, so it must be set first.
                slot1 = selected;
                Stack(onTop);
            }
            return;
        }
    }
}
