/*
 * Asks for the order first, since its space decides which context draw() gets.
 */
#include "engine/render/draw_list.h"

namespace engine {

DrawOrder Drawable::draw_in_space(DrawContext& world, DrawContext& screen) const {
    const DrawOrder order = draw_order();
    draw(order.space == DrawSpace::World ? world : screen);
    return order;
}

}  // namespace engine
