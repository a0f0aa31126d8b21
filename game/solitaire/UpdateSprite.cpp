#include "game/solitaire/UpdateSprite.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/solitaire/Selectable.h"
#include "game/solitaire/Solitaire.h"
#include "game/solitaire/UserInput.h"

COOKERY_COMPONENT(UpdateSprite);

// Cards are named just after they are cloned, so the face is looked up when
// the card starts rather than at its first enable.
void UpdateSprite::start() {
    solitaire = world().find_object_of_type<Solitaire>();
    userInput = world().find_object_of_type<UserInput>();
    std::vector<std::string> names = Solitaire::GenerateDeck();
    auto it = std::find(names.begin(), names.end(), object()->name());
    if (it != names.end() && solitaire) {
        auto i = static_cast<std::size_t>(it - names.begin());
        if (i < solitaire->cardFaces.size()) cardFace = solitaire->cardFaces[i];
    }
    auto renderers = object()->get_components_in_children<engine::SpriteRenderer>(true);
    if (!renderers.empty()) img = renderers[0];
    selectable = get_component<Selectable>();
    update();
}

std::string UpdateSprite::Label(const std::string& suit, const std::string& valueText) {
    if (suit == "C") return valueText + "\u2663";
    if (suit == "D") return valueText + "\u2666";
    if (suit == "H") return valueText + "\u2665";
    if (suit == "S") return valueText + "\u2660";
    return valueText + suit;
}

namespace {
void Show(engine::SpriteRenderer* r, const std::string& sprite, const std::string& label) {
    if (!r) return;
    r->sprite = sprite;
    if (r->object()->name() != label) r->object()->set_name(label);
}
}  // namespace

void UpdateSprite::update() {
    engine::SpriteRenderer* image = img.get();
    Selectable* sel = selectable.get();
    if (!image || !sel) return;
    std::string label = Label(sel->suit, sel->valueString);
    // A blank label keeps the back of a placeholder card unreadable.
    Show(image, sel->faceUp ? cardFace : cardBack, sel->faceUp ? label : " ");
    UserInput* input = userInput.get();
    engine::Object* chosen = input ? input->slot1.get() : nullptr;
    if (!chosen) return;
    bool selected = chosen->name() == object()->name();
    engine::Color tint = selected ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
    image->color = tint;
    // The click sounds once when this card becomes the selection.
    if (selected && !wasSelected_ && solitaire && solitaire->btnClick) solitaire->btnClick->play();
    wasSelected_ = selected;
}
