#pragma once
// Scene supplies: defaultOutfit and defaultHair (items of category assets).
//
// The outfit being dressed, shared by the salons, the stylist scene and the
// outfit reset across scene loads. Its object survives scene loads; each
// creation sets the statics again from its own scene data. The outfit being
// dressed is a copy of the default one, so that dressing never changes the
// default and a reset puts the default back.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/salon/Outfit.h"

class GlobalVariables : public engine::Component {
public:
    std::shared_ptr<Outfit> defaultOutfit;
    std::shared_ptr<DressUpItem> defaultHair;

    static OutfitType outfitType;
    static std::shared_ptr<Outfit> sdefaultOutfit;
    static std::shared_ptr<Outfit> currentOutfit;
    static std::shared_ptr<Outfit> stylistOutfit;
    static std::shared_ptr<DressUpItem> chosenHair;
    static int itemsUsed;
    // Looks of the model; only the outfit reset writes them (to none).
    static std::string shootingLocation, girlTex, makeUpSkinTex, eyebrowTex, eyesTexture, eyeLashMaterial;

    static void reflect(engine::Reflect<GlobalVariables>& r);

    void awake() override;
    void DisableLog();

    // A fresh copy of an outfit to dress (none for none).
    static std::shared_ptr<Outfit> copy_of(const std::shared_ptr<Outfit>& outfit);
};
