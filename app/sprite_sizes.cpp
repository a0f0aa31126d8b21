/*
 * Reads picture sizes from PNG headers and passes them to the engine, walking a folder tree and
 * skipping files that fail the header check.
 */
#include "app/sprite_sizes.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/sprites.h"

namespace app {

bool png_size(const std::string& path, int* w, int* h) {
    // The signature, then the IHDR chunk: width and height, big-endian.
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The chunk type follows the 8 signature bytes and a 4-byte length, hence offset 12.
    if (std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    // Bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    *w = be(16);
    *h = be(20);
    return *w > 0 && *h > 0;
}

void register_sprite_sizes(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    // An error while walking ends the loop; sizes registered before it stay.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        int w = 0, h = 0;
        if (!png_size(it->path().string(), &w, &h)) continue;
        // dir/food/egg.png registers as food/egg, with forward slashes.
        std::string name = std::filesystem::relative(it->path(), dir, ec).replace_extension().generic_string();
        engine::set_sprite_size(name, {static_cast<float>(w), static_cast<float>(h)});
    }
}

}  // namespace app
