// Every catalogue entry finds its sprites, with the sizes the stencil and the egg are built for.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <algorithm>
#include <cmath>
#include <set>

#include "ResourceFiles.h"

namespace restest {
namespace {

// Gives the first category of that name, or an empty node. pugixml lets an empty node be walked
// like one without children, so a loop over a missing category passes silently; tests that depend
// on the category assert it first.
pugi::xml_node Category(const pugi::xml_document& doc, const std::string& name) {
  for (pugi::xml_node c : doc.first_child().children("category"))
    if (name == c.attribute("name").value()) return c;
  return {};
}

class CatalogueResources : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can rely on a parsed
  // document.
  void SetUp() override {
    auto file = Find("XML/Shop", ".xml");
    ASSERT_TRUE(file) << "XML/Shop is missing";
    ASSERT_TRUE(doc.load_file(file->c_str())) << *file;
  }
  // Loads each sheet once per test. A sheet that fails to load is stored as an empty one, so it is
  // not tried again and callers recognise it by its lack of sprites. The returned reference stays
  // valid while other sheets are added, because a std::map does not move its entries.
  const Sheet& SheetNamed(const std::string& name) {
    auto it = sheets.find(name);
    if (it == sheets.end()) {
      auto s = LoadSheet(name);
      it = sheets.emplace(name, s ? *s : Sheet{}).first;
    }
    return it->second;
  }
  pugi::xml_document doc;
  std::map<std::string, Sheet> sheets;
};

// The id's number: the characters after the prefix, all decimal digits.
bool HasNumberAfter(const std::string& id, size_t prefix) {
  // The size check refuses an id that is nothing but its prefix. With a prefix of 9,
  // "Emoticon_1000" passes and "Emoticon_" or "Emoticon_10a" fails. Only the length of the prefix
  // counts here, not its letters.
  return id.size() > prefix && id.find_first_not_of("0123456789", prefix) == std::string::npos;
}

TEST_F(CatalogueResources, EveryPictureEntryHasItsSpritesInItsSheet) {
  // size is the width and height each sprite must have. thumb asks for a second sprite of the same
  // size, named "Thumb" plus the id.
  struct Kind {
    const char* category;
    const char* entry;
    size_t prefix;
    int size;
    bool thumb;
    size_t atLeast;
  };
  const Kind kinds[] = {
      {"Pattern", "Pattern", 8, 128, true, 20},
      {"Sticker", "Sticker", 8, 128, false, 20},
      {"Emoticon", "Emoticon", 9, 256, false, 17},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.category);
    pugi::xml_node cat = Category(doc, k.category);
    ASSERT_TRUE(cat) << "no category " << k.category;
    std::set<std::string> ids;
    for (pugi::xml_node e : cat.children(k.entry)) {
      std::string id = e.attribute("id").value(), sheetName = e.attribute("materialTextura").value();
      SCOPED_TRACE(id);
      // insert reports false for an id already in the set, so the count checked at the end is of
      // distinct ids.
      EXPECT_TRUE(ids.insert(id).second) << "duplicate id";
      EXPECT_TRUE(HasNumberAfter(id, k.prefix)) << "id must be a prefix of " << k.prefix << " characters and a number";
      const Sheet& sheet = SheetNamed(sheetName);
      // Asserted before the lookups, so a missing sheet is reported as such and not as a missing
      // sprite.
      ASSERT_FALSE(sheet.sprites.empty()) << "sheet Texture/" << sheetName << " is missing";
      std::vector<std::string> names{id};
      if (k.thumb) names.push_back("Thumb" + id);
      for (const std::string& n : names) {
        auto it = sheet.sprites.find(n);
        ASSERT_NE(it, sheet.sprites.end()) << "sprite " << n << " not in " << sheetName;
        EXPECT_EQ(it->second.w, k.size) << n;
        EXPECT_EQ(it->second.h, k.size) << n;
      }
    }
    EXPECT_GE(ids.size(), k.atLeast);
  }
}

TEST_F(CatalogueResources, TheNoFaceEntryIsFirstAndFullyTransparent) {
  // child gives the first Emoticon in file order, which is what ties this test to the entry's
  // position.
  pugi::xml_node first = Category(doc, "Emoticon").child("Emoticon");
  EXPECT_STREQ(first.attribute("id").value(), "Emoticon_1000");
  EXPECT_STREQ(first.attribute("materialTextura").value(), "EmptyTex");
  const Sheet& empty = SheetNamed("EmptyTex");
  // Cut throws for an unknown name, so the sprite's presence is asserted first.
  ASSERT_TRUE(empty.sprites.count("Emoticon_1000"));
  for (const Pixel& p : empty.Cut("Emoticon_1000").px) ASSERT_EQ(p.a, 0);
}

