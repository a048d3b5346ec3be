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
  if (GetParam() == Backend::Window) {
    // The card's text area (reference units): the body between the title and the links.
    const float x0 = 120, x1 = 960, bodyTop = 370, bodyBottom = 1350, linksTop = 1365, linksBottom = 1650;
    EXPECT_GT(journey::DifferingIn(s, "top.png", "wheeled.png", x0, bodyTop, x1, bodyBottom, 3), 200);
    EXPECT_EQ(journey::DifferingIn(s, "top.png", "top_again.png", x0, bodyTop, x1, bodyBottom, 3), 0);
    EXPECT_GT(journey::DifferingIn(s, "wheeled.png", "end.png", x0, bodyTop, x1, bodyBottom, 3), 200);
    // The links and the strip above them look the same however far the text is scrolled.
    for (const char* shot : {"wheeled.png", "end.png"})
      EXPECT_EQ(journey::DifferingIn(s, "top.png", shot, x0, linksTop, x1, linksBottom, 3), 0) << shot;
    // And they are drawn: the link's pink letters stand on the card.
    auto top = journey::Shot(s, "top.png");
    ASSERT_TRUE(top);
    int pink = 0;
    for (float y = 1405; y < 1535; y += 2)
      for (float x = 120; x < 960; x += 2) {
        eng::Color32 c = journey::PixelAt(*top, x, y);
        pink += c.r > c.g + 40 && c.r > 150;
      }
    EXPECT_GT(pink, 20);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrivacyJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& info) { return std::string(journey::Name(info.param)); });

}  // namespace
