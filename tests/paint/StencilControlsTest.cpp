// The stencil controls on the controller: scale and mirror buttons of both menus, the position
// sliders kept in step, and the background buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "lists/Scroll.h"
#include "platform/graphics/Png.h"
#include "platform/resources/Resources.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

class StencilControlsTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
    // The scene must be loaded first, since app comes from it. The mirror commands write their
    // scale to these two images.
    app->patternImageThumb = eng::GameObject::Create("PatternThumb")->AddComponent<eng::Image>();
    app->stickerImage = eng::GameObject::Create("StickerImage")->AddComponent<eng::Image>();
  }
  // A scale or mirror button with its label child "Text".
  eng::GameObject* Button(const char* name, const char* label = "x1") {
    auto* b = eng::GameObject::Create(name);
    eng::GameObject::Create("Text", b)->AddComponent<eng::Text>()->text = label;
    return b;
  }
  static std::string Label(eng::GameObject* b) { return b->FindChild("Text")->GetComponent<eng::Text>()->text; }
  // Pattern stencils have the green band in row 0; the scene's sticker (its white picture) does not.
  bool ShowsPatternStencil() const {
    // Alpha is left out of the comparison, because the band is green both where it is open and
    // where it is closed.
    const eng::Color32 c = stencil->arrayFarbe.GetColor(200, 0);
    return c.r == 0 && c.g == 255 && c.b == 0;
  }
};

TEST_F(StencilControlsTest, ScaleButtonTogglesTheSharedScaleAndRebuildsItsMenusStencil) {
  eng::GameObject* pattern = Button("PatternScale");
  eng::GameObject* sticker = Button("StickerScale");
  app->ChangeSizePattern(pattern);
  EXPECT_EQ(Farbanje::scaleTex, 2);
  EXPECT_EQ(Label(pattern), "x2");
  // The shared scale is 2 by now although this label still reads x1.
  EXPECT_EQ(Label(sticker), "x1");  // the twin's label is left as it was
  EXPECT_TRUE(ShowsPatternStencil());
  EXPECT_EQ(stencil->sizeBrush, 32);

  // Called by method name with the button as its argument. The label takes the new scale and is
  // not flipped from its own text: it read x1, the scale goes from 2 to 1, and it reads x1 again.
  EXPECT_TRUE(app->CallByName("ChangeSizePattern", sticker));
  EXPECT_EQ(Farbanje::scaleTex, 1);
  EXPECT_EQ(Label(sticker), "x1");
  EXPECT_FALSE(ShowsPatternStencil());
  EXPECT_EQ(stencil->sizeBrush, 64);

  app->ChangeSizePattern(pattern);
  app->ChangeSizePattern(pattern);
  EXPECT_EQ(Label(pattern), "x1");
  EXPECT_EQ(Farbanje::scaleTex, 1);
}

TEST_F(StencilControlsTest, MirrorButtonsMirrorBothPreviewsWhicheverMenuTheyCameFrom) {
  struct Case { void (Aplikacija::*command)(eng::GameObject*); const char* button; bool pattern; eng::Vector3 scale; };
  // Each press flips one axis and the flips add up: x to -1, y to -1, x back to 1, y back to 1.
  // Reordering the rows changes the expected scales, and an odd number of presses on an axis would
  // leave its mirror set.
  const Case cases[] = {
      {&Aplikacija::ChangeRotationPatternX, "StickerRotationX", false, {-1, 1, 1}},
      {&Aplikacija::ChangeRotationPattern, "PatternRotation", true, {-1, -1, 1}},
      {&Aplikacija::ChangeRotationPatternX, "PatternRotationX", true, {1, -1, 1}},
      {&Aplikacija::ChangeRotationPattern, "StickerRotation", false, {1, 1, 1}},
  };
  auto* list = eng::GameObject::Create("Scroll")->AddComponent<Scroll>();
  app->listScrollToRefresh = {list, nullptr};  // a list that has gone is passed over
  for (const Case& c : cases) {
    // Cleared before each press, so that a flag left from the case before cannot satisfy the
    // check.
    list->refreshOrienationThumb = false;
    // Object, member pointer and button taken apart: with the sanitizers, g++ 12 loses the
    // fixture's `this` when a member-pointer call's argument calls a member function.
    Aplikacija* target = app;
    const auto command = c.command;
    eng::GameObject* button = Button(c.button);
    (target->*command)(button);
    EXPECT_TRUE(list->refreshOrienationThumb) << c.button;
    EXPECT_EQ(app->patternImageThumb->transform().localScale, c.scale) << c.button;
    EXPECT_EQ(app->stickerImage->transform().localScale, c.scale) << c.button;
    EXPECT_EQ(ShowsPatternStencil(), c.pattern) << c.button;
  }
  EXPECT_EQ(Farbanje::rotateTexX, 1);
  EXPECT_EQ(Farbanje::rotateTexY, 1);
}

