// The front end linked into the program (tests and benchmarks): no module
// to open.
#include "app/front_end.h"

namespace app {

std::unique_ptr<FrontEnd> open_front_end(std::string* error) {
    int built_for = 0;
    std::unique_ptr<FrontEnd> front(cookery_front_end(kFrontEndVersion, &built_for));
    if (!front && error) *error = "the linked front end is of version " + std::to_string(built_for);
    return front;
}

}  // namespace app
