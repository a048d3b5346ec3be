// Text layout: strings go left to right exactly as given (no reordering, no reshaping), every
// script of the app finds a face that has its glyphs, and wrapping and alignment stay in the box.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextLayout.h"
#include "platform/text/Font.h"

namespace {

std::u32string Utf32(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  eng::FontLibrary fonts;
  eng::GlyphAtlas atlas{1024};
  eng::TextLayout layout{fonts, atlas};
  eng::TextStyle style;
  eng::Rect box{0, 0, 1000, 100};
};

TEST_F(TextLayoutTest, EveryScriptOfTheAppFindsAFaceWithItsGlyphs) {
  const char* samples[] = {
      "Egg Studio",
      "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3",  // Arabic presentation forms
      "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",  // Korean
      "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\xBD\xA9\xE8\x9B\x8B",              // Chinese
      "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",  // Japanese
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",              // Cyrillic
      "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC",                              // Greek
      "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xC4\x9F\xC3\xBC\xC5\x9F",    // Polish, Turkish
  };
  auto font = eng::Font::Default();
  for (const char* s : samples)
    for (char32_t cp : Utf32(s)) {
      if (cp == U' ') continue;
      eng::SizedFace* f = fonts.FaceFor(*font, cp, 32);
      ASSERT_NE(f, nullptr) << s;
      EXPECT_NE(FT_Get_Char_Index(f->face, cp), 0u) << s << " U+" << std::hex << static_cast<unsigned>(cp);
    }
}

TEST_F(TextLayoutTest, GlyphsFollowTheGivenOrderLeftToRight) {
  // Arabic alef (final form) then meem (initial form): already in display order, so the alef must
  // stay first on the left, and neither may be replaced by another form.
  const std::string alef = "\xEF\xBA\x8E", meem = "\xEF\xBB\xA3";
  auto a = layout.Layout(alef, style, box);
  auto m = layout.Layout(meem, style, box);
  auto am = layout.Layout(alef + meem, style, box);
  auto ma = layout.Layout(meem + alef, style, box);
  ASSERT_EQ(a.quads.size(), 1u);
  ASSERT_EQ(m.quads.size(), 1u);
  ASSERT_EQ(am.quads.size(), 2u);
  ASSERT_EQ(ma.quads.size(), 2u);
  EXPECT_LT(am.quads[0].x0, am.quads[1].x0);
  EXPECT_EQ(am.quads[0].aw, a.quads[0].aw);  // the same glyph image, in first place
  EXPECT_EQ(am.quads[1].aw, m.quads[0].aw);
  EXPECT_EQ(ma.quads[0].aw, m.quads[0].aw);
  EXPECT_EQ(ma.quads[1].aw, a.quads[0].aw);
  // Plain Arabic letters are not joined or turned around either: each keeps its own place.
  auto raw = layout.Layout("\xD8\xA7\xD9\x85", style, box);  // alef, meem (isolated letters)
  ASSERT_EQ(raw.quads.size(), 2u);
  EXPECT_LT(raw.quads[0].x0, raw.quads[1].x0);
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheBoxAndAligns) {
  style.wrap = true;
  style.pixelSize = 30;
  style.alignH = eng::TextAlignH::Right;
  style.alignV = eng::TextAlignV::Top;
  eng::Rect narrow{100, 0, 260, 600};
  auto b = layout.Layout("decorate the egg with a brush of many colours", style, narrow);
  EXPECT_GT(b.height, 3 * 30.0f);
  float maxX = 0;
  for (auto& q : b.quads) {
    EXPECT_GE(q.x0, narrow.x - 2);
    EXPECT_LE(q.x1, narrow.xMax() + 2);
    EXPECT_LE(q.y1, narrow.yMax() + 2);
    maxX = std::max(maxX, q.x1);
  }
  EXPECT_GT(maxX, narrow.xMax() - 6);  // right-aligned lines end at the right edge
  // Without wrapping the same text is one line, as wide as it measures.
  style.wrap = false;
  eng::Vector2 size = layout.Measure("decorate the egg with a brush of many colours", style);
  EXPECT_GT(size.x, 500);
  EXPECT_LT(size.y, 2 * 30.0f * 1.5f);
}

}  // namespace
