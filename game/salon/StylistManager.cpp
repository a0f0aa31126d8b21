/*
 * Prepares the stylist scene. start draws a random outfit for GlobalVariables::stylistOutfit,
 * dresses the model in GlobalVariables::currentOutfit, and points the back button at the salon the
 * player came from. That salon is taken from MenuManager::lastScene, with scenecameFrom as the
 * fallback when lastScene names some other scene.
 */
#include "game/salon/StylistManager.h"

#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/salon/GlobalVariables.h"
#include "game/salon/MenuManager.h"

COOKERY_COMPONENT(StylistManager);

// Static, so the salon's name outlives this component and is there when the scene is opened again.
std::string StylistManager::scenecameFrom;
COOKERY_PROCESS_STATE([] { StylistManager::scenecameFrom.clear(); });

namespace {

using Name = engine::SceneObject<StylistManager>;
const Name kCanvas{"Canvas"};
const Name kBack{"HireStylist", kCanvas};
const Name kBackLabel{"Text", kBack};
using Scene = engine::SceneName<StylistManager>;
const Scene kChoice{"LikeDislikeFashionStylistChoice"};
// The salons the back button returns to.
const Scene kDressUp{"DressUp"};
const Scene kMakeUp{"MakeUpSalon"};
const Scene kHair{"HairSalon"};

// A random item of the category (none when it is missing or empty).
std::shared_ptr<DressUpItem> any_of(const std::shared_ptr<Category>& c) {
    // The upper bound is excluded: four items give an index from 0 to 3. The entry drawn may
    // itself be null, which wear accepts.
    if (!c || c->items.empty()) return nullptr;
    return c->items[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(c->items.size())))];
}

void switch_children_off(engine::Object* holder) {
    if (holder)
        for (engine::Object* c : holder->children()) c->set_active(false);
}

// Shows the garment at its mesh index under the holder; nothing when the
// garment or that child is missing.
void wear(engine::Object* holder, const std::shared_ptr<DressUpItem>& item) {
    // A negative index is refused before the cast to an unsigned type, where it would become a
    // huge child number.
    if (!holder || !item || item->indexOfMesh < 0) return;
    engine::Object* child = holder->child(static_cast<std::size_t>(item->indexOfMesh));
    if (!child) return;
    child->set_active(true);
    if (auto* image = child->get_component<engine::Image>()) image->set_sprite(item->material);
}

