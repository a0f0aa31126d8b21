#pragma once
// The splash loading screen: counts a percentage up for `duration` seconds,
// then opens the scene named in scene_Load_Name. Its progress bar, where the
// scene gives one, fills as the percentage counts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class Loading : public engine::Component {
public:
    std::string scene_Load_Name;
    engine::Ref<engine::Label> loadingText;
    engine::Ref<engine::Image> loadingBar;  // filled by its fill amount, 0 to 1; none: no bar
    float duration = 5;

    static void reflect(engine::Reflect<Loading>& r);

    void start() override;
    void LoadScene();

    // The shared percentage counter of both loading screens; the bar (when
    // given) is filled to the fraction the text shows.
    static engine::Routine UpdateLoadingPercentage(engine::Ref<engine::Label> label, float duration,
                                                   engine::Ref<engine::Image> bar = {});
};
