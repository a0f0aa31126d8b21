#pragma once
// Scene supplies beside the names NVK.cpp declares: the item button
// template is child 0 of the item list (it stays, and is item 0's button),
// with child 0 an image for the icon and child 1 the selected mark; the
// object two levels above the list is its scroll view;
// and in its fields: `working` (category k belongs to category button k),
// `spa_holder_1` (the model's slots: child s shows an item's picture),
// `fullParticle` (the burst made where an item goes on), `coinCollector`.
//
// The salon controller: opens a category as a list of item buttons; a press
// on an unlocked item puts it on the model and records it in the outfit
// being dressed; a locked one offers its unlock for its coin price or for a
// rewarded video. Every time the salon opens, 10 to 30 coins fly to the
// counter.
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/salon/Category.h"

class MenuManager;

class NVK : public engine::Component {
public:
    using Item = std::shared_ptr<DressUpItem>;

    std::vector<std::shared_ptr<Category>> working;
    int starting_index_working = 0;
    engine::Ref<engine::Object> spa_holder_1;
    engine::Ref<engine::Object> fullParticle;
    engine::Ref<CoinCollectorUI> coinCollector;
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::Object> categoryScroll, selectionScroll, scrollHolder;
    int index_i = 0;
    engine::Ref<engine::Object> index_Obj;
    bool work = false;

    static void reflect(engine::Reflect<NVK>& r);

    void awake() override;
    void start() override;

    void OpenCategory_1();
    void LoadDressUpChoices();
    void OpenCategoryC_1(int index);
    void CleanScroll();
    void DeselectCategories();
    void DeselectChoices();
    void PlayParticle();
    void OnSomethingHappens();

    // The apply operations: category k's item goes on by Change_k.
    void Change_0(Item item) { Change(0, item); }
    void Change_1(Item item) { Change(1, item); }
    void Change_2(Item item) { Change(2, item); }
    void Change_3(Item item) { Change(3, item); }
    void Change_4(Item item) { Change(4, item); }
    void Change_5(Item item) { Change(5, item); }
    void Change_6(Item item) { Change(6, item); }
    void Change_7(Item item) { Change(7, item); }
    void Change_8(Item item) { Change(8, item); }
    void Change_9(Item item) { Change(9, item); }
    void Change_10(Item item) { Change(10, item); }
    void Change_11(Item item) { Change(11, item); }
    void Change_12(Item item) { Change(12, item); }
    void Change_13(Item item) { Change(13, item); }
    void Change_14(Item item) { Change(14, item); }

protected:
    template <class T>
    static void reflect_common(engine::Reflect<T>& r);

    // What this controller's version does differently.
    virtual int start_category() const { return starting_index_working; }
    virtual int last_change() const { return 14; }
    // The slot category k's item of mesh index m goes to; false: it goes nowhere.
    virtual bool slot_for(int k, int m, int* slot) const;
    // Whether the watch-to-unlock offer may ask for a video now.
    virtual bool unlock_video_ready() const;

private:
    engine::Routine start_sequence();
    engine::Routine open_category(int index);
    void show_item(engine::Object* button, const DressUpItem& item) const;
    void press_item(int k, int i, const std::shared_ptr<Category>& category, const Item& item,
                    engine::Ref<engine::Object> button);
    void offer_coins(MenuManager& menu, const std::shared_ptr<Category>& category, const Item& item,
                     engine::Ref<engine::Object> button);
    void offer_video(MenuManager& menu, int i, const std::shared_ptr<Category>& category, const Item& item,
                     engine::Ref<engine::Object> button);
    // Sends "Change_" + k with the item: the operations up to last_change().
    void send_change(int k, const Item& item);
    void Change(int k, const Item& item);
    static void unlock(Category& category, DressUpItem& item, engine::Object* button);
};

template <class T>
void NVK::reflect_common(engine::Reflect<T>& r) {
    r.field("working", &NVK::working)
        .field("spa_holder_1", &NVK::spa_holder_1)
        .field("fullParticle", &NVK::fullParticle)
        .field("coinCollector", &NVK::coinCollector)
        .method("OpenCategory_1", &NVK::OpenCategory_1)
        .method("LoadDressUpChoices", &NVK::LoadDressUpChoices)
        .method("OpenCategoryC_1", &NVK::OpenCategoryC_1)
        .method("CleanScroll", &NVK::CleanScroll)
        .method("DeselectCategories", &NVK::DeselectCategories)
        .method("DeselectChoices", &NVK::DeselectChoices)
        .method("PlayParticle", &NVK::PlayParticle)
        .method("OnSomethingHappens", &NVK::OnSomethingHappens);
}
