/*
 * Makes the button on this object log a line and ask the current sound player for a random phrase
 * on each click.
 */
#include "game/framework/sound/delegates.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/framework/sound/NVK_SoundManager.h"

COOKERY_COMPONENT(delegates);

namespace {
// Looks Instance up at click time, so a player that took over later is the one used.
void play_phrase() {
    engine::Log::info("I am learing about game development......");
    if (auto* s = NVK_SoundManager::Instance.get()) s->Random_Phrases_Music();
}
}  // namespace

void delegates::start() {
    if (auto* b = get_component<engine::Button>()) b->onClick.add_listener(play_phrase);
}
