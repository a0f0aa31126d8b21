#pragma once
// Paints catalogue pictures at a pixel size: emoji, drawn shapes, image
// files, playing cards and stacks of layers.
#include <string>

#include "app/catalogue.h"
#include "app/glyphs.h"
#include "app/pixel_image.h"

namespace app {

class PictureMaker {
public:
    // assets_root: where the catalogue's image files lie.
    explicit PictureMaker(std::string assets_root) : assets_root_(std::move(assets_root)) {}

    // The picture at w x h pixels; empty when it cannot be made (a missing
    // font or file). name seeds what a picture leaves to chance (blob rims).
    PixelImage make(const PictureSpec& spec, int w, int h, const std::string& name);

    Glyphs& glyphs() { return glyphs_; }

private:
    PixelImage content(const PictureSpec& spec, int w, int h, const std::string& name);
    PixelImage shape(const PictureSpec& spec, int w, int h, uint32_t seed);
    PixelImage fitted(const PixelImage& src, const PictureSpec& spec, int w, int h);
    PixelImage card(const std::string& code, int w, int h);
    PixelImage file(const std::string& path);

    std::string assets_root_;
    Glyphs glyphs_;
};

}  // namespace app
