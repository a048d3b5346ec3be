// Rectangles on the screen: canvas scaling, anchors and offsets, mirroring, and the draw list.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UiFixture.h"

using namespace eng;

namespace {

// Builds small interface trees on the fixture's 1080 × 1920 screen and compares the pixel
// rectangles that come out with hand-worked numbers. Most tests set canvas units on a
// RectTransform and read the result through ui::FindScreenRect; the others read the commands of
// ui::BuildDrawList. Pixels are counted from the bottom left with y upwards, so the screen's
// centre is (540, 960). At the fixture's size the canvas scale is 1, and units equal pixels until
// a test calls Screen::Set.
class Geometry : public eggtest::UiTest {};

// Takes the bottom-left corner and the size in screen pixels. The 0.01 tolerance absorbs float
// rounding from scaling and anchoring.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(Geometry, CanvasScalesFromTheReferenceResolution) {
  struct Case { int w, h; float match; float scale; };
  // A match of 0 follows the width ratio, 1 the height ratio, and 0.5 their geometric mean: 2160 ×
  // 1920 gives ratios 2 and 1, so the scale is sqrt(2 × 1) = 1.41421.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f}, {2160, 1920, 0.0f, 2.0f}, {2160, 1920, 1.0f, 1.0f},
      {2160, 1920, 0.5f, 1.41421f},
  };
  GameObject* canvas = MakeCanvas();
  GameObject* button = MakeRect("B", canvas, {100, -200}, {200, 100});
  for (const Case& c : cases) {
    // The same canvas and button serve every case, so the scale has to follow the new screen size
    // and match value without a frame being run.
    Screen::Set(c.w, c.h, 160);
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    // Centred at the screen centre plus the offset, scaled.
    Rect r = ui::FindScreenRect(button).rect;
    EXPECT_NEAR(r.x + r.width / 2, c.w / 2.0f + 100 * c.scale, 0.01f);
    EXPECT_NEAR(r.y + r.height / 2, c.h / 2.0f - 200 * c.scale, 0.01f);
    EXPECT_NEAR(r.width, 200 * c.scale, 0.01f);
  }
}

TEST_F(Geometry, AnchorsOffsetsAndPivot) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0});
  auto* prt = panel->GetComponent<RectTransform>();
  prt->SetAnchors({0, 0}, {1, 1});
  prt->SetOffsetMin({10, 20});
  prt->SetOffsetMax({-30, -40});
  // Stretched anchors make the offsets insets from the parent's edges: width 1080 - 10 - 30 =
  // 1040, height 1920 - 20 - 40 = 1860.
  ExpectRect(ui::FindScreenRect(panel).rect, 10, 20, 1040, 1860);
  EXPECT_NEAR(prt->offsetMin().x, 10, 1e-3f);
  EXPECT_NEAR(prt->offsetMax().y, -40, 1e-3f);

  // Top-right corner with the pivot at the top right.
  GameObject* badge = MakeRect("Badge", panel, {0, 0}, {100, 50});
  auto* brt = badge->GetComponent<RectTransform>();
  brt->SetAnchors({1, 1}, {1, 1});
  brt->pivot = {1, 1};
  brt->SetAnchoredPosition({-5, -5});
  // The anchor is the panel's top-right corner, (10 + 1040, 20 + 1860) = (1050, 1880). The pivot
  // is the badge's own top right, so it sits 5 in from there and the badge extends left and down
  // to (945, 1825).
  ExpectRect(ui::FindScreenRect(badge).rect, 1050 - 5 - 100, 1880 - 5 - 50, 100, 50);

  // A full stretch (as a panel's menu does when created) fills the parent exactly.
  brt->Stretch();
  ExpectRect(ui::FindScreenRect(badge).rect, 10, 20, 1040, 1860);
}

TEST_F(Geometry, ScreenResizeKeepsAnchoredPlaces) {
  GameObject* canvas = MakeCanvas();
  GameObject* corner = MakeRect("Corner", canvas, {0, 0}, {100, 100});
  auto* rt = corner->GetComponent<RectTransform>();
  // Anchor and pivot share the bottom-right corner, so the square must stay flush with it at any
  // size. At 540 × 960 the scale is 0.5: 100 units become 50 pixels, starting at x = 490.
  rt->SetAnchors({1, 0}, {1, 0});
  rt->pivot = {1, 0};
  rt->SetAnchoredPosition({0, 0});
  Frames(1);
  Screen::Set(540, 960, 160);
  Frames(1);
  ExpectRect(ui::FindScreenRect(corner).rect, 540 - 50, 0, 50, 50);
}

TEST_F(Geometry, CodeThatMovesTheTransformMovesTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* knob = MakeRect("Knob", canvas, {0, 0}, {50, 50});
  knob->transform().SetPosition({540 + 150, 960, 0});  // world = screen pixels
  // Read before a frame runs, so the new offset from the centre anchor, 690 - 540 = 150, must be
  // visible at once. The frame that follows must not move the knob back.
  EXPECT_NEAR(knob->GetComponent<RectTransform>()->anchoredPosition().x, 150, 1e-3f);
  Frames(1);
  EXPECT_NEAR(Centre(knob).x, 690, 1e-3f);
}

