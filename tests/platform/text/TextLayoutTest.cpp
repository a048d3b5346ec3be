// Text layout: strings go left to right as given (no reshaping), every script of the app finds a
// face that has its glyphs, wrapping and alignment stay in the box, best fit shrinks a text into
// its box, and a wrapped right-to-left text keeps its beginning on the first line.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/ArabicShaper.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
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
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page's fonts hold only the characters of the language files "
                  "(ShippedLanguageFiles.EveryCharacterHasAGlyphInTheLanguagesFont checks those)";
#endif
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

struct FitCase {
  const char* what;
  const char* text;
  eng::Vector2 box;
  float maxPx, minPx;
  size_t lines;       // lines expected; 0: more than one
  bool shrinks;       // below maxPx
};

TEST_F(TextLayoutTest, BestFitShrinksThenWrapsUntilTheTextFitsItsBox) {
  const FitCase cases[] = {
      {"fits as it is", "SAVE", {300, 80}, 40, 20, 1, false},
      {"one long word shrinks on one line", "ENREGISTRER", {200, 80}, 46, 20, 1, true},
      {"two words in a one-line pill shrink rather than wrap", "PARTAGER L'IMAGE", {260, 70}, 46, 20, 1, true},
      {"a sentence in a tall box wraps at full size", "Do you want to delete this saved egg?", {330, 300}, 40, 20, 3,
       false},
      {"a word too long even at the minimum is broken", "AAAAAAAAAAAAAAAAAAAAAAAA", {120, 200}, 40, 20, 0, true},
  };
  style.wrap = true;
  style.bestFit = true;
  for (const FitCase& c : cases) {
    style.pixelSize = c.maxPx;
    style.minPixelSize = c.minPx;
    eng::TextBlock b = layout.Arrange(c.text, style, c.box);
    EXPECT_LE(b.width, c.box.x) << c.what;
    EXPECT_LE(b.height, c.box.y) << c.what;
    EXPECT_GE(b.pixelSize, c.minPx) << c.what;
    if (c.lines) EXPECT_EQ(b.lines.size(), c.lines) << c.what;
    else EXPECT_GT(b.lines.size(), 1u) << c.what;
    EXPECT_EQ(b.pixelSize < c.maxPx, c.shrinks) << c.what << " at " << b.pixelSize;
    // Laid out in a rectangle, the glyphs stay inside it too.
    eng::Rect r{50, 50, c.box.x, c.box.y};
    style.alignH = eng::TextAlignH::Center;
    style.alignV = eng::TextAlignV::Middle;
    eng::TextBlock drawn = layout.Layout(c.text, style, r);
    EXPECT_EQ(drawn.pixelSize, b.pixelSize) << c.what;
    for (auto& q : drawn.quads) {
      EXPECT_GE(q.x0, r.x - 1) << c.what;
      EXPECT_LE(q.x1, r.xMax() + 1) << c.what;
      EXPECT_GE(q.y0, r.y - 1) << c.what;
      EXPECT_LE(q.y1, r.yMax() + 1) << c.what;
    }
  }
  // An address too long for its line breaks after a '/' where one fits.
  style.pixelSize = 30;
  style.minPixelSize = 30;
  eng::TextBlock link = layout.Arrange("https://eggstudio.example.org/privacy/policy-for-families", style, {420, 200});
  ASSERT_GT(link.lines.size(), 1u);
  EXPECT_EQ(link.lines[0].back(), U'/');
  EXPECT_LE(link.width, 420);
  // Off, the same long word keeps its size and runs out of its box.
  style.bestFit = false;
  style.pixelSize = 46;
  eng::TextBlock b = layout.Arrange("ENREGISTRER", style, {200, 80});
  EXPECT_EQ(b.pixelSize, 46);
  EXPECT_GT(b.width, 200);
}

// A right-to-left sentence as the language manager hands it over (shaped, display order), wrapped:
// each line holds the next words in reading order, so the first line starts the sentence.
TEST_F(TextLayoutTest, WrappedArabicStartsOnTheFirstLineAndEachLineReadsRightToLeft) {
  struct OrderCase {
    const char* what;
    std::vector<std::string> words;  // logical order
    size_t lines;
  };
  const OrderCase cases[] = {
      {"the delete question on two lines", {"هل", "تريد", "حذف", "هذه", "البيضة", "المحفوظة؟"}, 2},
      {"the reset question on three lines",
       {"هل", "تريد", "إزالة", "كل", "الزينة", "والبدء", "من", "جديد", "ببيضة", "بيضاء؟"}, 3},
      {"a Latin name inside stays left to right", {"هل", "تريد", "Egg", "Studio", "حذف", "هذه", "البيضة"}, 2},
  };
  style.wrap = true;
  style.pixelSize = 30;
  for (const OrderCase& c : cases) {
    std::string sentence;
    for (auto& w : c.words) sentence += (sentence.empty() ? "" : " ") + w;
    std::string shaped = eng::ArabicShaper::Shape(sentence);
    float full = layout.Measure(shaped, style).x;
    // Just wide enough for the sentence in the number of lines wanted (plus a little slack).
    float width = full / static_cast<float>(c.lines) + 40;
    eng::TextBlock b = layout.Arrange(shaped, style, {width, 1000});
    ASSERT_EQ(b.lines.size(), c.lines) << c.what;
    // Every line is exactly the shaper's picture of the next run of words: taken in reading order.
    size_t next = 0;
    for (size_t i = 0; i < b.lines.size(); ++i) {
      bool matched = false;
      std::string run;
      for (size_t k = next; k < c.words.size() && !matched; ++k) {
        run += (run.empty() ? "" : " ") + c.words[k];
        if (Utf32(eng::ArabicShaper::Shape(run)) == b.lines[i]) {
          matched = true;
          next = k + 1;
        }
      }
      EXPECT_TRUE(matched) << c.what << ": line " << i << " is not the next words of the sentence";
    }
    EXPECT_EQ(next, c.words.size()) << c.what;
    // The sentence's first word sits at the right end of the top line.
    std::u32string first = Utf32(eng::ArabicShaper::Shape(c.words[0]));
    ASSERT_GE(b.lines[0].size(), first.size());
    EXPECT_EQ(b.lines[0].substr(b.lines[0].size() - first.size()), first) << c.what;
  }
}

TEST(ArabicReadingOrder, DisplayOrderTurnsBackIntoReadingOrder) {
  const std::string sentence = "هل تريد حذف 12 Egg Studio؟";
  std::u32string display = Utf32(eng::ArabicShaper::Shape(sentence));
  eng::ArabicShaper::ReadingLine r = eng::ArabicShaper::ToReadingOrder(display);
  EXPECT_TRUE(r.rightToLeft);
  EXPECT_EQ(eng::ArabicShaper::ToDisplayOrder(r.text, true), display);
  // Reading order begins with the first word (its shaped letters, left to right in memory).
  std::u32string first = Utf32(eng::ArabicShaper::Shape("هل"));
  std::u32string firstReading(first.rbegin(), first.rend());
  EXPECT_EQ(r.text.substr(0, firstReading.size()), firstReading);
  // A left-to-right line stays as it is.
  std::u32string latin = U"Egg Studio \uFEB3";
  eng::ArabicShaper::ReadingLine l = eng::ArabicShaper::ToReadingOrder(latin);
  EXPECT_FALSE(l.rightToLeft);
  EXPECT_EQ(l.text, latin);
}

}  // namespace
