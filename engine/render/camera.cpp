/*
 * Converts between world units and screen pixels with one scale, units_per_pixel(), about the
 * camera object's position, which lands at the screen's centre; rays start from the same
 * conversion.
 */
#include "engine/render/camera.h"

#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

COOKERY_COMPONENT(Camera);

void Camera::reflect(Reflect<Camera>& r) {
    r.field("orthographic_size", &Camera::orthographic_size).field("background", &Camera::background);
}

Camera* Camera::main() {
    World* w = World::current();
    return w ? main_in(*w) : nullptr;
}

Camera* Camera::main_in(const World& w) { return w.system<Renderer>().main_camera(); }

float Camera::units_per_pixel() const {
    float h = static_cast<float>(Screen::height());
    // Keeps the division finite; at size 5 and height 720 a pixel spans 10/720, about 0.014 units.
    if (h <= 0) h = 1;
    return 2 * orthographic_size / h;
}

Vec3 Camera::world_to_screen_point(Vec3 p) const {
    Vec3 c = object()->position();
    float k = units_per_pixel();
    // A size of 0 gives scale 0; 1 stands in, as in DrawContext::view_through.
    if (k <= 0) k = 1;
    return {(p.x - c.x) / k + Screen::width() * 0.5f, (p.y - c.y) / k + Screen::height() * 0.5f, p.z - c.z};
}

Vec3 Camera::screen_to_world_point(Vec3 s) const {
    Vec3 c = object()->position();
    float k = units_per_pixel();
    return {c.x + (s.x - Screen::width() * 0.5f) * k, c.y + (s.y - Screen::height() * 0.5f) * k, c.z + s.z};
}

Ray Camera::screen_point_to_ray(Vec2 s) const {
    return Ray{screen_to_world_point(Vec3{s.x, s.y, 0}), Vec3{0, 0, 1}};
}

}  // namespace engine
