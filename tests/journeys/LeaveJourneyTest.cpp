// Leaving an egg for the main menu: nothing is asked while the egg is as it was opened or last
// saved; after a change Home and the back key ask "Leave without saving?", No (or the back key
// again) stays on the egg and Yes leaves. Checked on the log, the index and a screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

class LeaveJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(LeaveJourney, AskedOnlyWhenTheEggChangedSinceItWasSaved) {
  journey::Session s = journey::NewSession("leave");
  journey::Run run = journey::Replay("leave", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // Asked three times: Home after the dye, the back key, and Home before the final Yes.
  EXPECT_EQ(run.LogCount("GoHome: the egg has changed since it was saved"), 3) << run.log;
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder({"ShowMenu: KuvanjeMenu", "ShowMenu: MainMenu", "ShowMenu: KuvanjeMenu",
                                 "GoHome: the egg has changed", "GoHome: the egg has changed", "ShowMenu: SaveShareMenu",
                                 "ShowMenu: MainMenu", "ShowMenu: KuvanjeMenu", "GoHome: the egg has changed",
                                 "ShowMenu: MainMenu"},
                                &missing))
      << missing;
  // The one save is the only design written: number 2, the first after the bundled designs.
  const journey::Listing index = journey::ReadIndex(s.data);
  ASSERT_TRUE(index.reads);
  ASSERT_FALSE(index.numbers.empty());
  EXPECT_EQ(index.numbers.front(), 2);

  if (journey::InWindow(GetParam())) {
    // The question's card lies over a darkened screen: its middle is the card's light face.
    const bool wide = GetParam() == Backend::WindowWide;
    const eng::Vector2 ref = journey::ReferenceOf(GetParam());
    const eng::Vector2 cardAt = wide ? eng::Vector2{960, 570} : eng::Vector2{540, 900};
    const eng::Vector2 scrimAt = wide ? eng::Vector2{1650, 450} : eng::Vector2{40, 1880};
    auto shot = journey::Shot(s, "shot_leave.png");
    ASSERT_TRUE(shot);
    const eng::Color32 card = journey::PixelAt(*shot, cardAt.x, cardAt.y, ref);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 200);
    const eng::Color32 scrim = journey::PixelAt(*shot, scrimAt.x, scrimAt.y, ref);
    EXPECT_LT(static_cast<int>(scrim.r) + scrim.g + scrim.b, static_cast<int>(card.r) + card.g + card.b - 100);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, LeaveJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
