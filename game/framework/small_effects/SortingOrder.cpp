/*
 * Copies sorting_Order to the particle system once. ready_ is set first, so later enablings
 * neither overwrite an order changed since then nor repeat the warning about a missing system.
 */
#include "game/framework/small_effects/SortingOrder.h"

#include "engine/animation/particle_system.h"

void SortingOrder::reflect(engine::Reflect<SortingOrder>& r) { r.field("sorting_Order", &SortingOrder::sorting_Order); }
COOKERY_COMPONENT(SortingOrder);

void SortingOrder::on_enable() {
    if (ready_) return;
    ready_ = true;
    if (auto* p = get_component<engine::ParticleSystem>()) p->sorting_order = sorting_Order;
    else engine::Log::warning("SortingOrder on " + object()->name() + ": no particle system to order.");
}
