// The back key where it used to fall through, and the desktop's answer to it: in the main menu
// it asks before the app closes (No stays, the key again closes the question, Yes quits); over
// the saved alert it closes the alert first; while a share picture is taken it waits, and closes
// the share panel once it is open. After a share the desktop says where the picture went.
#include <gtest/gtest.h>

#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

class BackGapsJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(BackGapsJourney, TheBackKeyAsksClosesTheAlertAndWaitsForTheShare) {
  journey::Session s = journey::NewSession("back_gaps");
  journey::Run run = journey::Replay("back_gaps", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder(
                  {
                      "Radimo escape za exit", "native: asks Leave the app?",
                      "native: the leave question is answered no",
                      "Radimo escape za exit", "native: asks Leave the app?",
                      "Radimo escape za exit", "native: the leave question closes",
                      "Awake LevelLoaded : Decorating", "ShowMenu: SaveShareMenu",
                      // The alert closes on the back key; the save screen stays.
                      "Radimo escape za popUpInfo", "native: startAction Save",
                      // Back while the picture is taken: the share goes on and its panel opens.
                      "Radimo escape za shareCapture", "PlayOpenAnimation: SharePicture, otvoren: none",
                      "Radimo escape za sharePicture", "PlayOpenAnimation: SharePicture, otvoren: SharePicture",
                      "native: ShareToAll", "SaveToAllShared : ",
                      "native: notice The picture is in your Pictures folder.",
                      "Awake LevelLoaded : MainMenu", "Radimo escape za exit",
                      "native: the leave question is answered yes; the app closes",
                  },
                  &missing))
      << "missing or out of order: " << missing << "\n" << run.log;
  // Neither the alert's back nor the one during the capture left the save screen.
  EXPECT_EQ(run.LogCount("ShowMenu: EmoticonMenu"), 1) << run.log;
  EXPECT_EQ(run.LogCount("native: startAction Save"), 1);
  EXPECT_FALSE(journey::Shot(s, "after_yes.png")) << "the app went on after Yes";

  if (journey::InWindow(GetParam())) {
    // The question's card over the dimmed menu, the notice's dark card at the top (clear of the
    // share card and of the test ad badge); in reference units of each window's shape.
    const bool wide = GetParam() == Backend::WindowWide;
    const eng::Vector2 ref = journey::ReferenceOf(GetParam());
    const eng::Vector2 card = wide ? eng::Vector2{675, 525} : eng::Vector2{140, 1000};
    const eng::Vector2 menuOnly = wide ? eng::Vector2{1650, 225} : eng::Vector2{540, 1500};
    const eng::Vector2 play = wide ? eng::Vector2{1290, 420} : eng::Vector2{410, 1090};
    const eng::Vector2 toastAt = wide ? eng::Vector2{450, 165} : eng::Vector2{240, 165};
    auto question = journey::Shot(s, "leave_question.png"), notice = journey::Shot(s, "shared_notice.png");
    auto menu = journey::Shot(s, "menu_again.png");
    ASSERT_TRUE(question && notice && menu);
    auto sum = [](eng::Color32 c) { return c.r + c.g + c.b; };
    EXPECT_GT(sum(journey::PixelAt(*question, card.x, card.y, ref)), 3 * 230) << "the question's card";
    EXPECT_LT(sum(journey::PixelAt(*question, menuOnly.x, menuOnly.y, ref)) + 60, sum(journey::PixelAt(*menu, menuOnly.x, menuOnly.y, ref)))
        << "the dimmed menu";
    const eng::Color32 playButton = journey::PixelAt(*menu, play.x, play.y, ref);
    EXPECT_GT(playButton.g, playButton.r + 30) << "the menu is back without the question";
    const eng::Color32 toast = journey::PixelAt(*notice, toastAt.x, toastAt.y, ref);
    EXPECT_LT(sum(toast), 3 * 140) << "the notice's dark card";
    EXPECT_GT(toast.b, toast.g) << "the notice's dark card";
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackGapsJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