TEST_F(StencilControlsTest, PositionSlidersKeepTheirTwinsInStep) {
  int calls = 0;
  auto makeSlider = [&](const char* name) {
    auto* s = eng::GameObject::Create(name)->AddComponent<eng::Slider>();
    // Every change is counted and passed to UpdateSlider, so a twin moved by the controller calls
    // it again. That would go round endlessly if setting an equal value raised another event.
    s->onValueChanged.AddListener([this, s, &calls](float) {
      ++calls;
      app->UpdateSlider(s->gameObject());
    });
    return s;
  };
  app->slidePatternH = makeSlider("SlidePatternH");
  app->slidePatternV = makeSlider("SlidePatternV");
  app->slideStickerH = makeSlider("SlideStickerH");
  app->slideStickerV = makeSlider("SlideStickerV");

  struct Case { eng::Slider* moved; eng::Slider* twin; float value; };
  const Case cases[] = {
      {app->slidePatternH.get(), app->slideStickerH.get(), 0.3f},
      {app->slidePatternV.get(), app->slideStickerV.get(), 0.6f},
      {app->slideStickerH.get(), app->slidePatternH.get(), 0.8f},
      {app->slideStickerV.get(), app->slidePatternV.get(), 0.1f},
  };
  for (const Case& c : cases) {
    // Sums for the vertical and the horizontal pair before the move. Moving one pair must leave
    // the other's sum exactly as it was; the third case sets the horizontal pair to 0.8 while the
    // vertical pair stays at 0.6 each.
    const float others[2] = {app->slidePatternV->value() + app->slideStickerV->value(),
                             app->slidePatternH->value() + app->slideStickerH->value()};
    calls = 0;
    c.moved->SetValue(c.value);
    EXPECT_EQ(c.twin->value(), c.value);
    EXPECT_EQ(calls, 2);  // the moved slider, then its twin; the exchange ends there
    const bool horizontal = c.moved == app->slidePatternH.get() || c.moved == app->slideStickerH.get();
    EXPECT_EQ(horizontal ? app->slidePatternV->value() + app->slideStickerV->value()
                         : app->slidePatternH->value() + app->slideStickerH->value(),
              horizontal ? others[0] : others[1]);
  }
  // It has the same listener as the four position sliders, so UpdateSlider does receive it and has
  // to leave the others alone. The 0.8 below dates from the third case.
  auto* stranger = makeSlider("Tilt");
  stranger->SetValue(0.9f);  // not a position slider: ignored
  EXPECT_EQ(app->slidePatternH->value(), 0.8f);
}

TEST_F(StencilControlsTest, BackgroundButtonPutsItsPictureBehindTheEgg) {
  const std::vector<std::string> savedRoots = eng::Resources::Roots();
  const std::string root = eggtest::MakeTempDir("eggbackgrounds-");
  eng::Files::CreateDirectories(root + "/Texture/Backgrounds");
  // One colour throughout, so a single pixel identifies the picture whichever way up its rows are
  // stored.
  std::vector<eng::Color32> px(4 * 4, eng::Color32{90, 160, 220, 255});
  const std::vector<uint8_t> png = eng::Png::Encode(px.data(), 4, 4, true);
  eng::Files::WriteBytes(root + "/Texture/Backgrounds/Meadow.png", png.data(), png.size());
  eng::Resources::SetRoots({root});
  // Drops whatever was loaded under the earlier roots, so the lookup goes to the temporary folder.
  eng::Resources::ClearCache();
  int unloads = 0;
  eng::Resources::AddUnloadHandler([&unloads] { ++unloads; });

  // The button's object name picks the picture, here Texture/Backgrounds/Meadow under the root.
  app->ChangeBackGround(eng::GameObject::Create("Meadow"));
  auto* backdrop = egg->background->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(backdrop->sharedMaterial->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(backdrop->sharedMaterial->GetTexture("_MainTex")->GetPixel32(1, 1), eng::Color32(90, 160, 220, 255));
  // Frames have to run before the unload is counted, and one change of background must cause
  // exactly one.
  RunFor(0.15f);
  EXPECT_EQ(unloads, 1);

  eng::LogCapture log;
  // Keeps the texture itself, so the check after the failed change compares identity and not just
  // colour.
  const eng::TexturePtr shown = backdrop->sharedMaterial->GetTexture("_MainTex");
  app->ChangeBackGround(eng::GameObject::Create("Nowhere"));
  EXPECT_EQ(backdrop->sharedMaterial->GetTexture("_MainTex"), shown);  // the old one stays
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nowhere"));

  // Roots and cache are shared by the whole process, so later tests would otherwise look in the
  // deleted folder.
  eng::Resources::SetRoots(savedRoots);
  eng::Resources::ClearCache();
  std::error_code ec;
  // With an error code passed in, a failed removal is ignored and does not throw out of the test.
  std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace painttest
