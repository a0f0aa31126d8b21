#include "game/pastry/ShapeCutting.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/Drag.h"
#include "game/pastry/pastry_steps.h"

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<ShapeCutting>;
const Name kIndication{"indication"};
const Name kCoin1{"coin (1)"};
const Name kTaske{"taske"};
const Name kTray{"tray"};
const Name kShape_tray{"shape_tray"};
const Name kNice{"nice"};
const Name kYee{"yee"};
const Name kOn_complete{"on_complete"};
const Name kSlots[] = {"s1", "s2", "s3", "s4"};
const Name kNext{"next"};
const Name kNext_Pos{"next_Pos"};
}  // namespace

using engine::Object;
using engine::wait_seconds;
using velkor_namespace::Config;

const std::array<const char*, 4> ShapeCutting::kPlaces = {"shape_collider", "shape_collider (1)",
                                                          "shape_collider (3)", "shape_collider (2)"};
const std::array<const char*, 4> ShapeCutting::kCutters = {"circle", "flower", "star", "heart"};

namespace {

// The cutter's pose object for a place, and the animation state it plays there.
// Poses and pieces are named by the cutter plus a suffix and stay made at the
// cut: which of the sixteen a cut needs is the player's choice of cutter and
// place, not something a declaration could name ahead.
constexpr std::array<const char*, 4> kPoseSuffix = {"_pos", "_pos_2", "_pos_3", "_pos_4"};
constexpr std::array<const char*, 4> kCutStates = {"s_1", "s2", "s3", "s4"};

struct Home {
    const char* cutter;
    float x, y;
};
constexpr std::array<Home, 4> kHomes = {{{"circle", -1.7f, -0.4f},
                                         {"flower", -0.21f, -0.51f},
                                         {"star", 2.72f, -0.48f},
                                         {"heart", 1.33f, -0.46f}}};

int place_of(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == ShapeCutting::kPlaces[k]) return k + 1;
    return 0;
}

bool is_cutter(const std::string& name) {
    return std::find(ShapeCutting::kCutters.begin(), ShapeCutting::kCutters.end(), name) !=
           ShapeCutting::kCutters.end();
}

}  // namespace

void ShapeCutting::start() {
    Object* tray = find_tray();
    GameManager::Instance()->_Objects[0].reset(tray);
    if (tray) tray->set_local_scale({0, 0, 0});
}

void ShapeCutting::set_free_places(bool open) {
    for (const std::string& name : GameManager::Instance()->list) Config::_Box_Collider_Enable(name, open);
}

void ShapeCutting::close_cutters() {
    for (const char* c : kCutters) Config::_Box_Collider_Enable(c, false);
}

void ShapeCutting::on_trigger_enter(engine::Collider* other) {
    // A cut closes the free places and its cutter at once; a closed trigger
    // takes nothing and a closed cutter enters nowhere, also where the same
    // contact pass still reports them (a cutter over two places at once).
    auto* mine = get_component<engine::BoxCollider>();
    if (!other->enabled() || (mine && !mine->enabled())) return;
    Object* in = other->object();
    Config::_change_layer(kIndication, -1);
    if (int place = place_of(object()->name())) {
        Shared& s = shared();
        s.shape_counter += 1;
        s.cutters[place - 1].reset(in);
        auto& free = GameManager::Instance()->list;
        if (auto it = std::find(free.begin(), free.end(), object()->name()); it != free.end()) free.erase(it);
        if (is_cutter(in->name())) start_routine(cut(in, place));
    } else if (kShape_tray.names(object())) {
        if (int slot = slot_for(in)) start_routine(take_piece(in, slot));
    }
}

engine::Routine ShapeCutting::cut(Object* cutter, int place) {
    engine::Ref<Object> keep(cutter);
    const std::string name = cutter->name();
    set_free_places(false);
    Config::_Box_Collider_Enable(object(), false);
    Config::_Box_Collider_Enable(cutter, false);
    if (place == 1 && name == kCutters[0]) {  // the circle
        co_await wait_seconds(0.1f);
        if (!keep) co_return;
        if (auto* drag = keep->get_component<Drag>()) drag->on_mouse_up();
    }
    Config::_Move(keep.get(), name + kPoseSuffix[place - 1], 0.2f);
    co_await wait_seconds(0.2f);
    Config::_Animation_Enable(keep.get(), true);
    Config::_Animation_Enable(keep.get(), kCutStates[place - 1]);
    co_await wait_seconds(0.5f);
    Config::_Sprite_Renderer_Enable(piece_for(name, place), true);
    co_await wait_seconds(0.3f);
    Config::_Animation_Enable(keep.get(), false);
    for (const Home& h : kHomes)
        if (name == h.cutter) Config::_Move(keep.get(), h.x, h.y, 0.5f);
    co_await wait_seconds(1);
    // The last cut leaves no place to cut: its cutter stays closed (the tray,
    // coming in meanwhile, must not take it).
    if (!GameManager::Instance()->list.empty()) Config::_Box_Collider_Enable(keep.get(), true);
    set_free_places(true);
}

engine::Routine ShapeCutting::take_piece(Object* piece, int slot) {
    const std::string slot_name = slot >= 1 && slot <= 4 ? kSlots[slot - 1].str() : std::string();
    Config::_Box_Collider_Enable(piece, false);
    Config::_Destroy_Drag(piece);
    Config::_Move(piece, std::string_view(slot_name), 1);
    auto* sr = piece->get_component<engine::SpriteRenderer>();
    const std::string sprite = sr ? sr->sprite : std::string();
    co_await wait_seconds(1);
    pastry::scene_sound(kCoin1);
    Config::_Change_Sprite(slot_name, sprite);
}

engine::Routine ShapeCutting::bring_tray() {
    co_await wait_seconds(1);
    close_cutters();
    co_await wait_seconds(2);
    pastry::scene_sound(kTaske);
    if (Object* tray = find_tray()) tray->set_local_scale({1, 1, 1});
    Config::_Move(kTray, tray_away_x(), 2.37f, 1);
    Config::_Move(kShape_tray, -4.35f, 2.55f, 1);
    co_await wait_seconds(1);
    make_pieces_draggable();
}

void ShapeCutting::update() {
    Shared& s = shared();
    if (s.shape_counter > 3) {
        s.shape_counter = 0;
        start_routine(bring_tray());
    }
    if (s.tray_counter > 3) {
        s.tray_counter = 0;
        pastry::scene_sound(kNice);
        pastry::scene_sound(kYee);
        pastry::next_slide_in(kNext, kNext_Pos);
        pastry::scene_particle(kOn_complete);
        for (int n = 1; n <= 4; ++n) {
            Object* slot = pastry::find(kSlots[n - 1]);
            Object* cutter = s.cutters[n - 1].get();
            if (slot && cutter) slot->set_tag(cutter->name());
        }
    }
}

engine::Object* ShapeCutting::find_tray() { return pastry::find(kShape_tray); }

void ShapeCutting::next_button_step(int scene_number) { pastry::next_button_step(kNext, scene_number); }