TEST_F(Geometry, NegativeScaleMirrorsTheCorners) {
  GameObject* canvas = MakeCanvas();
  Image* img = MakeImage("Img", canvas, {0, 0}, {200, 100});
  img->gameObject()->transform().localScale = {-1, 1, 1};
  DrawList dl = ui::BuildDrawList();
  ASSERT_EQ(dl.commands.size(), 1u);
  const DrawCommand& c = dl.commands[0];
  EXPECT_GT(c.corners[0].x, c.corners[3].x);  // bottom-left is drawn at the right
  // Mirroring swaps the corners only; the bounding rectangle keeps a positive size around the same
  // centre, from 540 - 100 and 960 - 50.
  ExpectRect(c.rect, 440, 910, 200, 100);
}

TEST_F(Geometry, DrawListOrderAlphaClipAndCulling) {
  // Created first but with the higher sorting order, so its image must still come last in the
  // list.
  GameObject* top = MakeCanvas("Top", 5);
  GameObject* bottom = MakeCanvas("Bottom", 0);
  MakeImage("OnTop", top, {0, 0}, {100, 100});
  GameObject* masked = MakeImage("Window", bottom, {0, 0}, {200, 200})->gameObject();
  // The window still clips and fades its children but adds no command of its own.
  masked->AddComponent<Mask>()->showMaskGraphic = false;
  masked->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* inner = MakeImage("Inner", masked, {150, 0}, {200, 200});
  inner->color = {1, 0, 0, 0.8f};
  MakeImage("ClippedAway", masked, {400, 0}, {100, 100});  // wholly outside the mask: culled
  Image* hidden = MakeImage("Hidden", bottom, {0, 0}, {10, 10});
  hidden->enabled();
  hidden->SetEnabled(false);

  DrawList dl = ui::BuildDrawList();
  // Only Inner and OnTop remain. The assertion stops the test here on a mismatch, before the
  // indexing below.
  ASSERT_EQ(dl.commands.size(), 2u);
  EXPECT_EQ(dl.commands[0].object, inner->gameObject());
  EXPECT_EQ(dl.commands[1].object->name, "OnTop");
  // The group's alpha multiplies the image's own: 0.8 × 0.5 = 0.4.
  EXPECT_NEAR(dl.commands[0].color.a, 0.4f, 1e-5f);
  EXPECT_TRUE(dl.commands[0].clipped);
  // The clip is the window's rectangle, not the part of Inner left visible: Inner spans x 590 to
  // 790, the clip 440 to 640.
  ExpectRect(dl.commands[0].clip, 440, 860, 200, 200);
  EXPECT_FALSE(dl.commands[1].clipped);
}

TEST_F(Geometry, TextCommandCarriesFontSizeInPixels) {
  Screen::Set(540, 960, 160);
  GameObject* canvas = MakeCanvas();
  Text* t = MakeRect("Label", canvas, {0, 0}, {300, 80})->AddComponent<Text>();
  t->text = "x1";
  t->fontSize = 40;
  t->fontName = "Sans";
  DrawList dl = ui::BuildDrawList();
  ASSERT_EQ(dl.commands.size(), 1u);
  EXPECT_EQ(dl.commands[0].kind, DrawCommand::Kind::Text);
  // Half the reference resolution gives scale 0.5, so size 40 becomes 20 pixels.
  EXPECT_NEAR(dl.commands[0].fontSize, 20, 1e-4f);
  EXPECT_EQ(dl.commands[0].text, "x1");
}

TEST_F(Geometry, FindScreenRectSaysWhetherShown) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeImage("A", canvas, {0, 0}, {10, 10})->gameObject();
  EXPECT_TRUE(ui::FindScreenRect(a).shown);
  a->SetActive(false);
  EXPECT_FALSE(ui::FindScreenRect(a).shown);
  // Each cause of hiding is undone before the next is tried, so that a false result has one cause
  // only.
  a->SetActive(true);
  canvas->AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_FALSE(ui::FindScreenRect(a).shown);
  canvas->GetComponent<CanvasGroup>()->alpha = 1;
  // Scrolled out of a masked view: not shown, and its visible part is empty.
  GameObject* view = MakeImage("View", canvas, {0, 0}, {200, 200})->gameObject();
  view->AddComponent<Mask>();
  GameObject* inside = MakeImage("In", view, {50, 0}, {100, 100})->gameObject();
  GameObject* outside = MakeImage("Out", view, {400, 0}, {100, 100})->gameObject();
  EXPECT_TRUE(ui::FindScreenRect(inside).shown);
  // Inside spans x 540 to 640 and the view 440 to 640, so nothing is cut off and the visible part
  // is the whole rectangle.
  ExpectRect(ui::FindScreenRect(inside).visible, 540, 910, 100, 100);
  EXPECT_FALSE(ui::FindScreenRect(outside).shown);
  // Without a canvas above it, a rectangle has no place on the screen.
  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<RectTransform>();
  EXPECT_FALSE(ui::FindScreenRect(loose).shown);
}

}  // namespace
