#pragma once
// One font file opened at the sizes asked for, up to a number of sizes (the
// least recently used closed first): each size holds its own glyph cache.
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>

namespace app {

class FontSizes {
public:
    FontSizes(std::string path, size_t limit) : path_(std::move(path)), limit_(limit) {}
    ~FontSizes();
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    // The font at px (clamped to 4..400); nullptr when the file cannot be
    // opened. Valid until the next call: a caller draws with the font it got
    // before asking for another size.
    TTF_Font* at(int px);
    size_t open() const { return fonts_.size(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    size_t limit_;
    std::map<int, TTF_Font*> fonts_;
    std::list<int> order_;  // most recently used first
};

}  // namespace app
