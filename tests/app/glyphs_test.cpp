// The glyph renderings the picture maker paints from are kept only up to a
// weight and a number of open font sizes, and what was handed out stays
// whole when the cache lets it go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/glyphs.h"

namespace {

TEST(Glyphs, KeepsRenderingsAndSizesWithinTheirLimitsAndWhatWasHandedOutStaysWhole) {
    app::Glyphs glyphs;
    const auto first = glyphs.text("Cookery", 40);
    ASSERT_FALSE(first->empty()) << "no bold font at " << app::Glyphs::bold_font_path();
    const int w = first->width(), h = first->height();
    const float alpha = first->at(w / 2, h / 2).a;

    // Many sizes of a long text: far more pixels and sizes than are kept.
    std::vector<std::shared_ptr<const app::PixelImage>> seen;
    for (int px = 10; px <= 200; px += 5) {
        seen.push_back(glyphs.text("Cookery for everyone", px));
        EXPECT_LE(glyphs.kept_pixels(), app::Glyphs::kPixelLimit + static_cast<size_t>(seen.back()->width()) * seen.back()->height());
        EXPECT_LE(glyphs.open_sizes(), app::Glyphs::kSizeLimit);
    }
    EXPECT_LT(glyphs.kept(), seen.size());

    // The first rendering, dropped by now, is still the picture it was...
    EXPECT_EQ(first->width(), w);
    EXPECT_EQ(first->height(), h);
    EXPECT_EQ(first->at(w / 2, h / 2).a, alpha);
    // ...and asking again makes the same one.
    const auto again = glyphs.text("Cookery", 40);
    EXPECT_EQ(again->width(), w);
    EXPECT_EQ(again->height(), h);
    EXPECT_EQ(again->at(w / 2, h / 2).a, alpha);
    // Later sizes are wider: each rendering belongs to its own size.
    EXPECT_GT(seen.back()->width(), seen.front()->width());
}

}  // namespace
