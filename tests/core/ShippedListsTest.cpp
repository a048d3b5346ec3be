// The shipped catalogue in the lists, with the real sprite sheets: every item finds its sprites,
// and a tap hands patterns and stickers to the painting engine and faces to the egg.
#include <gtest/gtest.h>

#include "catalogue/Parser.h"
#include "core/CatalogueItems.h"
#include "core/SliderNumber.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/resources/Resources.h"
#include "tests/lists/ListScene.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

// Runs the items of the shipped shop catalogue through the real list code and compares what a tap
// changes with the tapped item itself. SetUp reads the catalogue, builds a painting rig, hangs
// hand-made preview images, slider and bowl on its app object, and builds the list scene last.
// Each test then opens one category, checks the items and invokes a button's click event directly.
// The parsed catalogue is shared through Parser, so TearDown clears it before the engine goes
// down.
class ShippedListsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // FAIL returns from SetUp at once, and gtest then skips the test body but still runs TearDown,
    // which must therefore cope with a rig that was not built.
    if (!eng::Resources::LoadText("XML/Shop")) FAIL() << "the shipped catalogue \"XML/Shop\" is missing";
    ScrolItemBrushColor::SetBrushColor(Parser::ReadXMLShopItems());
    rig.Build(256);
    app = rig.app;
    app->farbanje = rig.farbanje;
    app->eggMain = rig.egg;
    eng::World::Get().BeginBuild();
    // The loop runs over pointers to the fields, so that each assignment reaches the app object
    // and not a copy.
    for (auto* field : {&app->patternImage, &app->patternImageThumb, &app->stickerImage})
      *field = eng::GameObject::Create("Preview")->AddComponent<eng::Image>();
    // The sticker-count slider, whose step images show the chosen sticker.
    eng::GameObject* slider = eng::GameObject::Create("SliderNumber");
    eng::GameObject* fill = eng::GameObject::Create("Fill Area", slider);
    // The sticker test finds the step images by the path "Fill Area/Panel" below the slider, so
    // these two names must change together with it.
    eng::GameObject* steps = eng::GameObject::Create("Panel", fill);
    for (const char* n : {"Image_1", "Image_2"}) eng::GameObject::Create(n, steps)->AddComponent<eng::Image>();
    app->slideNumEmoticon = slider->AddComponent<SliderNumber>();
    app->serpa = eng::GameObject::Create("Serpa");
    // The clips only need to exist with a length of one second; the face test reads the name of
    // the controller's state, not a pose.
    eng::BowlAnimation bowl;
    bowl.dip = std::make_shared<eng::AnimationClip>("Dip", 1.0f);
    bowl.face = std::make_shared<eng::AnimationClip>("Face", 1.0f);
    app->serpa->AddComponent<eng::Animator>()->controller = eng::MakeBowlController(bowl);
    eng::World::Get().EndBuild();
    s = ListScene::Build({});
    Frames(1);
  }
  void TearDown() override {
    Parser::ClearCatalogue();
    EngineTest::TearDown();
  }
  // Returns the item's own sprite pointer, so comparing two results asks for the same sprite
  // object, not just an equal name. The child and its Image are taken as present, so pass only
  // names that the item has.
  static eng::SpritePtr SpriteOf(eng::GameObject* item, const char* child) {
    return item->FindChild(child)->GetComponent<eng::Image>()->sprite;
  }
  // Opens a category by its name and lets one frame pass before the items are collected.
  std::vector<eng::GameObject*> Open(const char* category) {
    s.manager->OpenScroll(category);
    Frames(1);
    return s.Items();
  }
  painttest::PaintRig rig;
  Aplikacija* app = nullptr;
  ListScene s;
};

