#pragma once
// Clicks on the solitaire table: keeps the one selected card, tells single
// from double clicks, checks moves and performs them. There is no dragging:
// click a card, then click where it goes.
#include "engine/core/component.h"

class Selectable;
class Solitaire;

class UserInput : public engine::Component {
public:
    engine::Ref<engine::Object> slot1;  // the selected card, or this object for none
    engine::Ref<Solitaire> solitaire;
    float timer = 0;
    float doubleClickTime = 0.3f;
    int clickCount = 0;

    static void reflect(engine::Reflect<UserInput>& r) {
        r.field("timer", &UserInput::timer)
            .field("doubleClickTime", &UserInput::doubleClickTime)
            .field("clickCount", &UserInput::clickCount);
    }

    void on_enable() override;
    void update() override;

    // The double-click counter, advanced by one frame of `dt` seconds.
    void CountClicks(float dt);
    void GetMouseClick();
    // Handles a click that hit this object (tagged "Deck", "Card", "Top" or
    // "Bottom"); anything else only counted.
    void Click(engine::Object* hit);

    void Deck();
    void Card(engine::Object* selected);
    void Top(engine::Object* selected);
    void Bottom(engine::Object* selected);

    bool Stackable(engine::Object* selected);
    void Stack(engine::Object* selected);
    bool Blocked(engine::Object* selected);
    bool DoubleClick();
    void AutoStack(engine::Object* selected);

    // The selected card, or nullptr when none (or it no longer exists).
    engine::Object* SelectedCard() const;
    void ClearSelection();

private:
    // Clicks on the table are ignored under the pause and win panels and
    // when the press is on a UI control.
    bool TableCovered() const;
    bool Uncovered(const engine::Object* o) const;

    bool enabledOnce_ = false;
};
