#pragma once
// Scene supplies: the layers as this object's children, `pizza_Starting_Pos`
// whose child i marks layer i's resting place, and the burst template
// `fullParticle`. On the first activation the layers drop in one by one.
//
// The burger stack: when first enabled it records the markers' local
// positions; 0.3 s later each layer in child order drops to its marker's
// local y in `dropDuration` with a bounce, with a burst at its marker, and
// the next follows `delayBetweenDrops` later. A layer without a marker stays
// where it is (with a warning).
#include <vector>

#include "engine/engine.h"

class BurgerDropper : public engine::Component {
public:
    float dropHeight = 500;
    float dropDuration = 0.5f;
    float delayBetweenDrops = 0.2f;
    engine::Ref<engine::Object> pizza_Starting_Pos;
    engine::Ref<engine::Object> fullParticle;
    std::vector<engine::Vec3> originalPositions;

    static void reflect(engine::Reflect<BurgerDropper>& r);

    void on_enable() override;
    // Places every layer at its marker's local position raised by dropHeight.
    void MoveAllLayersUp();

private:
    engine::Routine DropLayers();
    bool HasMarker(std::size_t i) const;
    bool ready_ = false;
};
