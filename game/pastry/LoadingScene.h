#pragma once
// Scene supplies: `LoadingBar` (an image filled by its fill amount) and
// `percentageText` (a label).
//
// The pastry line's loading screen: fills its bar in five seconds, then
// opens the scene that `SceneNumber` stands for in the line's table (an
// unknown number opens nothing). On the way it collects the decorated
// pastry that a decoration scene hands on, and once four are collected it
// shows them all.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class LoadingScene : public engine::Component {
public:
    static int SceneNumber;

    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Label> percentageText;
    float LoadingTime = 0.2f;
    bool barFilled = false;

    static void reflect(engine::Reflect<LoadingScene>& r);

    // The scene a number stands for; none for a number outside the table.
    static std::optional<std::string> SceneName(int number);

    void awake() override;
    void start() override;
    void update() override;

    static void ResetForTests();
};
