/*
 * Marks its object to survive scene loads and logs the object's name when disabled.
 */
#include "game/framework/flow/BgSoundScript.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

COOKERY_COMPONENT(BgSoundScript);

void BgSoundScript::start() { world().dont_destroy_on_load(object()); }

void BgSoundScript::on_disable() { engine::Log::info(object()->name()); }
