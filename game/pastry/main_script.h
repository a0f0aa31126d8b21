#pragma once
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
// "title", "van", "star" and "play_button" carry animators; "play_button" is
// a PexaButton, switched off, with the state "scaling_play". Bind the
// buttons' release to `play_button` and `star`.
//
// The pastry title: the title bounces in and the van drives up, rocks, and
// the Play button comes alive. Play asks the loading scene for number 2.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class main_script : public engine::Component {
public:
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.cookery.game";

    static void reflect(engine::Reflect<main_script>& r);

    void start() override;
    void play_button();
    void star();

private:
    engine::Routine intro();
};
