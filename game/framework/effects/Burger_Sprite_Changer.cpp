/*
 * Turns a click into an index and uses it for both sprite lists. The listener that on_enable adds
 * to each Button carries no index; OnButtonClick asks the event system for the selected object and
 * takes its place among its siblings. The order of the children under Content_scroll must
 * therefore match the order of the sprites. ShowChoice checks the bounds for each layer on its
 * own, and the burst follows whether or not a sprite was shown.
 */
#include "game/framework/effects/Burger_Sprite_Changer.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/framework/effects/TaskBurst.h"

void Burger_Sprite_Changer::reflect(engine::Reflect<Burger_Sprite_Changer>& r) {
    r.field("sprite_Layer_Object", &Burger_Sprite_Changer::sprite_Layer_Object)
        .field("sprite_Layer_Object_1", &Burger_Sprite_Changer::sprite_Layer_Object_1)
        .field("Content_scroll", &Burger_Sprite_Changer::Content_scroll)
        .field("layer_Sprites", &Burger_Sprite_Changer::layer_Sprites)
        .field("layer_Sprites_1", &Burger_Sprite_Changer::layer_Sprites_1)
        .field("particles_system", &Burger_Sprite_Changer::particles_system)
        .method("OnButtonClick", &Burger_Sprite_Changer::OnButtonClick);
}
COOKERY_COMPONENT(Burger_Sprite_Changer);

void Burger_Sprite_Changer::on_enable() {
    // Without this guard each further enable would add another listener, and one click would run
    // the choice several times.
    if (ready_) return;
    ready_ = true;
    engine::Object* buttons = Content_scroll.get();
    if (!buttons) {
        engine::Log::warning("Burger_Sprite_Changer on " + object()->name() + ": no Content_scroll; no choice buttons.");
        return;
    }
    // The listener holds a reference rather than a bare this and tests it before the call, because
    // the buttons are separate objects that may still be clicked when this component is gone.
    engine::Ref<Burger_Sprite_Changer> self(this);
    buttons->for_each_child([&](engine::Object* c) {
        if (auto* b = c->get_component<engine::Button>())
            b->onClick.add_listener([self] {
                if (self) self->OnButtonClick();
            });
    });
}

void Burger_Sprite_Changer::ShowChoice(engine::Object* layer, const std::vector<std::string>& sprites, int i,
                                       const char* field) {
    // An unset layer is passed over silently; a layer that is set but lacks a renderer or an entry
    // gets a warning. With three sprites the indices 0 to 2 pass and 3 is refused.
    if (!layer) return;
    auto* renderer = layer->get_component<engine::SpriteRenderer>();
    if (!renderer || i < 0 || static_cast<std::size_t>(i) >= sprites.size()) {
        engine::Log::warning("Burger_Sprite_Changer on " + object()->name() + ": no " + field + " entry " +
                             std::to_string(i) + " for " + layer->name() + " to show.");
        return;
    }
    renderer->sprite = sprites[static_cast<std::size_t>(i)];
}

void Burger_Sprite_Changer::OnButtonClick() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Object* clicked = events ? events->current_selected_object() : nullptr;
    if (!clicked) {
        engine::Log::warning("Burger_Sprite_Changer on " + object()->name() + ": no button is selected.");
        return;
    }
    // The index counts all siblings, those without a Button too: a button standing third chooses
    // entry 2 even if the first child is only a label.
    int i = clicked->sibling_index();
    ShowChoice(sprite_Layer_Object.get(), layer_Sprites, i, "layer_Sprites");
    ShowChoice(sprite_Layer_Object_1.get(), layer_Sprites_1, i, "layer_Sprites_1");
    if (engine::Object* layer = sprite_Layer_Object.get())
        TaskBurst::Spawn(particles_system.empty() ? nullptr : particles_system[0].get(), layer->position(),
                         BurstTurn::Burger, "Burger_Sprite_Changer");
}
