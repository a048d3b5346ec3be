// Panel switching, secondary panels one at a time, the delayed re-open and input only in "Open",
// all through the frame loop with the panel animations.
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "platform/log/Log.h"
#include "tests/core/MenuScene.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

class MenuTest : public EngineTest {
 protected:
  // Reads the flag that the commands set. It flips within the call itself, while State() follows
  // only as frames play the animation.
  static bool IsOpen(eng::Animator* a) { return a->GetBool("IsOpen"); }
  static bool IsOpen(Menu* m) { return m->IsOpen(); }
  static bool Shown(eng::Component* c) { return c->gameObject()->activeSelf(); }
  static std::string State(eng::Component* c) {
    return c->gameObject()->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
  // Waits 2 * 0.25 + 0.1 = 0.6 s, enough for a close followed by an open, with some margin.
  void Settle() { RunFor(2 * kPanelSeconds + 0.1f); }
};

TEST_F(MenuTest, TheStartingPanelOpensAndTheOthersAreHidden) {
  MenuScene s = MenuScene::Build(1);
  // Checked before any frame has run: the other panels are already hidden when Build() returns.
  EXPECT_FALSE(Shown(s.menus[0]));
  EXPECT_TRUE(Shown(s.menus[1]));
  EXPECT_FALSE(Shown(s.menus[2]));
  Frames(1);
  EXPECT_EQ(s.manager->CurrentMenu.get(), s.menus[1]);
  // Opening the starting panel is not a switch, so there is no previous panel to go back to.
  EXPECT_FALSE(s.manager->LastMenu);
  EXPECT_TRUE(IsOpen(s.menus[1]));
  Settle();
  EXPECT_EQ(State(s.menus[1]), "Open");
}

TEST_F(MenuTest, ShowMenuSwitchesAndShowLastMenuSwapsBack) {
  MenuScene s = MenuScene::Build();
  Settle();
  s.manager->ShowMenu(s.menus[1]);
  // Both flags change inside ShowMenu(), but the old panel is hidden only when its closing
  // animation reaches its end event, hence the Settle() before that check.
  EXPECT_FALSE(IsOpen(s.menus[0]));
  EXPECT_TRUE(IsOpen(s.menus[1]));
  EXPECT_TRUE(Shown(s.menus[1]));
  EXPECT_EQ(s.manager->LastMenu.get(), s.menus[0]);
  Settle();
  EXPECT_FALSE(Shown(s.menus[0])) << "hidden by the end of its close";

  s.manager->ShowLastMenu();
  EXPECT_EQ(s.manager->CurrentMenu.get(), s.menus[0]);
  EXPECT_TRUE(Shown(s.menus[0]));
  // Called again with no frame in between. Each call swaps CurrentMenu and LastMenu, so two calls
  // lead back to Options with MainMenu as the last one.
  s.manager->ShowLastMenu();
  EXPECT_EQ(s.manager->CurrentMenu.get(), s.menus[1]);
  EXPECT_EQ(s.manager->LastMenu.get(), s.menus[0]);
}

TEST_F(MenuTest, ShowingTheCurrentPanelAgainOnlyReplaysTheMainMenu) {
  MenuScene s = MenuScene::Build(1);
  Settle();
  // Capturing starts after the starting panel has opened, so only the calls below are counted.
  eng::LogCapture log;
  s.manager->ShowMenu(s.menus[1]);
  s.manager->ShowMenu(nullptr);
  EXPECT_EQ(log.Count("ShowMenu: Options"), 0);
  EXPECT_EQ(s.manager->LastMenu.get(), nullptr);

  s.manager->ShowMenu(s.menus[0]);
  Settle();
  s.manager->ShowMenu(s.menus[0]);
  // One entry comes from the switch away from Options and one from the replay, although MainMenu
  // was already current.
  EXPECT_EQ(log.Count("ShowMenu: MainMenu"), 2);
  // The replay goes through the same bookkeeping as a switch, so MainMenu replaces Options as the
  // last panel and is now both last and current.
  EXPECT_EQ(s.manager->LastMenu.get(), s.menus[0]);
  EXPECT_TRUE(IsOpen(s.menus[0])) << "closed and opened again in one call";
}

TEST_F(MenuTest, SecondaryPanelsOpenOneAtATimeAndToggle) {
  MenuScene s = MenuScene::Build();
  eng::Animator* a = s.secondary[0];
  eng::Animator* b = s.secondary[1];
  Settle();

  s.manager->PlayOpenAnimation(a);
  EXPECT_TRUE(IsOpen(a));
  EXPECT_EQ(s.manager->openObject.get(), a);
  Settle();
  // The same command on the panel that is already open closes it, and the panel moves from
  // openObject to lastOpenObject.
  s.manager->PlayOpenAnimation(a);
  EXPECT_FALSE(IsOpen(a));
  EXPECT_FALSE(s.manager->openObject);
  EXPECT_EQ(s.manager->lastOpenObject.get(), a);
  Settle();
  EXPECT_FALSE(Shown(a)) << "hidden at the end of its close";

  s.manager->PlayOpenAnimation(a);
  EXPECT_TRUE(Shown(a));
  Settle();
  // Opening b while a is open closes a first, which makes a the one that ShowLastAnimation()
  // returns to below.
  s.manager->PlayOpenAnimation(b);
  EXPECT_FALSE(IsOpen(a));
  EXPECT_TRUE(IsOpen(b));
  EXPECT_EQ(s.manager->openObject.get(), b);
  EXPECT_EQ(s.manager->lastOpenObject.get(), a);
  Settle();

  s.manager->ShowLastAnimation();
  EXPECT_TRUE(IsOpen(a));
  EXPECT_FALSE(IsOpen(b));
  EXPECT_EQ(s.manager->openObject.get(), a);
  EXPECT_EQ(s.manager->lastOpenObject.get(), b);
}

TEST_F(MenuTest, StopKeepsTheBookkeepingEvenForAPanelThatIsNotOpen) {
  MenuScene s = MenuScene::Build();
  Settle();
  s.manager->PlayOpenAnimation(s.secondary[0]);
  s.manager->PlayStopAnimation(s.secondary[1]);
  // The stop moves whatever openObject holds to lastOpenObject, whichever panel was passed in,
  // while the animation flag changes only on the panel passed in.
  EXPECT_FALSE(s.manager->openObject);
  EXPECT_EQ(s.manager->lastOpenObject.get(), s.secondary[0]);
  EXPECT_TRUE(IsOpen(s.secondary[0])) << "only the panel named is closed";
}

TEST_F(MenuTest, AClosedPanelReOpensAtOnceAnOpenOneAfterTheDelay) {
  MenuScene s = MenuScene::Build();
  eng::Animator* a = s.secondary[0];
  eng::Animator* b = s.secondary[1];
  Settle();
  s.manager->PlayReOpenAnimation(a);
  EXPECT_TRUE(IsOpen(a)) << "closed: opened at once";
  Settle();

  s.manager->PlayReOpenAnimation(a);
  EXPECT_FALSE(IsOpen(a));
  // The two waits bracket the delay: the panel is still closed 0.1 s before it ends and open 0.1 s
  // after.
  RunFor(GlobalVariables::timeForScrollRefresh - 0.1f);
  EXPECT_FALSE(IsOpen(a));
  RunFor(0.2f);
  EXPECT_TRUE(IsOpen(a));
  Settle();

  // Two within the delay: one re-open waits, the last.
  s.manager->PlayOpenSingleAnimaton(b);
  Settle();
  s.manager->PlayReOpenAnimation(a);
  RunFor(0.2f);
  s.manager->PlayReOpenAnimation(b);
  // Counted from the second call. The first call is then 0.2 s older still, so panel a would have
  // opened by now if its re-open were still waiting.
  RunFor(GlobalVariables::timeForScrollRefresh + 0.1f);
  EXPECT_FALSE(IsOpen(a)) << "its re-open was cancelled";
  EXPECT_TRUE(IsOpen(b));
}

// The single commands act on the animator alone. openObject and lastOpenObject stay empty, so
// these panels take no part in the one-at-a-time rule.
TEST_F(MenuTest, SinglePanelCommandsSkipTheBookkeeping) {
  MenuScene s = MenuScene::Build();
  Settle();
  s.manager->PlayOpenSingleAnimaton(s.secondary[0]);
  EXPECT_TRUE(IsOpen(s.secondary[0]));
  EXPECT_FALSE(s.manager->openObject);
  s.manager->PlayStopSingleAnimaton(s.secondary[0]);
  EXPECT_FALSE(IsOpen(s.secondary[0]));
  EXPECT_FALSE(s.manager->lastOpenObject);
  s.manager->PlayOpenSingleAnimatonTrigger(s.secondary[1]);
  Frames(2);
  EXPECT_EQ(State(s.secondary[1]), "Opening");
}

TEST_F(MenuTest, APanelTakesInputOnlyInTheOpenState) {
  MenuScene s = MenuScene::Build();
  // One frame is far too short for the 0.25 s opening, so the panel is caught while still
  // animating.
  Frames(1);
  auto* group = s.menus[0]->GetComponent<eng::CanvasGroup>();
  EXPECT_NE(State(s.menus[0]), "Open");
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  Settle();
  ASSERT_EQ(State(s.menus[0]), "Open");
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);

