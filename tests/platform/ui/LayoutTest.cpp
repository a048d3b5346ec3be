// The horizontal row: alignment, size control, forced expansion, size hints and ignored children.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Layout.h"
#include "tests/platform/ui/UiFixture.h"

using namespace eng;

namespace {

// Checks where HorizontalLayoutGroup puts its children and how ContentSizeFitter sizes the row
// around them. Each test sets up the components, runs one frame so that the layout is applied,
// then reads the results through ui::FindScreenRect. The canvas scale is 1 here, so pixel
// differences can be compared directly with canvas units.
class Row : public eggtest::UiTest {};

struct Box {
  float x, y, w, h;  // left and top measured from the row's top left, in canvas units
};

// Aligned children move as one block of 3 × 100 + 2 × 10 = 320. Centred, it starts at 10 + (980 -
// 320) / 2 = 340; at the right, at 10 + 980 - 320 = 670. With control and expansion the widths
// 100, 200 and 100 each gain 560 / 3 = 186.67.
TEST_F(Row, PlacesChildrenByAlignmentAndSizeSettings) {
  struct Case {
    const char* name;
    TextAnchor align;
    bool controlW, controlH, expandW, expandH;
    std::vector<Box> expect;
  };
  // Row 1000 × 300, padding 10 all round, spacing 10 (980 × 280 inside); children 100 × 100,
  // the second hinting a preferred width of 200. Expanding shares the 560 left over equally.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, false, false, false, false,
       {{10, 10, 100, 100}, {120, 10, 100, 100}, {230, 10, 100, 100}}},
      {"middle centre", TextAnchor::MiddleCenter, false, false, false, false,
       {{340, 100, 100, 100}, {450, 100, 100, 100}, {560, 100, 100, 100}}},
      {"lower right", TextAnchor::LowerRight, false, false, false, false,
       {{670, 190, 100, 100}, {780, 190, 100, 100}, {890, 190, 100, 100}}},
      {"controlled widths use the hint", TextAnchor::UpperLeft, true, false, false, false,
       {{10, 10, 100, 100}, {120, 10, 200, 100}, {330, 10, 100, 100}}},
      {"controlled and expanded", TextAnchor::UpperLeft, true, true, true, true,
       {{10, 10, 286.6667f, 280}, {306.6667f, 10, 386.6667f, 280}, {703.3333f, 10, 286.6667f, 280}}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    GameObject* rowGo = MakeRect("Row", canvas, {0, 0}, {1000, 300});
    auto* row = rowGo->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 10, 10, 10};
    row->spacing = 10;
    row->childAlignment = c.align;
    row->childControlWidth = c.controlW;
    row->childControlHeight = c.controlH;
    row->childForceExpandWidth = c.expandW;
    row->childForceExpandHeight = c.expandH;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(MakeRect("C" + std::to_string(i), rowGo, {0, 0}, {100, 100}));
    // The hint counts only when the row controls widths; in the first three cases this child stays
    // 100 wide.
    kids[1]->AddComponent<LayoutElement>()->preferredWidth = 200;
    // Neither this badge nor the inactive child below may take up a slot or spacing; either would
    // shift the expected boxes.
    GameObject* ignored = MakeRect("Badge", rowGo, {7, 7}, {50, 50});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* hidden = MakeRect("Hidden", rowGo, {0, 0}, {100, 100});
    hidden->SetActive(false);
    Frames(1);

    Rect rowRect = ui::FindScreenRect(rowGo).rect;
    for (int i = 0; i < 3; ++i) {
      Rect r = ui::FindScreenRect(kids[i]).rect;
      const Box& b = c.expect[i];
      EXPECT_NEAR(r.x - rowRect.x, b.x, 0.01f) << c.name << " child " << i;
      // Screen y grows upwards while Box measures down from the top, hence the difference of the
      // top edges.
      EXPECT_NEAR(rowRect.yMax() - r.yMax(), b.y, 0.01f) << c.name << " child " << i;
      EXPECT_NEAR(r.width, b.w, 0.01f) << c.name << " child " << i;
      EXPECT_NEAR(r.height, b.h, 0.01f) << c.name << " child " << i;
    }
    EXPECT_NEAR(Centre(ignored).x, 540 + 7, 0.01f) << c.name;  // left where it was
    // Removed at once, so the next case starts with a fresh row and no leftover children.
    GameObject::DestroyImmediate(rowGo);
  }
}

// With the pivot on the left edge, at 540 - 400 = 140, added width can only extend to the right.
TEST_F(Row, FitterGrowsFromThePivotAndFollowsNewItems) {
  GameObject* canvas = MakeCanvas();
  GameObject* rowGo = MakeRect("Row", canvas, {-400, 0}, {0, 100});
  auto* rt = rowGo->GetComponent<RectTransform>();
  rt->pivot = {0, 0.5f};
  rt->SetAnchoredPosition({-400, 0});
  auto* row = rowGo->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 5;
  auto* fit = rowGo->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = FitMode::PreferredSize;
  for (int n = 1; n <= 3; ++n) {
    MakeRect("Item", rowGo, {0, 0}, {50, 100});
    Frames(1);
    Rect r = ui::FindScreenRect(rowGo).rect;
    EXPECT_NEAR(r.x, 140, 0.01f) << n;  // the left edge stays at the pivot
    // Spacing falls between items only: three items give 150 + 10 = 160.
    EXPECT_NEAR(r.width, 50 * n + 5 * (n - 1), 0.01f) << n;
  }
  // Vertical fit to the tallest child.
  fit->verticalFit = FitMode::PreferredSize;
  MakeRect("Tall", rowGo, {0, 0}, {50, 240});
  Frames(1);
  // Across the row the largest child counts, not the sum: 240 beside three items of 100.
  EXPECT_NEAR(ui::FindScreenRect(rowGo).rect.height, 240, 0.01f);
}

}  // namespace
