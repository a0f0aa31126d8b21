/*
 * One index joins three lists: child i of this object, originalPositions[i] and child i of
 * pizza_Starting_Pos. The first enable records the positions and starts DropLayers, and
 * MoveAllLayersUp reads the same record, so called before that enable it moves nothing and warns
 * for each layer. The order of layers and markers must therefore match.
 */
#include "game/framework/effects/BurgerDropper.h"

#include "engine/tween/tween.h"
#include "game/framework/effects/TaskBurst.h"

void BurgerDropper::reflect(engine::Reflect<BurgerDropper>& r) {
    r.field("dropHeight", &BurgerDropper::dropHeight)
        .field("dropDuration", &BurgerDropper::dropDuration)
        .field("delayBetweenDrops", &BurgerDropper::delayBetweenDrops)
        .field("pizza_Starting_Pos", &BurgerDropper::pizza_Starting_Pos)
        .field("fullParticle", &BurgerDropper::fullParticle)
        .method("MoveAllLayersUp", &BurgerDropper::MoveAllLayersUp);
}
COOKERY_COMPONENT(BurgerDropper);

void BurgerDropper::on_enable() {
    // Enabling again neither records the markers anew nor replays the drop.
    if (ready_) return;
    ready_ = true;
    originalPositions.clear();
    if (engine::Object* markers = pizza_Starting_Pos.get())
        markers->for_each_child([this](engine::Object* m) { originalPositions.push_back(m->local_position()); });
    else
        engine::Log::warning("BurgerDropper on " + object()->name() + ": no pizza_Starting_Pos; the layers stay put.");
    start_routine(DropLayers());
}

bool BurgerDropper::HasMarker(std::size_t i) const {
    if (i < originalPositions.size()) return true;
    engine::Log::warning("BurgerDropper on " + object()->name() + ": no marker for layer " + std::to_string(i) +
                         "; it stays where it is.");
    return false;
}

engine::Routine BurgerDropper::DropLayers() {
    co_await engine::wait_seconds(0.3f);
    std::vector<engine::Ref<engine::Object>> layers;
    // The children are copied before the timed drops begin, so a change of child order during the
    // waits does not shift the indices. A reference that is empty by its turn is skipped.
    object()->for_each_child([&](engine::Object* c) { layers.emplace_back(c); });
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Skipping a layer also skips the delay at the end of the loop, so the next layer follows
        // at once.
        if (!layers[i] || !HasMarker(i)) continue;
        // Only y is tweened; x and z stay as they are. The tween is not awaited: with the defaults
        // layer 1 starts 0.2 s after layer 0, which is still falling until 0.5 s.
        engine::tween::move_local_y(layers[i].get(), originalPositions[i].y, dropDuration)
            .ease(engine::tween::Ease::OutBounce);
        engine::Object* marker = pizza_Starting_Pos ? pizza_Starting_Pos->child(i) : nullptr;
        TaskBurst::Spawn(fullParticle.get(), marker ? marker->position() : layers[i]->position(), BurstTurn::Turned,
                         "BurgerDropper");
        co_await engine::wait_seconds(delayBetweenDrops);
    }
}

void BurgerDropper::MoveAllLayersUp() {
    for (std::size_t i = 0; i < object()->child_count(); ++i) {
        if (!HasMarker(i)) continue;
        object()->child(i)->set_local_position(originalPositions[i] + engine::Vec3{0, dropHeight, 0});
    }
}
