#include "app/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "engine/core/app.h"
#include "engine/core/log.h"

namespace app {

std::vector<std::string> open_link_command(const std::string& url) {
    if (!engine::Application::is_allowed_url(url)) return {};
    // No control characters and nothing xdg-open could read as an option.
    if (url.empty() || url.front() == '-') return {};
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return {};
    return {"xdg-open", url};
}

bool open_link(const std::string& url) {
    std::vector<std::string> cmd = open_link_command(url);
    if (cmd.empty()) {
        engine::Log::error("Link refused: " + url);
        return false;
    }
    std::vector<char*> argv;
    for (auto& a : cmd) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawnp reports an opener that could not be started (not
    // installed, not runnable); a thread of its own reaps it when it ends.
    pid_t child = 0;
    if (int err = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)) {
        engine::Log::error("Link could not be opened: " + cmd[0] + " could not be started (" +
                           std::generic_category().message(err) + "): " + url);
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace app
