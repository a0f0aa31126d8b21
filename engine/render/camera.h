#pragma once
// Camera: an orthographic view of the world. Its object's position is the
// centre of the view; orthographic_size is half the view's height in world
// units. Screen points are pixels with the origin bottom-left, y up. The
// camera looks along +z; its rotation is not taken into account.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 point_at(float t) const { return origin + direction * t; }
};

class Camera : public Component {
public:
    float orthographic_size = 5;
    Color background{0.17f, 0.17f, 0.2f, 1};

    static void reflect(Reflect<Camera>& r);

    // The first active camera tagged "MainCamera", else the first active one.
    static Camera* main();
    static Camera* main_in(const World& w);

    // World units per screen pixel.
    float units_per_pixel() const;
    // z of the result: the point's distance in front of the camera.
    Vec3 world_to_screen_point(Vec3 world) const;
    // z of the input: the distance in front of the camera.
    Vec3 screen_to_world_point(Vec3 screen) const;
    // Starts on the camera plane at the screen point and looks along +z.
    Ray screen_point_to_ray(Vec2 screen) const;
};

}  // namespace engine
