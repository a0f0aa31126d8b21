#pragma once
// Scene supplies: `zero_one_value` (0 hides the object by scale, else full size).
//
// Sets the object's scale when it is created: (1, 1, 1) when
// `zero_one_value` is not 0, else (0, 0, 0).
#include "engine/engine.h"

class Scale_0_1 : public engine::Component {
public:
    int zero_one_value = 0;

    static void reflect(engine::Reflect<Scale_0_1>& r);
    void awake() override;
};
