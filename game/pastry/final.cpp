#include "game/pastry/final.h"

#include <array>

#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(final);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<final>;
const Name kQiu2{"qiu2"};
// The music and the tray come along from earlier scenes, when played through.
const Name kHaving_fun1{"having-fun (1)", engine::Optional{}};
const Name kReplay{"replay"};
const Name kShape_tray{"shape_tray", engine::Optional{}};
}  // namespace

using velkor_namespace::Config;

namespace {
struct Placing {
    float x, y, scale;
};
// Circle, star, heart, flower: where each collected pastry sits and its size.
constexpr std::array<Placing, 4> kPlaces = {{
    {-0.98f, -2.21f, 0.3697986f},
    {0.95f, -2.22f, 0.4294999f},
    {-1.31f, -3.21f, 0.5f},
    {1.18f, -3.18f, 0.5f},
}};
}  // namespace

void final::reflect(engine::Reflect<final>& r) { r.method("replay", &final::replay); }

void final::awake() {
    auto& pastries = GameManager::Instance()->_Objects;
    for (std::size_t i = 0; i < kPlaces.size(); ++i) Config::_set_position(pastries[i].get(), kPlaces[i].x, kPlaces[i].y);
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        Config::_Scale(pastries[i].get(), kPlaces[i].scale, kPlaces[i].scale, 0.01f);
    for (auto& p : pastries) Config::_change_layer(p.get(), 4);
}

void final::start() { Config::_Move(kQiu2, 9, 5); }

void final::replay() {
    GameManager* gm = GameManager::Instance();
    if (engine::Object* music = pastry::find(kHaving_fun1)) world().destroy(music);
    Config::_Button_Enable(kReplay, false);
    for (auto& p : gm->_Objects)
        if (p) world().destroy(p.get());
    if (engine::Object* tray = pastry::find(kShape_tray)) world().destroy(tray);
    // A fresh list: names left over from an unfinished cutting scene would
    // otherwise stand twice and reopen a cut place.
    gm->list.clear();
    for (const auto& name : GameManager::cols) gm->list.push_back(name);
    gm->shape_decoratoin_counter = 0;
    gm->mix_counter = 0;
    Config::Load_Scene(0);
    gm->index_counter = 0;
}
