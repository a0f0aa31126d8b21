/*
 * Opens a link from a button click: sceneNumber holds the link text, not a scene index, and
 * reflection lets the scene replace the default.
 */
#include "game/framework/small_effects/NextBack_Buttons2.h"

void NextBack_Buttons2::reflect(engine::Reflect<NextBack_Buttons2>& r) {
    r.field("sceneNumber", &NextBack_Buttons2::sceneNumber)
        .method("Press_Button", &NextBack_Buttons2::Press_Button)
        .method("Next_Scene", &NextBack_Buttons2::Next_Scene);
}
COOKERY_COMPONENT(NextBack_Buttons2);

void NextBack_Buttons2::Press_Button() { engine::Application::open_url(sceneNumber); }
