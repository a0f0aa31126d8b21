#pragma once
// Shared play state for the whole process: the tool in use, the eating taps
// and the pastry line's counters and carried objects.
#include <array>
#include <list>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class GameManager {
public:
    static GameManager* Instance();

    // The initial contents of `list`.
    static const std::array<std::string, 4> cols;

    int Index = 0;
    int tap_counter = 0;
    engine::Vec3 is_old_position{0, 0, 0};
    int is_old_layer = 0;
    bool flour_anime_2 = false;
    int mix_counter = 0;
    std::list<std::string> list{cols.begin(), cols.end()};
    int shape_decoratoin_counter = 0;
    int index_counter = 0;
    std::array<engine::Ref<engine::Object>, 4> _Objects{};

    // Tests: drop the shared object so the next Instance() starts fresh.
    static void ResetForTests();

private:
    GameManager() = default;
    static std::unique_ptr<GameManager> instance;
};
