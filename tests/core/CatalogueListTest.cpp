// Catalogue categories opened into a list: the item kind per category, what each item shows,
// the tap wiring, mirrored thumbnails and the delayed open.
#include <gtest/gtest.h>

#include "core/CatalogueItems.h"
#include "paint/Farbanje.h"
#include "tests/lists/ListScene.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace eggtest {
namespace {

// Opens catalogue categories as lists and checks the item objects that come out. SetUp reads the
// shop data before it builds the list scene, so the catalogue is filled by the time a test calls
// OpenScroll. The tests let frames run before they read the items, then look at an item's
// component, its named children and its button. The mirror factors in Farbanje are static, so
// TearDown sets both back to 1; otherwise a mirrored test would affect the ones after it.
class CatalogueListTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ReadShop(kGoodShop);
    s = ListScene::Build({});
    Frames(1);
  }
  void TearDown() override {
    Farbanje::rotateTexX = 1;
    Farbanje::rotateTexY = 1;
    CatalogueTest::TearDown();
  }
  // Reads the child's own active flag, whatever its parents' state; the child must exist.
  static bool Shown(eng::GameObject* item, const char* child) { return item->FindChild(child)->activeSelf(); }
  static eng::Image* Img(eng::GameObject* item, const char* child) {
    return item->FindChild(child)->GetComponent<eng::Image>();
  }
  ListScene s;
};

