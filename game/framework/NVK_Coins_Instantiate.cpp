/*
 * Holds just the COOKERY_COMPONENT line for NVK_Coins_Instantiate, without logic.
 */
#include "game/framework/NVK_Coins_Instantiate.h"

COOKERY_COMPONENT(NVK_Coins_Instantiate);
