// A window module built for another version of the front end's interface:
// the game must refuse it with a clear message, never use what it returns.
#include "app/front_end.h"

extern "C" app::FrontEnd* cookery_front_end(int, int* module_version) {
    if (module_version) *module_version = app::kFrontEndVersion + 1;
    return nullptr;
}
