#pragma once
// A component some scenes carry; it does nothing.
#include "engine/engine.h"

class ShowAdsss : public engine::Component {};