  s.manager->ShowMenu(s.menus[1]);
  // Input is cut as soon as the panel leaves "Open", not when its close has finished.
  Frames(2);
  EXPECT_FALSE(group->interactable) << "closing";
  EXPECT_FALSE(group->blocksRaycasts);
}

// The end event of the close is what hides a secondary panel. Re-opening three frames into the
// close must keep that event from hiding it, and Settle() waits well past the moment it would have
// come.
TEST_F(MenuTest, APanelOpenedAgainDuringItsCloseStaysShown) {
  MenuScene s = MenuScene::Build();
  eng::Animator* a = s.secondary[0];
  Settle();
  s.manager->PlayOpenAnimation(a);
  Settle();
  s.manager->PlayStopAnimation(a);
  Frames(3);
  s.manager->PlayOpenAnimation(a);
  Settle();
  EXPECT_TRUE(Shown(a));
  EXPECT_EQ(State(a), "Open");
}

// Buttons pass a GameObject, while the commands work on a Menu or an Animator, so the call by name
// has to find the right component on the object. ShowLastMenu takes no object and relies on the
// switch recorded by the first call.
TEST_F(MenuTest, ButtonsReachTheCommandsByNameWithThePanelObject) {
  MenuScene s = MenuScene::Build();
  Settle();
  EXPECT_TRUE(s.manager->CallByName("ShowMenu", s.menus[2]->gameObject()));
  EXPECT_EQ(s.manager->CurrentMenu.get(), s.menus[2]);
  EXPECT_TRUE(s.manager->CallByName("PlayOpenAnimation", s.secondary[1]->gameObject()));
  EXPECT_EQ(s.manager->openObject.get(), s.secondary[1]);
  EXPECT_TRUE(s.manager->CallByName("ShowLastMenu"));
  EXPECT_EQ(s.manager->CurrentMenu.get(), s.menus[0]);
}

}  // namespace
}  // namespace eggtest
