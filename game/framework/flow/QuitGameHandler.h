/*
 * Declares a component whose one action ends the application.
 */
#pragma once
// A quit button.
#include "engine/core/component.h"

class QuitGameHandler : public engine::Component {
public:
    static void reflect(engine::Reflect<QuitGameHandler>& r);
    void QuitGame();
};
