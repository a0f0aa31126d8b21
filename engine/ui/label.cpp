#include "engine/ui/label.h"

namespace engine {

COOKERY_COMPONENT(Label);

}  // namespace engine