TEST_F(ShippedListsTest, PatternItemsFindTheirSpritesAndATapGivesThePatternToTheEngine) {
  // The capture has to exist before the list opens, because a sprite missing during the build is
  // logged then and the check further down would not see it.
  eng::LogCapture log;
  auto items = Open("Pattern");
  ASSERT_GT(items.size(), 1u);
  // The first entry is "no pattern": free painting, shown with its own icon.
  ASSERT_TRUE(items[0]->GetComponent<ScrolItemPatern>()->data->IsNoPattern());
  ASSERT_TRUE(SpriteOf(items[0], "ThumbPattern126"));
  EXPECT_EQ(SpriteOf(items[0], "ThumbPattern126")->name, "Btn_FreePaint");
  // The free-paint entry follows other naming rules, so it is dropped before the loop. From here
  // the indexes are shifted by one: items[1] is the third entry of the list.
  items.erase(items.begin());
  for (eng::GameObject* item : items) {
    const std::string& id = item->GetComponent<ScrolItemPatern>()->data->IdPatern();
    ASSERT_TRUE(SpriteOf(item, "ThumbPattern")) << id;
    EXPECT_EQ(SpriteOf(item, "ThumbPattern")->name, id);
    ASSERT_TRUE(SpriteOf(item, "ThumbPattern126")) << id;
    // The small picture's name is the id with "Thumb" in front: the id "Pattern_1" would need
    // "ThumbPattern_1".
    EXPECT_EQ(SpriteOf(item, "ThumbPattern126")->name, "Thumb" + id);
  }
  EXPECT_FALSE(log.Contains("Ne postoji Sprite"));

  items[1]->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(rig.farbanje->testSprite, SpriteOf(items[1], "ThumbPattern"));
  EXPECT_EQ(app->patternImage->sprite, SpriteOf(items[1], "ThumbPattern"));
  EXPECT_EQ(app->patternImageThumb->sprite, SpriteOf(items[1], "ThumbPattern126"));
  EXPECT_FALSE(rig.farbanje->isFreePaint);

  // "No pattern" frees the brush and shows its icon; the pattern picture stays for the way back.
  auto all = s.Items();
  // The list is fetched afresh because items has lost its first entry; all[0] is the free-paint
  // item again, and items[1] is the same object as all[2].
  all[0]->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_TRUE(rig.farbanje->isFreePaint);
  EXPECT_EQ(app->patternImage->sprite, SpriteOf(items[1], "ThumbPattern"));
  EXPECT_EQ(app->patternImageThumb->sprite, SpriteOf(all[0], "ThumbPattern126"));
}

TEST_F(ShippedListsTest, StickerItemsFindTheirSpritesAndATapGivesTheStickerToTheEngine) {
  eng::LogCapture log;
  auto items = Open("Sticker");
  ASSERT_FALSE(items.empty());
  for (eng::GameObject* item : items) {
    ASSERT_TRUE(SpriteOf(item, "ThumbPattern"));
    EXPECT_EQ(SpriteOf(item, "ThumbPattern")->name, item->GetComponent<ScrolItemSticker>()->data->IdSticker());
  }
  EXPECT_FALSE(log.Contains("Ne postoji Sprite"));
  items.back()->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(rig.farbanje->testSprite, SpriteOf(items.back(), "ThumbPattern"));
  EXPECT_EQ(app->stickerImage->sprite, SpriteOf(items.back(), "ThumbPattern"));
  // Both step images must take over the tapped sticker; they were created without a sprite, so a
  // match can only come from the tap.
  for (eng::GameObject* step : app->slideNumEmoticon->gameObject()->FindChild("Fill Area/Panel")->children())
    EXPECT_EQ(step->GetComponent<eng::Image>()->sprite, SpriteOf(items.back(), "ThumbPattern"));
}

TEST_F(ShippedListsTest, AFaceTapGivesTheEggItsFaceAndPlaysTheBowlsFaceChange) {
  eng::LogCapture log;
  auto items = Open("Emoticon");
  ASSERT_GE(items.size(), 2u);
  EXPECT_FALSE(log.Contains("Ne postoji Sprite"));
  eng::GameObject* face = nullptr;
  // There is no break, so the last item with another id wins: for the ids "Emoticon_1000", A, B
  // the test taps B.
  for (eng::GameObject* item : items)
    if (item->GetComponent<ScrolItemEmoticon>()->data->IdEmoticon() != "Emoticon_1000") face = item;
  ASSERT_TRUE(face);
  // This must stay a reference to the item's record, since the address comparison below would pass
  // for any local copy.
  const EmoticonItem& record = *face->GetComponent<ScrolItemEmoticon>()->data;
  face->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(rig.egg->GetEmoItem().IdEmoticon(), record.IdEmoticon());
  EXPECT_EQ(rig.egg->GetEmoItem().materialTextura, record.materialTextura);
  EXPECT_NE(&rig.egg->GetEmoItem(), &record) << "the egg keeps its own copy";
  // The animator changes state as frames run, so the state's name is read only after two of them.
  Frames(2);
  EXPECT_EQ(app->serpa->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo(0).name, "FaceScene");
}

}  // namespace
}  // namespace eggtest
