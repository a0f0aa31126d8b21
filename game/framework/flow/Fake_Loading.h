#pragma once
// The routing loading screen: after `duration` seconds it opens "MainMenu",
// "Main" or the stored step scene, as GotoMenu says.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

class Fake_Loading : public engine::Component {
public:
    engine::Ref<engine::Label> loadingText;
    float duration = 5;

    static void reflect(engine::Reflect<Fake_Loading>& r);

    void start() override;
    void LoadScene();

    // The scene the stored routing leads to.
    static std::string RoutedScene();
    // The step scene of the stored line and step, "Mode_<line>_<step>".
    static std::string StepScene();
};
