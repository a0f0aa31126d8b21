/*
 * Builds the salon's item list and reacts to presses on it. start_sequence finds the scroll
 * contents under the canvas, wires the category buttons and opens the first category;
 * open_category then rebuilds the list from its child 0 and gives each button a listener that ends
 * in press_item. An unlocked item goes through send_change, Change_k and Change, which asks
 * slot_for where it belongs. A locked item opens a dialog whose Yes may lead to unlock. index_i
 * and index_Obj hold the pressed category and must be set before open_category starts, since it
 * runs on after a wait.
 */
#include "game/salon/NVK.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/core/supply.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManager1.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/framework/effects/TaskBurst.h"
#include "game/salon/GlobalVariables.h"
#include "game/salon/MenuManager.h"

COOKERY_COMPONENT(NVK);

namespace {

using Path = engine::SceneObject<NVK>;
const Path kCanvas{"Canvas"};
const Path kLists{"MakeUpSalon/ScrollHolder", kCanvas};
const Path kCategories{"MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content", kCanvas};
const Path kItems{"MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content", kCanvas};
// The marks of every category button and of the item button template.
const Path kSelected{"Selected", engine::EachChildOf{kCategories}};
// This path and the next two are looked up from a single item button, which show_item and unlock
// pass as the parent.
const Path kLockedCoins{"LockedCoins", engine::EachChildOf{kItems}};
const Path kPrice{"LockedCoins/Text", engine::EachChildOf{kItems}};
const Path kLockedVideo{"LockedVideo", engine::EachChildOf{kItems}};

// A null parent or a path that finds nothing is ignored, so callers can pass a button that is
// already gone.
void set_active(engine::Object* parent, std::string_view path, bool on) {
    if (engine::Object* o = parent ? parent->find(path) : nullptr) o->set_active(on);
}

// The live children of an object (those destroyed this frame are left out).
std::vector<engine::Object*> live_children(engine::Object* o) {
    // The result is a separate list, so CleanScroll can destroy buttons while walking it.
    std::vector<engine::Object*> out;
    if (o)
        for (engine::Object* c : o->children())
            if (!c->is_destroyed()) out.push_back(c);
    return out;
}

// Played where the burst holder has an animator (the shipped scenes' holder has none).
// No shipped burst holder has an animator, so this plays nothing today.
const engine::StateName<NVK> kParticle{"Particle", engine::InNoScene{}};

}  // namespace

// starting_index_working is registered here rather than in reflect_common, because NVK1 shares
// that function and opens category 0 whatever the field holds.
void NVK::reflect(engine::Reflect<NVK>& r) {
    reflect_common(r);
    r.field("starting_index_working", &NVK::starting_index_working);
}

// Unlocks are loaded before start_sequence builds the first list, because show_item and press_item
// decide by Locked.
void NVK::awake() {
    for (auto& c : working)
        if (c) c->LoadUnlocked();
}

void NVK::start() { start_routine(start_sequence()); }

engine::Routine NVK::start_sequence() {
    canvas.reset(world().find(kCanvas));
    if (engine::Object* c = canvas.get()) {
        categoryScroll.reset(c->find(kCategories));
        selectionScroll.reset(c->find(kItems));
        scrollHolder.reset(c->find(kLists));
    }
    // One listener serves every category button: OpenCategory_1 finds out from the event system
    // which one was pressed. The Ref turns a press into nothing once this component is gone.
    for (engine::Object* b : live_children(categoryScroll.get()))
        if (auto* button = b->get_component<engine::Button>())
            button->onClick.add_listener([self = engine::Ref<NVK>(this)] {
                if (NVK* n = self.get()) n->OpenCategory_1();
            });
    if (CoinCollectorUI* coins = coinCollector.get()) coins->StartCoinAnimation();
    // open_category waits another 0.4 s, so the first list appears about 0.5 s after start.
    co_await engine::wait_seconds(0.1f);
    LoadDressUpChoices();
}

