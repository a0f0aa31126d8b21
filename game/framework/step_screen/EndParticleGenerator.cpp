/*
 * Runs the end celebration when the object is enabled: timed rounds that switch on child effects
 * with sounds, then the replay and home buttons, then more effects and a closing phrase. Children
 * are addressed by index, 0 to 12, so their order under this object decides what appears when.
 */
#include "game/framework/step_screen/EndParticleGenerator.h"

#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/sound/NVK_SoundManager.h"

void EndParticleGenerator::reflect(engine::Reflect<EndParticleGenerator>& r) {
    r.field("goldParticelDelay", &EndParticleGenerator::goldParticelDelay)
        .field("confinitiParticelDelay", &EndParticleGenerator::confinitiParticelDelay);
}
COOKERY_COMPONENT(EndParticleGenerator);

void EndParticleGenerator::on_enable() { start_routine(celebrate()); }

void EndParticleGenerator::show(engine::Object* o) {
    if (o) o->set_active(true);
}

engine::Routine EndParticleGenerator::celebrate() {
    co_await engine::wait_seconds(0.5f);
    for (std::size_t i = 0; i <= 5; ++i) {
        // Looked up again each round, because the player may change or go during the waits.
        if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) {
            s->EndParticel_1();
            s->EndParticel_2();
        }
        engine::Object* effect = object()->child(i);
        show(effect);
        co_await engine::wait_seconds(confinitiParticelDelay);
        show(effect ? effect->child(0) : nullptr);
        co_await engine::wait_seconds(goldParticelDelay);
    }
    // Reached after 0.5 s and six rounds of both delays: with delays of 1 and 0.5 that is 0.5 + 6
    // * 1.5 = 9.5 s.
    if (GameHandler* h = GameHandler::instance.get()) h->Move_Replay_Home_Btns();
    for (std::size_t i = 6; i <= 10; ++i) {
        if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->EndParticel_1();
        show(object()->child(i));
        co_await engine::wait_seconds(goldParticelDelay);
    }
    show(object()->child(11));
    show(object()->child(12));
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Random_Phrases_Music();
}
