#pragma once
// Opens links in the desktop's browser with xdg-open: checked link, a fixed
// argument vector, no shell.
#include <string>
#include <vector>

namespace app {

// The argument vector for a link, empty when the link is refused.
std::vector<std::string> open_link_command(const std::string& url);
// Starts xdg-open without waiting for it; false, with an error line, when
// the link is refused or xdg-open cannot be started.
bool open_link(const std::string& url);

}  // namespace app
