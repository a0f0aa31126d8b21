/*
 * Simulates and draws a simple particle emitter. Each update ages and moves the living particles,
 * drops the expired ones and only then emits, so a particle emitted there keeps its origin and
 * zero age until the next update. New particles all pass through emit(), which play() calls for
 * the burst and update() calls with whole counts, carrying the fraction over between frames.
 * Disabling the component clears everything, while stop() leaves live particles to run out.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(ParticleSystem);

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.field("play_on_awake", &ParticleSystem::play_on_awake)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("start_size", &ParticleSystem::start_size)
        .field("color", &ParticleSystem::color)
        .field("sprite", &ParticleSystem::sprite)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("max_particles", &ParticleSystem::max_particles)
        .field("sorting_order", &ParticleSystem::sorting_order)
        .field("screen_space", &ParticleSystem::screen_space)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop);
}

// Playing again while already playing restarts the cycle and drops the carried fraction, but keeps
// the particles already out.
void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    cycle_time_ = 0;
    pending_ = 0;
    if (burst > 0) emit(burst);
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() {
    stop();
    particles_.clear();
}

// Works whether or not the system is playing. Particles that would exceed max_particles are
// dropped, not held back for later.
void ParticleSystem::emit(int count) {
    if (!object()) return;
    Vec3 origin = object()->position();
    // Room for as many as may live at once (up to a thousand), made the
    // first time: an emitting system then makes no new block frame by frame.
    const auto room = static_cast<std::size_t>(std::clamp(max_particles, 0, 1024));
    if (count > 0 && particles_.capacity() < room) particles_.reserve(room);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (direction + Random::range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
        Particle p;
        p.position = origin;
        p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * speed;
        // The life must stay above zero because draw() divides by it.
        p.life = lifetime > 0 ? lifetime : 0.0001f;
        p.size = start_size;
        particles_.push_back(p);
    }
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() { clear(); }

void ParticleSystem::update() {
    float dt = world().delta_time();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under max_particles for new
    // ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_) {
        float step = dt;
        // Emit up to the end of the cycle, then begin the next or finish.
        while (step > 0 && emitting_) {
            // A frame may span several cycles. With a duration of 1, a cycle time of 0.9 and a
            // step of 0.25, the first pass uses 0.1 and ends the cycle, and the next uses the
            // other 0.15.
            float left = std::max(0.0f, duration - cycle_time_);
            float used = std::min(step, left);
            pending_ += rate * used;
            // At a rate of 10, a step of 0.25 adds 2.5: two particles now, and 0.5 waits for the
            // next frame.
            int n = static_cast<int>(pending_);
            pending_ -= n;
            emit(n);
            cycle_time_ += used;
            step -= used;
            if (cycle_time_ >= duration) {
                // A looping system needs a positive duration here: with zero, no pass would use up
                // any of the step and the while loop would never end.
                if (loop && duration > 0) {
                    cycle_time_ = 0;
                    if (burst > 0) emit(burst);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // Reached when a cycle ended without loop; is_playing() stays true until the last particle has
    // expired.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::draw(DrawContext& ctx) const {
    for (const auto& p : particles_) {
        float h = p.size * 0.5f;
        DrawCommand c;
        c.sprite = sprite_name_.get(sprite);
        c.corners = {ctx.to_screen(p.position + Vec3{-h, -h, 0}), ctx.to_screen(p.position + Vec3{-h, h, 0}),
                     ctx.to_screen(p.position + Vec3{h, h, 0}), ctx.to_screen(p.position + Vec3{h, -h, 0})};
        c.color = color;
        // Fades linearly with age: at a quarter of its life a particle keeps 75% of the colour's
        // alpha.
        c.color.a *= 1 - p.age / p.life;
        c.label = object()->interned_name();
        ctx.add(std::move(c));
    }
}

}  // namespace engine
