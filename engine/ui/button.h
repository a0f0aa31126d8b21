#pragma once
// Button: runs its click event when an interactable button is clicked.
// onClick holds the scene's bindings apart from the listeners code adds,
// so remove_all_listeners() keeps what the scene bound.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    SceneEvent onClick;

    static void reflect(Reflect<Button>& r);
    void scene_bindings(std::vector<BoundCall>& out) const override {
        add_bound_calls(out, "onClick", onClick.bindings, ArgKind::None);
    }

    void on_pointer_click(PointerEventData& e) override;
    // Clicks the button from code, as a player's click would (when interactable).
    void press();
};

}  // namespace engine
