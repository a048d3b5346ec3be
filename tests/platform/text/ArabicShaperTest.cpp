// The Arabic shaper, checked code point by code point against the joined forms and visual order.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/ArabicShaper.h"

namespace {

std::string Utf8(const std::u32string& cps) {
  std::string out;
  for (char32_t c : cps) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct ShapeCase {
  const char* what;
  std::u32string logical;
  std::u32string visual;  // left to right, as drawn
};

TEST(ArabicShaper, JoinsLettersAndWritesThemRightToLeft) {
  const ShapeCase cases[] = {
      // beh alone: isolated form
      {"one letter", U"\u0628", U"\uFE8F"},
      // meem reh hah beh alef: reh and alef do not join to the left, so hah starts a new join
      {"word with a break", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
      // seen lam alef meem: lam + alef becomes one final ligature, meem stands alone
      {"lam-alef ligature", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
      // beh yeh dad teh-marbuta ("egg")
      {"egg", U"\u0628\u064A\u0636\u0629", U"\uFE94\uFEC0\uFEF4\uFE91"},
      // two words: the first word stands rightmost
      {"two words", U"\u0644\u0648\u0646 \u0628\u064A\u0636\u0629",
       U"\uFE94\uFEC0\uFEF4\uFE91 \uFEE5\uFEEE\uFEDF"},
      // beh fatha yeh sukun teh: the vowel marks are dropped and the letters still join
      {"vowel marks dropped", U"\u0628\u064E\u064A\u0652\u062A", U"\uFE96\uFEF4\uFE91"},
      // brackets are mirrored so they still enclose the word
      {"brackets", U"(\u0628\u064A\u0636\u0629)", U"(\uFE94\uFEC0\uFEF4\uFE91)"},
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(eng::ArabicShaper::Shape(Utf8(c.logical)), Utf8(c.visual)) << c.what;
}

TEST(ArabicShaper, KeepsLatinAndDigitsReadableInsideArabic) {
  const ShapeCase cases[] = {
      // "egg 12": the number stays "12", to the left of the Arabic word, digits not converted
      {"number", U"\u0628\u064A\u0636\u0629 12", U"12 \uFE94\uFEC0\uFEF4\uFE91"},
      // hah feh zah ("save") followed by a Latin word and a number
      {"latin run", U"\u062D\u0641\u0638 Egg 2", U"Egg 2 \uFEC6\uFED4\uFEA3"},
      // a sentence that starts in Latin keeps a left-to-right base
      {"latin first", U"Egg \u0628\u064A\u0636\u0629!", U"Egg \uFE94\uFEC0\uFEF4\uFE91!"},
      // each line is ordered on its own
      {"two lines", U"\u0628\u064A\u0636\u0629\n\u0644\u0648\u0646",
       U"\uFE94\uFEC0\uFEF4\uFE91\n\uFEE5\uFEEE\uFEDF"},
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(eng::ArabicShaper::Shape(Utf8(c.logical)), Utf8(c.visual)) << c.what;
}

TEST(ArabicShaper, TextWithoutArabicAndBadInputComeBackUnchanged) {
  for (std::string s : {std::string(), std::string("SAVE"), std::string("Сачувај 12"),
                        std::string("保存"), std::string("\xC3\x28 bad")})
    EXPECT_EQ(eng::ArabicShaper::Shape(s), s);
}

TEST(ArabicShaper, OptionsKeepMarksAndConvertDigits) {
  eng::ArabicShapeOptions digits;
  digits.convertDigits = true;
  EXPECT_EQ(eng::ArabicShaper::Shape(Utf8(U"\u0628\u064A\u0636\u0629 12"), digits),
            Utf8(U"\u0661\u0662 \uFE94\uFEC0\uFEF4\uFE91"));

  // Kept marks become their spacing forms on a joining stroke, each beside its own letter.
  eng::ArabicShapeOptions marks;
  marks.keepVowelMarks = true;
  EXPECT_EQ(eng::ArabicShaper::Shape(Utf8(U"\u0628\u064E\u064A\u0652\u062A"), marks),
            Utf8(U"\uFE96\uFE7F\uFEF4\uFE77\uFE91"));
}

}  // namespace
