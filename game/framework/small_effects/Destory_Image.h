#pragma once
// Scene supplies: a UI Image on this object and `time_destory` (seconds).
//
// Removes its own image component (not the object) `time_destory` seconds
// after the object is created.
#include "engine/engine.h"

class Destory_Image : public engine::Component {
public:
    float time_destory = 0;

    static void reflect(engine::Reflect<Destory_Image>& r);
    void awake() override;
};
