#pragma once
// A card's picture: its face or its back, greyed while it is the selection.
// The picture is drawn by the card's first child object, named after what it
// shows, so that placeholder drawings never spell out a face-down card. The
// face pictures carry their value in the top strip, which stays in view when
// other cards lie over the card.
#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

class Selectable;
class Solitaire;
class UserInput;

class UpdateSprite : public engine::Component {
public:
    std::string cardFace;  // found when the card starts
    std::string cardBack;  // set on the template
    engine::Ref<engine::SpriteRenderer> img;
    engine::Ref<Selectable> selectable;
    engine::Ref<Solitaire> solitaire;
    engine::Ref<UserInput> userInput;

    static void reflect(engine::Reflect<UpdateSprite>& r) {
        r.field("cardFace", &UpdateSprite::cardFace).field("cardBack", &UpdateSprite::cardBack);
    }

    void start() override;
    void update() override;

    // The card as a player reads it: value and suit sign, "10♥".
    static std::string Label(const std::string& suit, const std::string& valueText);

private:
    bool wasSelected_ = false;
};
