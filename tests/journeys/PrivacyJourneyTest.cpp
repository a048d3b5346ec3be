// The privacy panel in the real program: the wheel and drags scroll its text inside the area
// between the title and the links, and nothing of it ever shows over the link or the address.
#include <gtest/gtest.h>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

class PrivacyJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(PrivacyJourney, TheTextScrollsInItsOwnAreaAboveTheLinks) {
  journey::Session s = journey::NewSession("privacy");
  journey::Run run = journey::Replay("privacy", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (journey::InWindow(GetParam())) {
    // The card's text area (reference units of each window's shape): the body between the title
    // and the links, the links below it (in landscape, the column beside it) and the link's own
    // line.
    struct Area {
      float x0, x1, bodyTop, bodyBottom;
      float linksX0, linksX1, linksTop, linksBottom, linkTop, linkBottom;
    };
    const bool wide = GetParam() == Backend::WindowWide;
    const eng::Vector2 ref = journey::ReferenceOf(GetParam());
    const Area a = wide ? Area{240, 1160, 270, 950, 1210, 1690, 390, 755, 470, 530}
                        : Area{120, 960, 370, 1350, 120, 960, 1365, 1650, 1405, 1535};
    const float x0 = a.x0, x1 = a.x1, bodyTop = a.bodyTop, bodyBottom = a.bodyBottom;
    EXPECT_GT(journey::DifferingIn(s, "top.png", "wheeled.png", x0, bodyTop, x1, bodyBottom, 3, ref), 200);
    EXPECT_EQ(journey::DifferingIn(s, "top.png", "top_again.png", x0, bodyTop, x1, bodyBottom, 3, ref), 0);
    EXPECT_GT(journey::DifferingIn(s, "wheeled.png", "end.png", x0, bodyTop, x1, bodyBottom, 3, ref), 200);
    // In landscape the text has the card's height: its lower half scrolls too.
    if (wide) {
      EXPECT_GT(journey::DifferingIn(s, "top.png", "wheeled.png", x0, 660, x1, bodyBottom, 3, ref), 200);
    }
    // The links and the strip around them look the same however far the text is scrolled.
    for (const char* shot : {"wheeled.png", "end.png"})
      EXPECT_EQ(journey::DifferingIn(s, "top.png", shot, a.linksX0, a.linksTop, a.linksX1, a.linksBottom, 3, ref), 0)
          << shot;
    // And they are drawn: the link's pink letters stand on the card.
    auto top = journey::Shot(s, "top.png");
    ASSERT_TRUE(top);
    int pink = 0;
    for (float y = a.linkTop; y < a.linkBottom; y += 2)
      for (float x = a.linksX0; x < a.linksX1; x += 2) {
        eng::Color32 c = journey::PixelAt(*top, x, y, ref);
        pink += c.r > c.g + 40 && c.r > 150;
      }
    EXPECT_GT(pink, 20);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrivacyJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