void set_on(engine::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

void StylistManager::reflect(engine::Reflect<StylistManager>& r) {
    r.field("dressesCategory", &StylistManager::dressesCategory)
        .field("skirtsCategory", &StylistManager::skirtsCategory)
        .field("shirtCategory", &StylistManager::shirtCategory)
        .field("pantsCategory", &StylistManager::pantsCategory)
        .field("shoesCategory", &StylistManager::shoesCategory)
        .field("dressesHolder", &StylistManager::dressesHolder)
        .field("skirtsHolder", &StylistManager::skirtsHolder)
        .field("shirtsHolder", &StylistManager::shirtsHolder)
        .field("pantsHolder", &StylistManager::pantsHolder)
        .field("shoesHolder", &StylistManager::shoesHolder)
        .field("hairHolder", &StylistManager::hairHolder)
        .method("GenerateOutfit", &StylistManager::GenerateOutfit)
        .method("LoadDressUpChoices", &StylistManager::LoadDressUpChoices)
        .method("BagClicked", &StylistManager::BagClicked);
}

// Also serves as the test for a salon: nullptr means the scene is not one the back button returns
// to.
const char* StylistManager::label_for(const std::string& scene) {
    if (scene == kDressUp.str()) return "Go back to dress up salon";
    if (scene == kMakeUp.str()) return "Go back to makeup salon";
    if (scene == kHair.str()) return "Go back to hair salon";
    return nullptr;
}

void StylistManager::start() {
    canvas.reset(world().find(kCanvas));
    // The drawn outfit is only stored; the next call dresses the model from currentOutfit, not
    // from this one.
    GenerateOutfit();
    LoadDressUpChoices();
    // Coming from "HairSalon", that name is kept in scenecameFrom below. If the scene is later
    // entered from one that is no salon, the name is put back here, so the button still leads to
    // the hair salon. With neither known, lastScene may end up empty.
    if (!label_for(MenuManager::lastScene)) MenuManager::lastScene = scenecameFrom;
    engine::Object* back = canvas ? canvas->find(kBack) : nullptr;
    if (const char* label = label_for(MenuManager::lastScene)) {
        if (engine::Object* t = back ? back->find(kBackLabel) : nullptr)
            if (auto* text = t->get_component<engine::Text>()) text->set_text(label);
        scenecameFrom = MenuManager::lastScene;
    }
    if (auto* button = back ? back->get_component<engine::Button>() : nullptr)
        button->onClick.add_listener([self = engine::Ref<StylistManager>(this)] {
            if (StylistManager* s = self.get()) s->back_clicked();
        });
}

void StylistManager::back_clicked() {
    // No salon known: the button leads nowhere.
    if (MenuManager::lastScene.empty()) return;
    // lastScene is read at the press, not captured when the listener was added.
    engine::SceneManager::of(world()).load_scene(MenuManager::lastScene);
}

void StylistManager::GenerateOutfit() {
    auto outfit = std::make_shared<Outfit>();
    // Draws 0, 1 or 2, and default takes the 2. Each case lets go of categories it will not use
    // before asking for unused assets to be unloaded, since a category still held here would count
    // as used. They stay dropped, so a further call can only fill garments whose category is left.
    switch (engine::Random::range(0, 3)) {
        case 0:
            pantsCategory.reset();
            shirtCategory.reset();
            skirtsCategory.reset();
            engine::Application::unload_unused_assets();
            outfit->type = OutfitType::Dress;
            outfit->dress = any_of(dressesCategory);
            break;
        case 1:
            dressesCategory.reset();
            skirtsCategory.reset();
            engine::Application::unload_unused_assets();
            outfit->type = OutfitType::PantsAndShirt;
            outfit->pants = any_of(pantsCategory);
            outfit->shirt = any_of(shirtCategory);
            break;
        default:
            dressesCategory.reset();
            pantsCategory.reset();
            engine::Application::unload_unused_assets();
            outfit->type = OutfitType::SkirtAndShirt;
            outfit->skirt = any_of(skirtsCategory);
            outfit->shirt = any_of(shirtCategory);
            break;
    }
    // Shoes go with every outfit type, so their category is never dropped.
    outfit->shoes = any_of(shoesCategory);
    // Shared ownership keeps the outfit alive after this component is gone.
    GlobalVariables::stylistOutfit = outfit;
}

void StylistManager::LoadDressUpChoices() {
    const Outfit* outfit = GlobalVariables::currentOutfit.get();
    // With no current outfit the holders, shoes and hair all stay as the scene has them.
    if (!outfit) return;
    switch (outfit->type) {
        case OutfitType::Dress:
            set_on(dressesHolder.get(), true);
            set_on(skirtsHolder.get(), false);
            set_on(shirtsHolder.get(), false);
            set_on(pantsHolder.get(), false);
            // Everything under the holder goes off first, because wear only switches its own
            // garment on and an earlier one would show through.
            switch_children_off(dressesHolder.get());
            wear(dressesHolder.get(), outfit->dress);
            break;
        case OutfitType::PantsAndShirt: wear_with_shirt(pantsHolder.get(), outfit->pants, *outfit); break;
        case OutfitType::SkirtAndShirt: wear_with_shirt(skirtsHolder.get(), outfit->skirt, *outfit); break;
    }
    switch_children_off(shoesHolder.get());
    wear(shoesHolder.get(), outfit->shoes);
    // Without a chosen hair the scene's own hair stays visible.
    if (GlobalVariables::chosenHair) {
        switch_children_off(hairHolder.get());
        wear(hairHolder.get(), GlobalVariables::chosenHair);
    }
}

// Pants or a skirt with a shirt; the other of pants and skirt keeps its state.
void StylistManager::wear_with_shirt(engine::Object* lower, const std::shared_ptr<DressUpItem>& item,
                                     const Outfit& outfit) {
    // A holder left inactive would hide its garment, so both are switched on before the garments
    // are chosen.
    set_on(lower, true);
    set_on(shirtsHolder.get(), true);
    switch_children_off(lower);
    switch_children_off(shirtsHolder.get());
    wear(shirtsHolder.get(), outfit.shirt);
    wear(lower, item);
    set_on(dressesHolder.get(), false);
}

void StylistManager::BagClicked() {
    // Goes through the pop-up manager for its transition; if the canvas or the manager is missing,
    // the bag does nothing.
    if (MenuManager* m = canvas ? canvas->get_component<MenuManager>() : nullptr)
        m->LoadSceneWithComingTransition(kChoice);
}
