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

  if (GetParam() == Backend::Window) {
    // Back in the main menu, nothing covers the big green Play button (sampled beside its white triangle).
    auto shot = journey::Shot(s, "main_again.png");
    ASSERT_TRUE(shot);
    eng::Color32 play = journey::PixelAt(*shot, 410, 1090);
    EXPECT_GT(play.g, play.r + 30) << int(play.r) << "," << int(play.g) << "," << int(play.b);
    // The dyeing screen showed the egg: a light shell at the screen's centre line.
    auto kuvanje = journey::Shot(s, "kuvanje.png");
    ASSERT_TRUE(kuvanje);
    eng::Color32 shell = journey::PixelAt(*kuvanje, 540, 620);
    EXPECT_GT(shell.r + shell.g + shell.b, 3 * 170);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackKeyJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& info) { return std::string(journey::Name(info.param)); });

}  // namespace
