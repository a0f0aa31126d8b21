#pragma once
// The routing loading screen: after `duration` seconds it opens "MainMenu",
// "Main" or the stored step scene, as GotoMenu says.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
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
    // The step scene of the stored line and step ("Mode_3_2").
    static std::string StoredStepScene();
    // Loads `scene`, or, when the build list lacks it (a stored line or step
    // that names no scene), warns as `who`, naming the stored keys, and opens
    // the mode menu so that the player can choose again. The keys stay.
    static void LoadOrMainMenu(engine::World& world, std::string scene, const std::string& who);
};
