#include "app/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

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
    // Twice forked, so the browser is never our child to reap.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace app
