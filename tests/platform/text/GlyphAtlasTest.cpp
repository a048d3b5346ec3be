// The glyph atlas's upload contract: a copy that takes only the rows it reports, starting from
// anything at all (a new GL texture's contents are undefined), holds the atlas's own pixels
// wherever a glyph's box or its one-pixel surround is sampled, before and after a full atlas
// starts afresh; a new atlas has nothing to upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"

namespace {

// What the renderer keeps on the GPU: rows copied only as the atlas reports them.
struct UploadedCopy {
  int side;
  std::vector<uint8_t> px;
  explicit UploadedCopy(int s) : side(s), px(static_cast<size_t>(s) * s, 0xAB) {}
  void Take(eng::GlyphAtlas& atlas) {
    for (int row = atlas.dirtyFirst(); row <= atlas.dirtyLast(); ++row)
      std::memcpy(&px[static_cast<size_t>(row) * side], atlas.pixels() + static_cast<size_t>(row) * side,
                  static_cast<size_t>(side));
    atlas.ClearDirty();
  }
  // Pixels in the glyph's box and the ring around it that differ from the atlas's.
  int Wrong(const eng::GlyphAtlas& atlas, const eng::AtlasGlyph& g) const {
    int wrong = 0;
    for (int y = std::max(0, g.y - 1); y <= std::min(side - 1, g.y + g.h); ++y)
      for (int x = std::max(0, g.x - 1); x <= std::min(side - 1, g.x + g.w); ++x) {
        const size_t i = static_cast<size_t>(y) * side + x;
        wrong += px[i] != atlas.pixels()[i] ? 1 : 0;
      }
    return wrong;
  }
};

TEST(GlyphAtlas, WhatItReportsIsEnoughWhereverGlyphsAreSampledAcrossAFreshStart) {
  constexpr int kSide = 128;
  eng::GlyphAtlas atlas{kSide};
  EXPECT_GT(atlas.dirtyFirst(), atlas.dirtyLast()) << "a new atlas has nothing to upload";
  eng::FontLibrary fonts;
  eng::SizedFace* face = fonts.PrimaryFace(*eng::Font::Default(), 30);
  ASSERT_NE(face, nullptr);
  UploadedCopy copy{kSide};
  const int generation = atlas.generation();
  // Glyph after glyph, uploading after each: enough 30-pixel glyphs to fill 128 x 128 and
  // start afresh several times.
  int checked = 0;
  for (uint32_t index = 20; index < 400 && atlas.generation() < generation + 3; ++index) {
    const eng::AtlasGlyph* g = atlas.Get(*face, index);
    if (!g || g->w == 0) continue;
    const eng::AtlasGlyph placed = *g;
    copy.Take(atlas);
    EXPECT_EQ(copy.Wrong(atlas, placed), 0) << "glyph " << index << " at " << placed.x << "," << placed.y
                                            << " in generation " << atlas.generation() - generation;
    ++checked;
  }
  EXPECT_GE(atlas.generation(), generation + 3);
  EXPECT_GT(checked, 30);
}

}  // namespace
