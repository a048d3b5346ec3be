// Choosing a brush colour from the catalogue: the paint colour and the glitter it lays, and the
// two colour indicators with their "Glitter" overlays.
#include <gtest/gtest.h>

#include "catalogue/Records.h"
#include "core/CatalogueItems.h"
#include "platform/ui/Graphic.h"
#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

// Every test starts from a loaded scene with a ready stencil and two hand-made indicators, handed
// over through app before a colour is chosen.
class BrushColourTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
    app->colorSelectImage = Indicator("ColorSelect");
    app->colorAllStencilImage = Indicator("ColorAllStencil");
  }
  static eng::Image* Indicator(const char* name) {
    auto* image = eng::GameObject::Create(name)->AddComponent<eng::Image>();
    // The child must be called "Glitter": GlitterShown finds it by that name and dereferences the
    // result unchecked.
    eng::GameObject::Create("Glitter", image->gameObject())->AddComponent<eng::Image>();
    return image;
  }
  static bool GlitterShown(eng::Image* indicator) { return indicator->gameObject()->FindChild("Glitter")->activeSelf(); }
  eng::Color32 Glitter(int x, int y) const { return farbanje->arrayFarbeMaskaSljokice.GetColor(x, y); }
};

TEST_F(BrushColourTest, GlitterColourPaintsGlitterAndLightsBothOverlays) {
  struct Case { eng::Color colour; bool glitter; int x; };
  const Case cases[] = {
      {{1.0f, 0.5f, 0.0f, 1.0f}, true, 200},
      {{0.2f, 0.4f, 0.6f, 1.0f}, false, 500},
      {{0.9f, 0.1f, 0.9f, 1.0f}, true, 800 - 512},
  };
  for (const Case& c : cases) {
    auto record = std::make_shared<ColorID>("c", c.colour);
    record->isGlitter = c.glitter;
    ScrolItemBrushColor::SetBrushColor(record);
    // Converting here avoids spelling out how 0.5 or 0.1 rounds to a byte.
    const eng::Color32 paint(c.colour);
    EXPECT_EQ(farbanje->bojaCetkice, paint);
    EXPECT_EQ(farbanje->lastBojaCetkice, paint);
    EXPECT_EQ(Farbanje::isGlitter, c.glitter);
    EXPECT_EQ(Farbanje::lastIsGlitter, c.glitter);
    for (eng::Image* indicator : {app->colorSelectImage.get(), app->colorAllStencilImage.get()}) {
      EXPECT_EQ(indicator->color, c.colour);
      EXPECT_EQ(GlitterShown(indicator), c.glitter);
    }

    // Copies lie 128 columns apart, so columns 200, 500 and 288 fall at 72, 116 and 32 within that
    // spacing, at least 40 apart. With a half-size of 20, the first case's glitter does not reach
    // the pixel where the plain case expects an empty mask.
    Press(ScreenOf(static_cast<float>(c.x), 60));
    Step();
    Release(ScreenOf(static_cast<float>(c.x), 60));
    Step();
    EXPECT_EQ(Pixel(c.x, 60), paint);
    EXPECT_EQ(Glitter(c.x, 60), c.glitter ? eng::Color32(255, 255, 255, 255) : eng::Color32(0, 0, 0, 0));
    // Reads the texture rather than the buffer, one copy further on, so both the upload and the
    // repetition around the egg are covered.
    EXPECT_EQ(farbanje->teksturaSljokice->GetPixel32(c.x + 128, 60), Glitter(c.x, 60));
  }
}

}  // namespace
}  // namespace painttest
