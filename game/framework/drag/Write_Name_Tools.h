#pragma once
// Names the children of its object "Tool_0", "Tool_1", ... so that the drop
// messages of a step controller's tools are Tool_0, Tool_1 and so on.
#include "engine/engine.h"

class Write_Name_Tools : public engine::Component {
public:
    void on_enable() override;

private:
    bool named_ = false;
};
