#pragma once
// Where a screenshot may go, and its writing.
//
// A screenshot replaces only a regular file, or makes a new one: a FIFO, a
// folder, a device or a symbolic link in its place is refused (the name is
// never opened, so a FIFO no one reads cannot hold the game, and a link is
// not followed). It is written to a new file of a temporary name beside it
// and renamed into place, so a failed write leaves the old file whole. The
// game's own files in its data folder (app/data_folder.h) are never
// replaced.
#include <string>

namespace app {

// True when a screenshot may be written at `path`; false with the reason
// ("it is a FIFO ...") when it may not. `data_folder` is the game's.
bool picture_place_ok(const std::string& path, const std::string& data_folder, std::string* error);

// Writes `bytes` at `path` as above; false with the reason.
bool write_picture_file(const std::string& path, const std::string& bytes, const std::string& data_folder,
                        std::string* error);

}  // namespace app
