// The front end opened from the window module beside the program, the
// file COOKERY_FRONT_END_MODULE in the folder of /proc/self/exe: never from
// a search path (LD_LIBRARY_PATH, the working folder), which whoever starts
// the program could point elsewhere. The module stays loaded to the end:
// the engine holds objects of its classes (the audio backend) until then.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/front_end.h"

namespace app {

namespace {

// The folder the program's file lies in, with a '/' at its end.
bool program_folder(std::string* folder, std::string* error) {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) {
        *error = std::string("cannot tell where the program lies (/proc/self/exe: ") +
                 (n < 0 ? std::strerror(errno) : "too long") + ")";
        return false;
    }
    path.resize(static_cast<size_t>(n));
    *folder = path.substr(0, path.rfind('/') + 1);
    return true;
}

}  // namespace

std::unique_ptr<FrontEnd> open_front_end(std::string* error) {
    std::string why, folder;
    if (!program_folder(&folder, &why)) {
        *error = "cannot open the window module " COOKERY_FRONT_END_MODULE ": " + why;
        return nullptr;
    }
    const std::string path = folder + COOKERY_FRONT_END_MODULE;
    auto refuse = [&](std::string what) {
        // dlerror() names the file first; it is said once.
        if (what.rfind(path + ": ", 0) == 0) what.erase(0, path.size() + 2);
        *error = "cannot open the window module " + path + ": " + what;
        return nullptr;
    };
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return refuse(::dlerror());
    using Entry = FrontEnd* (*)(int, int*);
    auto entry = reinterpret_cast<Entry>(::dlsym(module, "cookery_front_end"));
    if (!entry) {
        std::string what = ::dlerror();
        ::dlclose(module);
        return refuse(what);
    }
    int built_for = 0;
    std::unique_ptr<FrontEnd> front(entry(kFrontEndVersion, &built_for));
    if (!front) {
        ::dlclose(module);
        return refuse("it is of version " + std::to_string(built_for) + ", this program's is " +
                      std::to_string(kFrontEndVersion) + " (build them together)");
    }
    return front;
}

}  // namespace app
