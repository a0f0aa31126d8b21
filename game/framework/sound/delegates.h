#pragma once
// The phrase button: each press plays a random voice line.
#include "engine/core/component.h"

class delegates : public engine::Component {
public:
    void start() override;
};
