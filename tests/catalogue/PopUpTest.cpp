// The saved-design alert and the yes/no confirmation.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/MenuManager.h"
#include "core/PopUpYesNo.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "tests/catalogue/SaveScenes.h"

namespace savetest {
namespace {

// Drives the alert through the frame loop and judges it by three things: the animator's IsOpen
// flag, the text and marks on the panel, and how often the ad request line appears in the log.
// Counting that line shows whether a timer was cancelled, restarted or left running, since closing
// the alert writes it. The yes/no tests need no scene: their fixture builds the pop-up by hand
// with four actions behind its Yes button, then checks which of them a question leaves switched
// on.
constexpr const char* kSaveAd = "Kliknut je StartCMSAction za Save";

class PopUpTest : public SaveSceneTest {
 protected:
  bool AlertOpen() const { return Alert()->GetComponent<eng::Animator>()->GetBool("IsOpen"); }
};

// The two runs add up to 5.1 seconds, just past the limit, and the last six seconds would expose a
// timer that fires again.
TEST_F(PopUpTest, TheSavedAlertClosesAfterFiveSecondsThenAsksForTheSaveAdOnce) {
  LanguageManager::designSaved = "Saved to your gallery";
  LoadDecorating();
  App()->ShowPopUpSaved();
  EXPECT_EQ(Alert()->textPitanje->text, "Saved to your gallery");
  EXPECT_TRUE(AlertOpen());
  RunFor(4.9f);
  EXPECT_TRUE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 0);
  RunFor(0.2f);
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 1);
  RunFor(6);
  EXPECT_EQ(log.Count(kSaveAd), 1);
}

// The same alert tells of a save that failed, with its own text and mark.
TEST_F(PopUpTest, SavedAndNotSavedEachShowTheirTextAndMark) {
  LoadDecorating();
  // Failure, success, failure: each change of kind has to switch off the mark left by the round
  // before, in both directions.
  for (bool saved : {false, true, false}) {
    if (saved) App()->ShowPopUpSaved();
    else App()->ShowPopUpNotSaved();
    EXPECT_TRUE(AlertOpen()) << saved;
    EXPECT_EQ(Alert()->textPitanje->text, saved ? LanguageManager::designSaved : LanguageManager::designNotSaved);
    EXPECT_EQ(Alert()->iconSaved->activeSelf(), saved);
    EXPECT_EQ(Alert()->iconNotSaved->activeSelf(), !saved);
    Alert()->HideAlert();
    RunFor(1);
  }
}

// Closing at one second already asks for the ad. The six seconds after it pass the five-second
// mark, so a timer that survived the close would show up as a second log line.
TEST_F(PopUpTest, ClosingEarlyCancelsTheTimerAndAsksForTheAdOnce) {
  LoadDecorating();
  App()->ShowPopUpSaved();
  RunFor(1);
  // Called by its name as a string, so the method must stay reachable under exactly this name.
  Alert()->CallByName("HideAlert");
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 1);
  Alert()->HideAlert();  // a second press on the closed alert
  RunFor(6);
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 1);
}

// After 3 + 4 seconds the first timer would have fired at 5, but the second showing is just 4
// seconds old, so the alert must still be open. Another 1.1 seconds takes it past its own five.
TEST_F(PopUpTest, ShowingAgainRestartsTheTimer) {
  LoadDecorating();
  App()->ShowPopUpSaved();
  RunFor(3);
  App()->ShowPopUpSaved();
  RunFor(4);
  EXPECT_TRUE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 0);
  RunFor(1.1f);
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(log.Count(kSaveAd), 1);
}

TEST_F(PopUpTest, AnAlertDisplacedByAnotherPanelStaysClosedAndOpensAgainNextTime) {
  LoadDecorating();
  auto* canvas = eng::GameObject::Find("Canvas");
  // A bare panel made for this test, so it needs a controller before the menu manager can open it.
  auto* other = eng::GameObject::Create("Options", canvas)->AddComponent<eng::Animator>();
  other->controller = eng::MakePanelController(eng::FadePanelClips(0.2f, ""));
  App()->ShowPopUpSaved();
  canvas->GetComponent<MenuManager>()->PlayOpenAnimation(other);
  EXPECT_FALSE(AlertOpen());
  // The displaced alert's timer still runs out here, and the ad is asked for once even though the
  // panel was already closed.
  RunFor(5.1f);
  EXPECT_FALSE(AlertOpen());  // the timer did not open it again
  EXPECT_TRUE(other->GetBool("IsOpen"));
  EXPECT_EQ(log.Count(kSaveAd), 1);
  App()->ShowPopUpSaved();
  EXPECT_TRUE(AlertOpen());
}

