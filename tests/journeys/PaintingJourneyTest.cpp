// Painting beyond the pattern band and taking strokes back: "no pattern" lets a diagonal scribble
// paint the whole height of the egg, undo takes the strokes back one by one, redo puts one back,
// and choosing a pattern closes the egg outside its band again; the brush sizes paint lines of
// their widths. Checked on the egg's texture.
#include <gtest/gtest.h>

#include <set>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;
using journey::Differing;

// The texture rows where two pictures of the same size differ (empty when they cannot be compared).
std::set<int> RowsThatDiffer(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b) {
  std::set<int> rows;
  if (!a || !b || a->width != b->width || a->height != b->height) return rows;
  for (size_t i = 0; i < a->pixels.size(); ++i)
    if (!(a->pixels[i] == b->pixels[i])) rows.insert(static_cast<int>(i / a->width));
  return rows;
}

bool Same(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b) {
  return a && b && a->width == b->width && a->pixels == b->pixels;
}

class PaintingJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(PaintingJourney, FreePaintingUndoAndRedo) {
  journey::Session s = journey::NewSession("painting");
  journey::Run run = journey::Replay("painting", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  auto dyed = journey::Shot(s, "dyed.png"), free1 = journey::Shot(s, "free1.png"), free2 = journey::Shot(s, "free2.png");
  ASSERT_TRUE(dyed && free1 && free2);

  // Free painting: the scribble reaches far more rows than the pattern band's eighth of the egg.
  const std::set<int> scribbled = RowsThatDiffer(dyed, free1);
  ASSERT_FALSE(scribbled.empty());
  EXPECT_GT(*scribbled.rbegin() - *scribbled.begin(), dyed->height / 3);
  EXPECT_FALSE(RowsThatDiffer(free1, free2).empty());

  // Undo twice goes back stroke by stroke to the dyed egg; redo brings the first stroke back.
  EXPECT_TRUE(Same(journey::Shot(s, "undo1.png"), free1));
  EXPECT_TRUE(Same(journey::Shot(s, "undo2.png"), dyed));
  EXPECT_TRUE(Same(journey::Shot(s, "redo1.png"), free1));

  // With a pattern chosen, the same scribble paints only within the band.
  const std::set<int> banded = RowsThatDiffer(free1, journey::Shot(s, "pattern.png"));
  ASSERT_FALSE(banded.empty());
  EXPECT_LE(*banded.rbegin() - *banded.begin(), dyed->height / 8 + 2);

  if (journey::InWindow(GetParam())) {
    // On the screen the egg stands still until it is painted; the scribbles show on it.
    EXPECT_EQ(journey::EggPixelsDiffering(s, "shot_dyed.png", "shot_dyed_again.png", GetParam()), 0);
    EXPECT_GT(journey::EggPixelsDiffering(s, "shot_dyed.png", "shot_free.png", GetParam()), 200);
  }
  if (!HasFailure()) journey::Remove(s);
}

// The small and then the large brush along the same free line across the egg: the large line
// covers about four times as many pixels (its width over the small one's).
TEST_P(PaintingJourney, BrushSizes) {
  journey::Session s = journey::NewSession("brushes");
  journey::Run run = journey::Replay("brush_sizes", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  auto dyed = journey::Shot(s, "dyed.png"), small = journey::Shot(s, "small.png"), large = journey::Shot(s, "large.png");
  ASSERT_TRUE(dyed && small && large);
  const int smallPixels = Differing(dyed, small), largePixels = Differing(dyed, large);
  ASSERT_GT(smallPixels, 100);
  EXPECT_GT(largePixels, 3 * smallPixels) << smallPixels << " small, " << largePixels << " large";
  EXPECT_LT(largePixels, 6 * smallPixels) << smallPixels << " small, " << largePixels << " large";
  if (journey::InWindow(GetParam())) {
    EXPECT_GT(journey::EggPixelsDiffering(s, "shot_dyed.png", "shot_sizes.png", GetParam()), 100) << "the lines show on the egg";
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, PaintingJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