void NVK::OpenCategory_1() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::Object* pressed = events ? events->current_selected_object() : nullptr;
    // Only a direct child of the category list counts, because its sibling index is used as the
    // category number.
    if (!pressed || !categoryScroll || pressed->parent() != categoryScroll.get()) return;
    index_Obj.reset(pressed);
    index_i = pressed->sibling_index();
    OpenCategoryC_1(index_i);
}

void NVK::LoadDressUpChoices() {
    index_Obj.reset(categoryScroll ? categoryScroll->child(0) : nullptr);
    OpenCategoryC_1(start_category());
}

// Returns at once; the list changes only after the wait in open_category.
void NVK::OpenCategoryC_1(int index) { start_routine(open_category(index)); }

engine::Routine NVK::open_category(int k) {
    co_await engine::wait_seconds(0.4f);
    // Checked before anything is cleared, so a bad index or an empty category entry leaves the
    // current list as it was.
    if (k < 0 || k >= static_cast<int>(working.size()) || !working[k]) co_return;
    std::shared_ptr<Category> category = working[k];
    // The old buttons go and the marks are cleared before the new list is filled, while child 0
    // stays to be copied below.
    CleanScroll();
    DeselectCategories();
    DeselectChoices();
    if (engine::Object* chosen = index_Obj.get(); chosen && categoryScroll)
        if (engine::Object* b = categoryScroll->find_child(chosen->name())) set_active(b, kSelected, true);
    engine::Object* list = selectionScroll.get();
    engine::Object* templ = list && list->child_count() ? list->child(0) : nullptr;
    if (!templ) co_return;
    for (std::size_t i = 0; i < category->items.size(); ++i) {
        const Item& item = category->items[i];
        // A null entry gets no button, but the numbering goes on: with items[1] null, the third
        // item's button is still Item_2.
        if (!item) continue;
        // Item 0 reuses the template itself; later items get copies of it.
        engine::Object* button = i == 0 ? templ : world().instantiate(templ, list);
        if (!button) continue;
        if (i > 0) button->set_name("Item_" + std::to_string(i));  // each button by its own path
        show_item(button, *item);
        if (auto* b = button->get_component<engine::Button>()) {
            // The template survives from list to list, so without this its button would also apply
            // the item it stood for earlier.
            b->onClick.remove_all_listeners();
            // The category number and item are captured by value, so a button stays tied to what
            // it shows. The shared pointers keep both alive for dialogs and videos that finish
            // later, while the Refs read as null once their object is destroyed.
            b->onClick.add_listener([self = engine::Ref<NVK>(this), k, i = static_cast<int>(i), category, item,
                                     at = engine::Ref<engine::Object>(button)] {
                if (NVK* n = self.get()) n->press_item(k, i, category, item, at);
            });
        }
    }
    if (engine::Object* view = list->parent() ? list->parent()->parent() : nullptr)
        if (auto* scroll = view->get_component<engine::ScrollRect>()) scroll->set_normalized_position({1, 1});
}

void NVK::show_item(engine::Object* button, const DressUpItem& item) const {
    if (engine::Object* icon = button->child(0))
        if (auto* image = icon->get_component<engine::Image>()) image->set_sprite(item.icon);
    // Both lock marks are switched off explicitly because the button may still show those of the
    // item it displayed before.
    if (!item.Locked) {
        set_active(button, kLockedCoins, false);
        set_active(button, kLockedVideo, false);
    } else if (item.lockType == LockType::Coins) {
        // The price is written as a plain number: coins 250 shows "250".
        set_active(button, kLockedCoins, true);
        if (engine::Object* t = button->find(kPrice))
            if (auto* text = t->get_component<engine::Text>()) text->set_text(std::to_string(item.coins));
    } else {
        // Every lock type other than Coins is treated as a video lock.
        set_active(button, kLockedVideo, true);
    }
}

