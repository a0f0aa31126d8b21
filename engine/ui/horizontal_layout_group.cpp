/*
 * Holds the component macro for the row layout, whose placing is inherited from LinearLayoutGroup.
 */
#include "engine/ui/horizontal_layout_group.h"

namespace engine {
COOKERY_COMPONENT(HorizontalLayoutGroup);
}  // namespace engine
