/*
 * Holds the component macro for VerticalLayoutGroup, whose code sits in its header.
 */
#include "engine/ui/vertical_layout_group.h"

namespace engine {
COOKERY_COMPONENT(VerticalLayoutGroup);
}  // namespace engine