void NVK::CleanScroll() {
    std::vector<engine::Object*> buttons = live_children(selectionScroll.get());
    // Starts at 1 to keep the template, without which open_category could build no further list.
    for (std::size_t i = 1; i < buttons.size(); ++i) world().destroy(buttons[i]);
}

void NVK::DeselectCategories() {
    for (engine::Object* b : live_children(categoryScroll.get())) set_active(b, kSelected, false);
}

void NVK::DeselectChoices() {
    for (engine::Object* b : live_children(selectionScroll.get()))
        if (engine::Object* mark = b->child(1)) mark->set_active(false);
}

// ---------------------------------------------------------------- item presses

void NVK::press_item(int k, int i, const std::shared_ptr<Category>& category, const Item& item,
                     engine::Ref<engine::Object> button) {
    // Locked is read at the press, not when the list was built, so the same listener applies the
    // item once unlock has run.
    if (!item->Locked) {
        send_change(k, item);
        // All marks are cleared before this one is set, which keeps a single choice marked. The
        // mark moves even if the item finds no slot on the model.
        DeselectChoices();
        if (engine::Object* b = button.get())
            if (engine::Object* mark = b->child(1)) mark->set_active(true);
        return;
    }
    // Without a pop-up manager on the canvas, pressing a locked item does nothing.
    MenuManager* menu = canvas ? canvas->get_component<MenuManager>() : nullptr;
    if (!menu) return;
    if (item->lockType == LockType::Coins) offer_coins(*menu, category, item, button);
    else offer_video(*menu, i, category, item, button);
}

// Static, so an unlock can finish after the controller is gone. Locked is cleared before
// SaveUnlocked, which is not told which item changed. The button may be null; the save still
// happens.
void NVK::unlock(Category& category, DressUpItem& item, engine::Object* button) {
    item.Locked = false;
    category.SaveUnlocked();
    set_active(button, kLockedVideo, false);
    set_active(button, kLockedCoins, false);
}

void NVK::offer_coins(MenuManager& menu, const std::shared_ptr<Category>& category, const Item& item,
                      engine::Ref<engine::Object> button) {
    engine::Ref<MenuManager> m(&menu);
    menu.ShowPopUpDialog(
        "Unlock?", "Unlock item for " + std::to_string(item->coins) + " coins?",
        [m, category, item, button] {
            if (!item->Locked) return;  // bought already: nothing is charged twice
            NVK_Game_Balance* balance = NVK_Game_Balance::Instance.get();
            // The coins are taken first, and the item is unlocked only if that succeeds. A missing
            // balance object ends in the same dialog as too few coins.
            if (balance && balance->SpendCoins(item->coins)) {
                unlock(*category, *item, button.get());
                return;
            }
            // Accepting this second dialog only leads to coins; the item stays locked until the
            // player presses it again and pays.
            if (MenuManager* menu = m.get())
                menu->ShowPopUpDialogNoCoins(
                    "Sorry", "Not enough coins. Watch video ad to get 200 coins?",
                    [m] {
                        if (MenuManager* menu = m.get()) menu->WatchVideoForCoinsWhenReady();
                    },
                    {});
        },
        {});
}

void NVK::offer_video(MenuManager& menu, int i, const std::shared_ptr<Category>& category, const Item& item,
                      engine::Ref<engine::Object> button) {
    engine::Ref<MenuManager> m(&menu);
    engine::Ref<NVK> self(this);
    menu.ShowPopUpDialog(
        i == 0 ? "Unlock item" : "Unlock item?", "Watch video to unlock item?",
        [m, self, category, item, button] {
            NVK* nvk = self.get();
            MenuManager* menu = m.get();
            if (!nvk || !menu) return;
            // Readiness is asked when Yes is pressed, not when the dialog opens, as it may change
            // in between.
            if (!nvk->unlock_video_ready()) {
                menu->ShowVideoNotReadyPopUp();
                return;
            }
            if (AdsManager1* ads = AdsManager1::Instance()) ads->ShowVideoReward();
            // The listener needs no controller, so a reward that arrives after the salon has
            // closed still unlocks and saves the item.
            MenuManager::ListenForVideoReward([category, item, button] { unlock(*category, *item, button.get()); });
        },
        {});
}

