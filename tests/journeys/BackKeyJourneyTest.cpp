// The back key from every screen walks back as the back-key table says, and from the main menu
// starts the native exit action.
#include <gtest/gtest.h>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

class BackKeyJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(BackKeyJourney, WalksBackAndLeavesFromTheMainMenu) {
  journey::Session s = journey::NewSession("back");
  journey::Run run = journey::Replay("back_key", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder(
                  {
                      "PlayOpenAnimation: Options, otvoren: none",
                      "Radimo escape za options",
                      "PlayOpenAnimation: Options, otvoren: Options",  // the options close again
                      "ShowMenu: Load",
                      "Radimo escape za loadMenu",
                      "ShowMenu: MainMenu",
                      "Awake LevelLoaded : Decorating",
                      "Radimo escape za pattern", "ShowMenu: KuvanjeMenu",
                      "Radimo escape za sticker", "ShowMenu: PatternMenu",
                      "Radimo escape za emoticon", "ShowMenu: StickerMenu",
                      "Radimo escape za saveShare", "ShowMenu: EmoticonMenu",
                      "Radimo escape za sharePicture", "PlayOpenAnimation: SharePicture, otvoren: SharePicture",
                      "Radimo escape za saveShare", "ShowMenu: EmoticonMenu",
                      "Radimo escape za emoticon", "ShowMenu: StickerMenu",
                      "Radimo escape za sticker", "ShowMenu: PatternMenu",
                      "Radimo escape za pattern", "ShowMenu: KuvanjeMenu",
                      "Radimo escape za kuvanje",
                      "Awake LevelLoaded : MainMenu",
                      "Radimo escape za exit",
                      "native: startAction Exit",
                  },
                  &missing))
      << "missing or out of order: " << missing << "\n" << run.log;
  // Every press of the back key acts once.
  EXPECT_EQ(run.LogCount("Radimo escape za"), 13);

  if (journey::InWindow(GetParam())) {
    // Back in the main menu, nothing covers the big green Play button (sampled beside its white
    // triangle); the dyeing screen showed the egg's light shell (on the centre line in portrait,
    // in the left part in landscape).
    const bool wide = GetParam() == Backend::WindowWide;
    const eng::Vector2 ref = journey::ReferenceOf(GetParam());
    const eng::Vector2 playAt = wide ? eng::Vector2{1290, 420} : eng::Vector2{410, 1090};
    const eng::Vector2 shellAt = wide ? eng::Vector2{375, 525} : eng::Vector2{540, 620};
    auto shot = journey::Shot(s, "main_again.png");
    ASSERT_TRUE(shot);
    eng::Color32 play = journey::PixelAt(*shot, playAt.x, playAt.y, ref);
    EXPECT_GT(play.g, play.r + 30) << int(play.r) << "," << int(play.g) << "," << int(play.b);
    auto kuvanje = journey::Shot(s, "kuvanje.png");
    ASSERT_TRUE(kuvanje);
    eng::Color32 shell = journey::PixelAt(*kuvanje, shellAt.x, shellAt.y, ref);
    EXPECT_GT(shell.r + shell.g + shell.b, 3 * 170);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackKeyJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
