#pragma once
// A marker some scenes carry; it has no behaviour.
#include "engine/core/component.h"

class NVK_Coins_Instantiate : public engine::Component {};