// With no AdsManager the answer is false, and Yes leads to the not-ready pop-up.
bool NVK::unlock_video_ready() const {
    AdsManager* ads = AdsManager::instance.get();
    return ads && ads->isZentaRewardedVideoAvailable();
}

// ---------------------------------------------------------------- applying an item

void NVK::send_change(int k, const Item& item) {
    static constexpr std::array<void (NVK::*)(Item), 15> kChanges = {
        &NVK::Change_0,  &NVK::Change_1,  &NVK::Change_2,  &NVK::Change_3,  &NVK::Change_4,
        &NVK::Change_5,  &NVK::Change_6,  &NVK::Change_7,  &NVK::Change_8,  &NVK::Change_9,
        &NVK::Change_10, &NVK::Change_11, &NVK::Change_12, &NVK::Change_13, &NVK::Change_14};
    // last_change is virtual: where it returns 10, categories 11 to 14 apply nothing. The size
    // check keeps an override with a larger value inside the table.
    if (k >= 0 && k <= last_change() && k < static_cast<int>(kChanges.size())) (this->*kChanges[k])(item);
}

bool NVK::slot_for(int k, int m, int* slot) const {
    // Gives each c three mesh indices in a row: c = 0 covers 7 to 9, c = 1 covers 10 to 12, c = 4
    // covers 19 to 21.
    auto in_range = [m](int c) { return 7 + 3 * c <= m && m <= 9 + 3 * c; };
    // Mesh index 0 means the slot numbered like the pressed category. For k = 2, 0 goes to
    // index_i, 13 to 15 go to their own slots, and 12 is refused.
    if (k >= 0 && k <= 4) {
        if (m == 0) *slot = index_i;
        else if (in_range(k)) *slot = m;
        else return false;
        return true;
    }
    // These share the ranges of category k - 5 and add one slot of their own: k = 7 accepts 2 and
    // 13 to 15.
    if (k >= 5 && k <= 9) {
        if (m != k - 5 && !in_range(k - 5)) return false;
        *slot = m;
        return true;
    }
    // Any mesh index passes here, even a negative one, so Change has to check the sign.
    if (k >= 10 && k <= 14) {
        *slot = m;
        return true;
    }
    return false;
}

void NVK::Change(int k, const Item& item) {
    int s = 0;
    // A refused mesh index changes neither the outfit nor the model.
    if (!item || !slot_for(k, item->indexOfMesh, &s)) return;
    if (Outfit* outfit = GlobalVariables::currentOutfit.get()) {
        // Recorded before the slot is looked up, so the outfit keeps the item even if the model
        // has no such child. send_change lets k reach 14 at most, which fits the array's 18
        // entries.
        outfit->categoryData_[k] = item;
        outfit->type = OutfitType::Dress;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index.
    engine::Object* slot = spa_holder_1 && s >= 0 ? spa_holder_1->child(static_cast<std::size_t>(s)) : nullptr;
    if (!slot) return;
    slot->set_active(true);
    if (auto* image = slot->get_component<engine::Image>()) image->set_sprite(item->material);
    TaskBurst::Spawn(fullParticle.get(), slot->position(), BurstTurn::Turned, "NVK");
}

void NVK::PlayParticle() {
    engine::Object* holder = fullParticle.get();
    if (!holder) return;
    // The search can also return the holder's own particle system; that one is skipped.
    for (auto* p : holder->get_components_in_children<engine::ParticleSystem>(true))
        if (p->object() != holder) p->play();
    if (auto* a = holder->get_component<engine::Animator>()) {
        a->rebind();
        a->play(kParticle);
    }
}

void NVK::OnSomethingHappens() {
    if (CoinCollectorUI* coins = coinCollector.get()) coins->StartCoinAnimation();
}
