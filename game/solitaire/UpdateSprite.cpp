#include "game/solitaire/UpdateSprite.h"

#include <string_view>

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
    int index = Solitaire::DeckIndex(object()->name());
    if (index >= 0 && solitaire) {
        auto i = static_cast<std::size_t>(index);
        if (i < solitaire->cardFaces.size()) cardFace = solitaire->cardFaces[i];
    }
    auto renderers = object()->get_components_in_children<engine::SpriteRenderer>(true);
    if (!renderers.empty()) img = renderers[0];
    selectable = get_component<Selectable>();
    update();
}

namespace {
// The suit sign a label ends with; an unknown suit stands for itself.
std::string_view SuitSign(const std::string& suit) {
    if (suit == "C") return "\u2663";
    if (suit == "D") return "\u2666";
    if (suit == "H") return "\u2665";
    if (suit == "S") return "\u2660";
    return suit;
}

bool IsLabel(std::string_view name, std::string_view valueText, std::string_view sign) {
    return name.size() == valueText.size() + sign.size() && name.starts_with(valueText) &&
           name.ends_with(sign);
}
}  // namespace

std::string UpdateSprite::Label(const std::string& suit, const std::string& valueText) {
    std::string label = valueText;
    label += SuitSign(suit);
    return label;
}

// Runs for every card every frame: the picture and the name are only written
// when they change, and the label is only spelt out when the name differs.
void UpdateSprite::update() {
    engine::SpriteRenderer* image = img.get();
    Selectable* sel = selectable.get();
    if (!image || !sel) return;
    const std::string& sprite = sel->faceUp ? cardFace : cardBack;
    if (image->sprite != sprite) image->sprite = sprite;
    engine::Object* shown = image->object();
    const std::string& name = shown->name();
    if (sel->faceUp) {
        std::string_view sign = SuitSign(sel->suit);
        if (!IsLabel(name, sel->valueString, sign)) shown->set_name(Label(sel->suit, sel->valueString));
    } else if (name.size() != 1 || name[0] != ' ') {
        // A blank label keeps the back of a placeholder card unreadable.
        shown->set_name(" ");
    }
    UserInput* input = userInput.get();
    engine::Object* chosen = input ? input->slot1.get() : nullptr;
    if (!chosen) return;
    bool selected = chosen->interned_name() == object()->interned_name();
    engine::Color tint = selected ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
    image->color = tint;
    // The click sounds once when this card becomes the selection.
    if (selected && !wasSelected_ && solitaire && solitaire->btnClick) solitaire->btnClick->play();
    wasSelected_ = selected;
}