TEST_F(CatalogueListTest, BrushAndDyeListsShowTheSameColoursAndTheDyeListLabelsThem) {
  s.manager->OpenScroll("BrushColor");
  Frames(1);
  auto brush = s.Items();
  ASSERT_EQ(brush.size(), 3u);
  std::vector<eng::Color> brushColors;
  for (eng::GameObject* item : brush) {
    ASSERT_TRUE(item->GetComponent<ScrolItemBrushColor>());
    EXPECT_FALSE(item->GetComponent<eng::Image>()->enabled()) << "own image off";
    EXPECT_TRUE(Shown(item, "ThumbColor"));
    EXPECT_FALSE(Shown(item, "ThumbPattern"));
    EXPECT_FALSE(Shown(item, "ThumbPattern126"));
    // Kept by value, because opening the next category replaces these items.
    brushColors.push_back(Img(item, "ThumbColor")->color);
  }
  EXPECT_EQ(brushColors[0], eng::Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ((std::vector<bool>{Shown(brush[0], "Glitter"), Shown(brush[1], "Glitter"), Shown(brush[2], "Glitter")}),
            (std::vector<bool>{false, true, false}));

  s.manager->OpenScroll("ColorAll");
  Frames(1);
  auto dye = s.Items();
  ASSERT_EQ(dye.size(), 3u);
  const char* ids[] = {"1", "2", "3"};
  for (size_t i = 0; i < dye.size(); ++i) {
    ASSERT_TRUE(dye[i]->GetComponent<ScrolItemColorAll>());
    EXPECT_EQ(Img(dye[i], "ThumbColor")->color, brushColors[i]);
    EXPECT_EQ(dye[i]->FindChild("Text")->GetComponent<eng::Text>()->text, ids[i]);
  }
  // The record is looked up under "BrushColor" while the item comes from the "ColorAll" list, so
  // equal pointers mean one record serves both.
  EXPECT_EQ(dye[0]->GetComponent<ScrolItemColorAll>()->data, Parser::GetColorAtIndex("BrushColor", 0))
      << "the items share the catalogue's records";
}

// The first entry is the one without a face; it shows the marker in addition to its thumbnail, not
// in place of it.
TEST_F(CatalogueListTest, OnlyTheNoFaceEntryShowsTheNoneMarker) {
  s.manager->OpenScroll("Emoticon");
  Frames(1);
  auto faces = s.Items();
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_TRUE(Shown(faces[0], "NoneTex"));
  EXPECT_FALSE(Shown(faces[1], "NoneTex"));
  for (eng::GameObject* f : faces) {
    EXPECT_TRUE(f->GetComponent<eng::Image>()->enabled());
    EXPECT_TRUE(Shown(f, "ThumbPattern"));
  }
}

TEST_F(CatalogueListTest, PatternItemsShowTheThumbnailAndMirrorWithTheStencil) {
  s.manager->OpenScroll("Pattern");
  Frames(1);
  auto patterns = s.Items();
  ASSERT_EQ(patterns.size(), 3u) << "\"no pattern\" and the catalogue's two";
  // Drops the entry the list adds in front, so patterns[0] is now the catalogue's first pattern.
  patterns.erase(patterns.begin());
  EXPECT_FALSE(Shown(patterns[0], "ThumbPattern")) << "the full sprite stays hidden";
  EXPECT_TRUE(Shown(patterns[0], "ThumbPattern126"));
  EXPECT_FALSE(Shown(patterns[0], "ThumbColor"));

  // This scene now lists stickers and a second one lists patterns, so both kinds are checked after
  // the same change. Stickers mirror "ThumbPattern", patterns mirror "ThumbPattern126".
  s.manager->OpenScroll("Sticker");
  ListScene other = ListScene::Build({});
  other.manager->OpenScroll("Pattern");
  Frames(1);
  Farbanje::rotateTexX = -1;
  // The flag asks a list to turn its thumbnails, and the next frame does it. Each list has its own
  // flag.
  s.scroll->refreshOrienationThumb = true;
  other.scroll->refreshOrienationThumb = true;
  Frames(1);
  auto mirrored = other.Items();
  ASSERT_FALSE(mirrored.empty());
  EXPECT_EQ(mirrored[0]->FindChild("ThumbPattern126")->transform().localScale, (eng::Vector3{1, 1, 1}))
      << "the free-painting icon does not mirror";
  // Starts at 1 to pass over the free-painting icon. With rotateTexX at -1 and rotateTexY still 1,
  // only the x scale changes sign.
  for (size_t i = 1; i < mirrored.size(); ++i)
    EXPECT_EQ(mirrored[i]->FindChild("ThumbPattern126")->transform().localScale, (eng::Vector3{-1, 1, 1}));
  for (eng::GameObject* st : s.Items())
    EXPECT_EQ(st->FindChild("ThumbPattern")->transform().localScale, (eng::Vector3{-1, 1, 1}));
}

// A second handler would carry out one tap twice, so both the listener count and the number of log
// lines must be 1.
TEST_F(CatalogueListTest, SetUpTwiceLeavesOneTapHandler) {
  s.manager->OpenScroll("Emoticon");
  Frames(2);  // the items' own set-up has run after SetData's
  eng::GameObject* item = s.Items()[1];
  auto* button = item->GetComponent<eng::Button>();
  EXPECT_EQ(button->onClick.runtimeListenerCount(), 1);
  eng::LogCapture log;
  button->onClick.Invoke();
  EXPECT_EQ(log.Count("Button pressed!"), 1);
}

TEST_F(CatalogueListTest, AnUnknownCategoryIsLoggedAndKeepsTheList) {
  s.manager->OpenScroll("Sticker");
  Frames(1);
  eng::LogCapture log;
  // Moves the bar off its start, so that the 0 read below can only come from the OpenScroll call.
  s.bar->SetValueWithoutNotify(0.7f);
  s.manager->OpenScroll("Lak");
  EXPECT_EQ(s.bar->value(), 0.0f) << "the list is shown from its start";
  Frames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Pozvana je kategorija sa razlicitim imenom: - Lak"));
  // The one sticker item from before is still there.
  EXPECT_EQ(s.Items().size(), 1u);
}

// The second call restarts the wait. The first was due at 0.5 s; the second comes at 0.3 s and is
// due at 0.8 s. So the list is still empty at 0.6 s and filled at 0.9 s.
TEST_F(CatalogueListTest, OpenScrollAfterTwiceOpensOnceWithTheSecondName) {
  eng::LogCapture log;
  s.manager->OpenScrollAfter("Pattern");
  RunFor(0.3f);
  s.manager->OpenScrollAfter("Emoticon");
  RunFor(0.3f);
  EXPECT_TRUE(s.Items().empty()) << "0.5 s from the second call have not passed";
  RunFor(0.3f);
  auto items = s.Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->GetComponent<ScrolItemEmoticon>());
  // Waits long enough for a leftover first call to show itself as a second rebuild.
  RunFor(3.0f);
  EXPECT_EQ(log.Count("ClearFlag"), 1) << "one list rebuild";
}

}  // namespace
}  // namespace eggtest
