#pragma once
// Scene supplies beside the names StylistManager.cpp declares: the garment
// categories (dressesCategory ...), the model's garment holders (child n of a
// holder shows the garment of mesh index n), and the MenuManager on "Canvas".
//
// The stylist scene: the model in the outfit being dressed, a stylist
// outfit drawn at random from the garment categories, and a button back to
// the salon the player came from, labelled with its name.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/salon/Category.h"
#include "game/salon/Outfit.h"

class StylistManager : public engine::Component {
public:
    std::shared_ptr<Category> dressesCategory, skirtsCategory, shirtCategory, pantsCategory, shoesCategory;
    engine::Ref<engine::Object> dressesHolder, skirtsHolder, shirtsHolder, pantsHolder, shoesHolder, hairHolder;
    engine::Ref<engine::Object> canvas;

    // The salon the back button returns to, once one was recognised.
    static std::string scenecameFrom;

    static void reflect(engine::Reflect<StylistManager>& r);

    void start() override;

    void GenerateOutfit();
    void LoadDressUpChoices();
    void BagClicked();

    // The back button's label for a salon scene, or nullptr for no salon.
    static const char* label_for(const std::string& scene);

private:
    void back_clicked();
    void wear_with_shirt(engine::Object* lower, const std::shared_ptr<DressUpItem>& item, const Outfit& outfit);
};
