#pragma once
// A scene's ad hook that shows the app-open ad when the scene starts.
#include "engine/engine.h"

class Just_App_Open : public engine::Component {
public:
    void start() override;
};
