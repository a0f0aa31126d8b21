/*
 * Keeps the outfit being dressed, and the choices around it, in statics that outlast the scene
 * that set them. awake fills the outfit and hair from the scene's defaults, and the process-state
 * hook returns all the statics to their starting values.
 */
#include "game/salon/GlobalVariables.h"

#include "engine/core/process_state.h"
#include "game/salon/Category.h"

COOKERY_COMPONENT(GlobalVariables);

OutfitType GlobalVariables::outfitType = OutfitType::Dress;
std::shared_ptr<Outfit> GlobalVariables::sdefaultOutfit;
std::shared_ptr<Outfit> GlobalVariables::currentOutfit;
std::shared_ptr<Outfit> GlobalVariables::stylistOutfit;
std::shared_ptr<DressUpItem> GlobalVariables::chosenHair;
int GlobalVariables::itemsUsed = 0;
std::string GlobalVariables::shootingLocation, GlobalVariables::girlTex, GlobalVariables::makeUpSkinTex,
    GlobalVariables::eyebrowTex, GlobalVariables::eyesTexture, GlobalVariables::eyeLashMaterial;

// Repeats the initial values above; a new static needs a line here too, or its value survives the
// reset.
COOKERY_PROCESS_STATE([] {
    GlobalVariables::outfitType = OutfitType::Dress;
    GlobalVariables::sdefaultOutfit.reset();
    GlobalVariables::currentOutfit.reset();
    GlobalVariables::stylistOutfit.reset();
    GlobalVariables::chosenHair.reset();
    GlobalVariables::itemsUsed = 0;
    for (std::string* s : {&GlobalVariables::shootingLocation, &GlobalVariables::girlTex,
                           &GlobalVariables::makeUpSkinTex, &GlobalVariables::eyebrowTex,
                           &GlobalVariables::eyesTexture, &GlobalVariables::eyeLashMaterial})
        s->clear();
});

void GlobalVariables::reflect(engine::Reflect<GlobalVariables>& r) {
    r.field("defaultOutfit", &GlobalVariables::defaultOutfit)
        .field("defaultHair", &GlobalVariables::defaultHair)
        .method("DisableLog", &GlobalVariables::DisableLog);
}

std::shared_ptr<Outfit> GlobalVariables::copy_of(const std::shared_ptr<Outfit>& outfit) {
    return outfit ? std::make_shared<Outfit>(*outfit) : nullptr;
}

void GlobalVariables::awake() {
    world().dont_destroy_on_load(object());
    // currentOutfit gets a copy, while sdefaultOutfit below shares the original, which a later
    // reset copies from.
    currentOutfit = copy_of(defaultOutfit);
    chosenHair = defaultHair;
    // With no default outfit, outfitType and sdefaultOutfit keep their earlier values, although
    // currentOutfit has already become null.
    if (defaultOutfit) {
        outfitType = defaultOutfit->type;
        sdefaultOutfit = defaultOutfit;
    }
}

void GlobalVariables::DisableLog() { engine::Log::set_enabled(false); }
