#pragma once
// The splash loading screen: counts a percentage up for `duration` seconds,
// then opens the scene named in scene_Load_Name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

class Loading : public engine::Component {
public:
    std::string scene_Load_Name;
    engine::Ref<engine::Label> loadingText;
    float duration = 5;

    static void reflect(engine::Reflect<Loading>& r);

    void start() override;
    void LoadScene();

    // The shared percentage counter of both loading screens.
    static engine::Routine UpdateLoadingPercentage(engine::Ref<engine::Label> label, float duration);
};