TEST_F(CatalogueResources, ColoursAreCompleteAndIncludeGlitter) {
  pugi::xml_node cat = Category(doc, "BrushColor");
  ASSERT_TRUE(cat);
  std::set<std::string> ids;
  int glitter = 0, total = 0;
  for (pugi::xml_node c : cat.children("COLOR")) {
    ++total;
    std::string id = c.attribute("id").value();
    EXPECT_TRUE(ids.insert(id).second) << "duplicate colour id " << id;
    ASSERT_TRUE(c.attribute("type")) << "colour " << id << " lacks its type";
    // Adds 1 when the comparison holds. The checks below want at least five glitter colours and at
    // least one that is not.
    glitter += std::string(c.attribute("type").value()) == "glitter";
    for (const char* ch : {"red", "green", "blue", "alpha"}) {
      ASSERT_TRUE(c.attribute(ch)) << id << " lacks " << ch;
      double v = c.attribute(ch).as_double(-1);
      EXPECT_TRUE(v >= 0 && v <= 255) << id << " " << ch << " = " << c.attribute(ch).value();
    }
    EXPECT_EQ(c.attribute("alpha").as_double(), 255) << "dyes are opaque: " << id;
  }
  EXPECT_GE(total, 20);
  EXPECT_GE(glitter, 5);
  EXPECT_LT(glitter, total);
}

// The sticker stencil copies every sticker pixel, transparent ones included: outside the
// sticker they must read as closed (red 255), as the stencil's base picture does.
TEST_F(CatalogueResources, StickersAreClosedWhereTheyAreTransparent) {
  for (pugi::xml_node e : Category(doc, "Sticker").children("Sticker")) {
    std::string id = e.attribute("id").value();
    const Sheet& sheet = SheetNamed(e.attribute("materialTextura").value());
    if (!sheet.sprites.count(id)) continue;  // reported above
    Picture p = sheet.Cut(id);
    size_t open = 0, transparent = 0;
    for (const Pixel& px : p.px)
      if (px.a == 0) ++transparent, open += px.r != 255;
    // A sprite of 128 by 128 has 16384 pixels, so at least 1639 must be fully transparent.
    EXPECT_GT(transparent, p.px.size() / 10) << id << " leaves no room around itself";
    EXPECT_EQ(open, 0u) << id;
  }
}

// The stencil opens where a pattern is opaque; the band repeats the picture side by side, so the
// alpha at column 127 must run on into column 0 like any two neighbouring columns inside it.
TEST_F(CatalogueResources, PatternsOpenSomewhereAndTileWithoutASeam) {
  for (pugi::xml_node e : Category(doc, "Pattern").children("Pattern")) {
    std::string id = e.attribute("id").value();
    SCOPED_TRACE(id);
    const Sheet& sheet = SheetNamed(e.attribute("materialTextura").value());
    if (!sheet.sprites.count(id)) continue;  // reported above
    Picture p = sheet.Cut(id);
    int open = 0;
    for (const Pixel& px : p.px) open += px.a > 128;
    // For 16384 pixels the two limits let through 1311 to 12287 open ones.
    double coverage = double(open) / p.px.size();
    EXPECT_GT(coverage, 0.08) << "the pattern opens almost nothing";
    EXPECT_LT(coverage, 0.75) << "the pattern opens almost everything";
    // The mean difference in alpha between two columns, row by row: 0 for equal columns, 255 for
    // fully opaque beside fully transparent.
    auto columnStep = [&p](int a, int b) {
      double d = 0;
      for (int y = 0; y < p.h; ++y) d += std::abs(int(p.at(a, y).a) - int(p.at(b, y).a));
      return d / p.h;
    };
    std::vector<double> inner;
    for (int x = 0; x + 1 < p.w; ++x) inner.push_back(columnStep(x, x + 1));
    std::sort(inner.begin(), inner.end());
    // 128 columns give 127 inner steps, and 127 * 9 / 10 is 114, so the wrap-around step is held
    // against the 115th smallest. The 2.0 allows for small differences in patterns whose inner
    // steps are nearly all zero.
    EXPECT_LE(columnStep(p.w - 1, 0), inner[inner.size() * 9 / 10] + 2.0)
        << "the step from the last to the first column is sharper than nine in ten steps inside";
  }
}

}  // namespace
}  // namespace restest
