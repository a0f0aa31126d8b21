#pragma once
// What the monkeys, the scene input fuzzer and the step tests share: a scene
// opened the way the game reaches it, and the points they aim at.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/splash_start.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/scripted_player.h"

namespace cookery::testing {

// A cooking step's scene ("Mode_5_2") stores its line and step as the mode
// menu and the loading screen leave them ("LevelPart1" 5, "LevelPart2" 2),
// so that its Next, Restart and Home lead where the game's would. The
// loading screen between scenes ("Fake_Loading") is first reached from the
// title's Play, which leaves it the way to the mode menu ("GotoMenu" 1).
inline void store_line_of(const std::string& scene) {
    if (scene == "Fake_Loading") {
        if (!engine::Prefs::has_key("GotoMenu")) engine::Prefs::set_int("GotoMenu", 1);
        return;
    }
    int line = 0, step = 0, end = 0;
    if (std::sscanf(scene.c_str(), "Mode_%d_%d%n", &line, &step, &end) != 2 || end != static_cast<int>(scene.size()))
        return;
    engine::Prefs::set_int("LevelPart1", line);
    engine::Prefs::set_int("LevelPart2", step);
}

// Opens a scene as a player reaches it: its line stored, and what the
// splash keeps across scenes alive.
inline bool open_as_game(engine::World& world, const std::string& scene) {
    store_line_of(scene);
    return engine::load_scene_after_splash(world, scene);
}

// Every active object of the scene (most of what a tap can hit is one).
inline std::vector<engine::Object*> active_objects(engine::World& world) {
    std::vector<engine::Object*> live, todo = world.roots();
    while (!todo.empty()) {
        engine::Object* o = todo.back();
        todo.pop_back();
        if (!o->active_in_hierarchy()) continue;
        live.push_back(o);
        for (auto* c : o->children()) todo.push_back(c);
    }
    return live;
}

// Where an object is on screen: its rect's centre, or its position through the camera.
inline engine::Vec2 screen_point(const engine::ScriptedPlayer& player, const engine::Object* o) {
    if (const engine::RectTransform* rt = o->rect_transform()) return engine::rect_screen_center(rt);
    return player.world_to_screen(o->position());
}

// The active objects whose point lies on the picture, with their points:
// what a player's finger could aim at (an object parked off the picture is
// out of reach).
struct Aim {
    engine::Object* object;
    engine::Vec2 at;
};
inline std::vector<Aim> aims_on_picture(engine::World& world, const engine::ScriptedPlayer& player) {
    std::vector<Aim> out;
    for (engine::Object* o : active_objects(world))
        if (engine::Vec2 p = screen_point(player, o); engine::ScriptedPlayer::on_picture(p)) out.push_back({o, p});
    return out;
}

// A point of the picture from two fractions in [0, 1).
inline engine::Vec2 picture_point(float fx, float fy) {
    return {fx * static_cast<float>(engine::Screen::width() - 1), fy * static_cast<float>(engine::Screen::height() - 1)};
}

}  // namespace cookery::testing
