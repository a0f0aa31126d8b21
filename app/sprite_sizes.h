#pragma once
// Sprite files' pixel sizes, read from their PNG headers without decoding
// them (no SDL here: a headless run lays out with them too).
#include <string>

namespace app {

// A PNG file's pixel size from its header; false when it is no PNG.
bool png_size(const std::string& path, int* w, int* h);

// Tells the engine the size of every NAME.png under dir (NAME the path
// below dir without ".png"), so layout knows them before anything is drawn,
// the same with or without a window.
void register_sprite_sizes(const std::string& dir);

}  // namespace app
