// The first strokes after dyeing: the dip makes the dye the paint colour, and the pattern screen
// must give the brush back the colour its swatch shows, or the stroke is the egg's own colour
// and nothing seems to happen. Checked on the egg's texture dumped before and after each stroke.
#include <gtest/gtest.h>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

// The catalogue's first brush colours: the swatch starts on the first; a dye in the swatch's
// own colour moves the brush on to the second; a new visit of the scene starts on the first again.
const eng::Color32 kFirstBrush{217, 68, 82, 255};
const eng::Color32 kSecondBrush{255, 127, 107, 255};

class DyeThenPaintJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(DyeThenPaintJourney, TheFirstStrokeAfterADipPaintsInTheSwatchColour) {
  journey::Session s = journey::NewSession("dye_then_paint");
  journey::Run run = journey::Replay("dye_then_paint", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;

  struct Step {
    const char* what;
    const char* dyed;
    const char* painted;
    eng::Color32 brush;
  };
  const Step steps[] = {
      {"a new egg dyed orange", "dyed_orange.png", "painted_after_orange.png", kFirstBrush},
      {"dyed in the swatch's colour", "dyed_red.png", "painted_after_red.png", kSecondBrush},
      {"a design from the gallery, dyed", "dyed_opened.png", "painted_opened.png", kFirstBrush},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    auto dyed = journey::Shot(s, step.dyed), painted = journey::Shot(s, step.painted);
    ASSERT_TRUE(dyed && painted);
    // The stroke goes round the egg through the pattern's holes: many pixels, and those fully
    // open take the brush colour exactly (half-open ones get a blend of it).
    const int changed = journey::Differing(dyed, painted);
    EXPECT_GT(changed, 2000);
    EXPECT_GT(journey::ChangedTo(dyed, painted, step.brush), changed / 2);
  }

  if (journey::InWindow(GetParam())) {
    // The first stroke shows on the egg on the screen.
    EXPECT_GT(journey::EggPixelsDiffering(s, "shot_before_orange.png", "shot_after_orange.png", GetParam()), 50);
    // The swatch shows the colour that was painted: the tool card's first circle, under the
    // egg in portrait, beside it in landscape.
    const eng::Vector2 at = GetParam() == Backend::WindowWide ? eng::Vector2{888, 390} : eng::Vector2{110, 1226};
    for (auto [shot, brush] : {std::pair{"shot_after_orange.png", kFirstBrush}, {"shot_after_red.png", kSecondBrush}}) {
      auto img = journey::Shot(s, shot);
      ASSERT_TRUE(img) << shot;
      const eng::Color32 swatch = journey::PixelAt(*img, at.x, at.y, journey::ReferenceOf(GetParam()));
      EXPECT_NEAR(swatch.r, brush.r, 6) << shot;
      EXPECT_NEAR(swatch.g, brush.g, 6) << shot;
      EXPECT_NEAR(swatch.b, brush.b, 6) << shot;
    }
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, DyeThenPaintJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
