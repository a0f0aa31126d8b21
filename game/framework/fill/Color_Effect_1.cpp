/*
 * Registers the counted variant, whose completion writes a log line and starts no fade.
 */
#include "game/framework/fill/Color_Effect_1.h"

void Color_Effect_1::reflect(engine::Reflect<Color_Effect_1>& r) { r.inherit<PaintByDragBase>(); }
COOKERY_COMPONENT(Color_Effect_1);

void Color_Effect_1::Completed() { LogTaskComplete(); }
