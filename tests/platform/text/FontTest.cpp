// Fonts looked up ahead on helpers are the fonts a plain look-up gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/FontChain.h"

namespace {

std::vector<std::string> Files(const std::vector<eng::FontFace>& faces) {
  std::vector<std::string> out;
  for (const eng::FontFace& f : faces) out.push_back(f.path + "#" + std::to_string(f.index));
  return out;
}

// Bold faces, which nothing else in this program asks for, so each Get below is a first one.
TEST(FontTest, APrefetchedFamilyGivesTheFacesOfAPlainLookUp) {
  const std::vector<std::string> families = {"DejaVu Sans", "Noto Sans CJK KR", "No Such Family At All"};
  eng::Font::Prefetch(families, eng::FontStyle::Bold);
  eng::Font::Prefetch(families, eng::FontStyle::Bold);  // asked twice: looked up once
  for (const std::string& family : families) {
    SCOPED_TRACE(family);
    eng::FontChain plain = eng::ResolveFontChain(family, eng::FontStyle::Bold);
    std::vector<eng::FontFace> covering;
    for (size_t i = 0; i < plain.faces.size() && i < plain.coverage.size(); ++i)
      if (plain.coverage[i]) covering.push_back(plain.faces[i]);
    eng::FontPtr font = eng::Font::Get(family, eng::FontStyle::Bold);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->faces().empty());  // a substitute at least
    EXPECT_EQ(Files(font->faces()), Files(covering));
    EXPECT_EQ(eng::Font::Get(family, eng::FontStyle::Bold), font);
  }
}

}  // namespace
