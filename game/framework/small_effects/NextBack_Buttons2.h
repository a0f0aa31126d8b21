#pragma once
// Scene supplies: a Button whose click is bound to `Press_Button`, and the
// link `sceneNumber` (a store search for our games unless set).
//
// The link button: opens its link outside the game through the application's
// checked link opener (http, https and store links only).
#include <string>

#include "engine/engine.h"

class NextBack_Buttons2 : public engine::Component {
public:
    static constexpr const char* kDefaultLink = "https://play.google.com/store/search?q=pub:Cookery&c=apps";
    std::string sceneNumber = kDefaultLink;

    static void reflect(engine::Reflect<NextBack_Buttons2>& r);
    void Press_Button();
    void Next_Scene() {}
};
