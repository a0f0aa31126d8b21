#pragma once
// What the monkeys and the scene input fuzzer share: the one error line they
// may meet in a game still being built, and the objects they aim at.
#include <regex>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/scripted_player.h"

namespace cookery::testing {

// A button (or a Next) that leads to a cooking step whose scene is not in
// the build list yet.
inline bool asks_for_unbuilt_step(const std::string& log_line) {
    static const std::regex unbuilt(
        "Scene 'Mode_[0-9]+_[0-9]+' couldn't be loaded because it has not been added to the build list");
    return std::regex_search(log_line, unbuilt);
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

}  // namespace cookery::testing
