#pragma once
// ParticleSystem: a small emitter. While playing it emits `rate` particles
// a second (and `burst` at each start of a cycle) for `duration` seconds,
// again and again when `loop`. Particles start at the object's world
// position, fly in a random direction within `spread` degrees around
// `direction` (degrees, 90 = up) at `speed` world units a second, fall with
// `gravity`, and live `lifetime` seconds, fading out. It draws its live
// particles as quads in world space at `sorting_order`. Random draws come
// from engine::Random, so a seeded run repeats.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class ParticleSystem : public Component, public Drawable {
public:
    bool play_on_awake = true;
    float duration = 1;
    bool loop = false;
    float rate = 10;
    int burst = 0;
    float lifetime = 1;
    float speed = 1;
    float start_size = 0.2f;
    Color color;
    std::string sprite;
    float direction = 90;
    float spread = 360;
    float gravity = 0;
    int max_particles = 500;
    int sorting_order = 0;
    // Drawn over the screen canvases (UI effects), with positions in screen
    // pixels, instead of through the camera.
    bool screen_space = false;

    static void reflect(Reflect<ParticleSystem>& r);

    void play();
    // Emission ends; particles already out live out their time.
    void stop();
    // Emission ends and every particle goes.
    void clear();
    // True from play() until stop(), or until a cycle ends without loop and
    // its last particle is gone.
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return emitting_; }
    std::size_t particle_count() const { return particles_.size(); }
    void emit(int count);

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
        float size = 0.2f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void on_enable() override;
    void on_disable() override;
    void update() override;

    DrawOrder draw_order() const override {
        return {screen_space ? DrawSpace::Screen : DrawSpace::World, sorting_order};
    }
    void draw(DrawContext& ctx) const override;

private:
    NameCache sprite_name_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycle_time_ = 0;
    float pending_ = 0;
};

}  // namespace engine
