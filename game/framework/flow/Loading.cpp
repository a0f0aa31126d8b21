/*
 * Counts a percentage up to 100 on a label and a bar while a separately timed call opens the next
 * scene. start() sets both going with the same duration; neither waits for the other, and the
 * count follows elapsed time, not loading work. The counter is static and uses only its arguments,
 * so it runs without a Loading component.
 */
#include "game/framework/flow/Loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/supply.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

COOKERY_COMPONENT(Loading);

namespace {
const engine::MethodName<Loading> kLoadScene{"LoadScene"};
}  // namespace

void Loading::reflect(engine::Reflect<Loading>& r) {
    r.field("scene_Load_Name", &Loading::scene_Load_Name)
        .field("loadingText", &Loading::loadingText)
        .field("loadingBar", &Loading::loadingBar)
        .field("duration", &Loading::duration)
        .method("LoadScene", &Loading::LoadScene);
}

void Loading::start() {
    invoke(kLoadScene, duration);
    start_routine(UpdateLoadingPercentage(loadingText, duration, loadingBar));
}

void Loading::LoadScene() {
    // An empty scene name loads nothing, so the screen stays up at 100%.
    if (!scene_Load_Name.empty()) engine::SceneManager::of(world()).load_scene(scene_Load_Name);
}

engine::Routine Loading::UpdateLoadingPercentage(engine::Ref<engine::Label> label, float duration,
                                                  engine::Ref<engine::Image> bar) {
    // Empty until the first count, full at "100%".
    if (auto* b = bar.get()) b->set_fill_amount(0);
    float elapsed = 0;
    for (;;) {
        // A duration of 0 or less ends here on the first pass, with text and bar already full.
        if (elapsed >= duration) {
            if (auto* l = label.get()) l->text = "100%";
            if (auto* b = bar.get()) b->set_fill_amount(1);
            co_return;
        }
        elapsed += engine::Time::delta_time();
        // With duration 5 and elapsed 1.25 the fraction is 0.25, shown as 25%; the clamp keeps a
        // long frame from passing 100%.
        float fraction = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Halves go to the even neighbour.
        int percent = static_cast<int>(std::nearbyint(fraction * 100.0f));
        if (auto* l = label.get()) l->text = std::to_string(percent) + "%";
        if (auto* b = bar.get()) b->set_fill_amount(static_cast<float>(percent) / 100.0f);
        co_await engine::next_frame();
    }
}