TEST_F(PopUpTest, OtherModesShowNothing) {
  LoadDecorating();
  Alert()->ShowAlert("Money");
  EXPECT_FALSE(AlertOpen());
  EXPECT_FALSE(Alert()->isShowing());
}

class YesNoTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The texts are static and outlive a test, so they are reset both before and after; otherwise
    // a row changed by one test would reach the next.
    LanguageManager::ResetToDefaults();
    auto* panel = eng::GameObject::Create("PopUpYesNo");
    popUp = panel->AddComponent<PopUpYesNo>();
    popUp->textPitanje = eng::GameObject::Create("Q", panel)->AddComponent<eng::Text>();
    popUp->textBtnNo = eng::GameObject::Create("No", panel)->AddComponent<eng::Text>();
    popUp->textBtnYes = eng::GameObject::Create("Yes", panel)->AddComponent<eng::Text>();
    auto* yes = eng::GameObject::Create("BtnYes", panel)->AddComponent<eng::Button>();
    popUp->btnYes = yes;
    // Four wired actions, each recording its index when it runs.
    for (int i = 0; i < 4; ++i) {
      eng::PersistentCall call;
      call.targetObject = eng::GameObject::Create("Action" + std::to_string(i));
      // An action that runs switches its own object off, and Find does not return inactive
      // objects, so a null result later means that the action ran.
      call.method = "SetActive";
      call.argument = false;
      yes->onClick.AddPersistentListener(call);
    }
  }
  void TearDown() override {
    LanguageManager::ResetToDefaults();
    EngineTest::TearDown();
  }
  // Indexes come out in ascending order, so the result can be compared with a plain list.
  std::vector<int> Enabled() const {
    std::vector<int> out;
    for (int i = 0; i < popUp->btnYes->onClick.GetPersistentEventCount(); ++i)
      if (popUp->btnYes->onClick.GetPersistentListenerState(i)) out.push_back(i);
    return out;
  }
  PopUpYesNo* popUp = nullptr;
};

TEST_F(YesNoTest, DeleteSaveShowsRowTwoAndLeavesYesActionsZeroAndOne) {
  LanguageManager::listPopUpText[2] = DataPopUpText("Delete", "Delete this egg?", "Keep", "Delete");
  // Starts with 0, 2 and 3 on and 1 off. Ending at 0 and 1 therefore takes both switching 1 on and
  // switching 2 and 3 off.
  for (int i = 0; i < 4; ++i) popUp->btnYes->onClick.SetPersistentListenerState(i, i != 1);
  popUp->CallByName("SetPopUp", std::string("deleteSave"));
  EXPECT_EQ(popUp->textPitanje->text, "Delete this egg?");
  EXPECT_EQ(popUp->textBtnNo->text, "Keep");
  EXPECT_EQ(popUp->textBtnYes->text, "Delete");
  EXPECT_EQ(Enabled(), (std::vector<int>{0, 1}));

  // Only those run on a click.
  popUp->btnYes->onClick.Invoke();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(eng::GameObject::Find("Action" + std::to_string(i)) == nullptr, i <= 1) << i;
}

// A valid question goes first, so there is a known text and set of actions that the unknown key
// must leave alone.
TEST_F(YesNoTest, AnUnknownQuestionIsLoggedAndChangesNothing) {
  popUp->SetPopUp(std::string("deleteSave"));
  const std::string question = popUp->textPitanje->text;
  eng::LogCapture log;
  popUp->SetPopUp(std::string("resetAll"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Ne postoji kljuc -resetAll- u hesh tabeli"));
  EXPECT_EQ(popUp->textPitanje->text, question);
  EXPECT_EQ(Enabled(), (std::vector<int>{0, 1}));
  // The overload that takes an action directly skips the key lookup, so here it is the row number
  // that has no text.
  popUp->SetPopUp(DataPopUpAction(7, {1}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no pop-up text at row 7"));
}

TEST_F(YesNoTest, AConfirmedDeletionWithNothingRecordedDeletesNothing) {
  // The global is static, so it is cleared here in case something was left in it earlier.
  GlobalVariables::scrollLoadForDelete = nullptr;
  eng::LogCapture log;
  popUp->CallByName("DeleteSaveItem");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Item za brisanje nije upisan u globalnu promenjivu - GlobalVariables.scrollLoadForDelete"));
}

}  // namespace
}  // namespace savetest
