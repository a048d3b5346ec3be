// The list through the frame loop: items from records, the rebuild window, the visibility pass
// and the deferred broadcasts.
#include <gtest/gtest.h>

#include "lists/ScrollItem.h"
#include "lists/ScrollItemKinds.h"
#include "tests/lists/ListScene.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

// A record kind and item kind of the tests' own: remembers what the list told it.
struct ProbeRecord {
  int n = 0;
};
struct ProbeItem : eng::ComponentBase<ProbeItem, ScrollItem<ProbeRecord>> {
  int languageCalls = 0, orientationCalls = 0;
  // Holds the state at the latest language call, which shows whether a culled item was switched on
  // for it.
  bool activeDuringCall = false;
  void OnLanguageChange() override {
    ++languageCalls;
    activeDuringCall = gameObject()->activeSelf();
  }
  void RefreshOrientationThumb() override { ++orientationCalls; }
};

// Each std::any holds exactly a shared_ptr<ProbeRecord>, and an any_cast finds only the exact type
// held. The records are numbered from 0 so that a test can match items to them.
std::vector<std::any> Probes(int count) {
  std::vector<std::any> out;
  for (int i = 0; i < count; ++i) out.emplace_back(std::make_shared<ProbeRecord>(ProbeRecord{i}));
  return out;
}

class ScrollTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScrollItemKinds::Register("ProbeItem", [](eng::GameObject& go) { return go.AddComponent<ProbeItem>(); });
  }
  // Moves the view; 10 items of 100 in a view of 300 make the scrollbar's size 0.3.
  void ScrollTo(ListScene& s, float value) {
    // Speed left over from an earlier move would otherwise carry the view past the position set
    // here.
    s.scrollRect->StopMovement();
    s.scrollRect->SetHorizontalNormalizedPosition(value);
  }
};

TEST_F(ScrollTest, AddListMakesOneItemPerRecordInOrderAndKeepsTheTemplateHidden) {
  ListScene s = ListScene::Build({});
  Frames(1);
  s.scroll->AddList("ProbeItem", Probes(3));
  Frames(1);
  auto items = s.Items();
  ASSERT_EQ(items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto* probe = items[i]->GetComponent<ProbeItem>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->data->n, i);
    EXPECT_TRUE(items[i]->activeSelf());
    EXPECT_EQ(probe->languageCalls, 1) << "AddList asks for a language refresh";
  }
  EXPECT_FALSE(s.content->FindChild("ButtonEmpty")->activeSelf());

  s.scroll->AddList("ProbeItem", {});
  Frames(1);
  EXPECT_TRUE(s.Items().empty());
  // A new list replaces the earlier one instead of adding to it: the three items are gone and the
  // template is the one child left.
  EXPECT_EQ(s.content->childCount(), 1);
  EXPECT_FALSE(s.content->FindChild("ButtonEmpty")->activeSelf());
}

TEST(ScrollWindowTest, WindowReachesTheVisibleShareToEitherSidePlusOne) {
  struct Case {
    float size, value;
    int children;
    float first, last;
  };
  // The child count includes the template, so there are n = children - 1 items. The cases fit
  // first = value * n - size * n and last = value * n + size * n + 1. For size 0.5, value 0.5 and
  // 5 children, n is 4, which gives 2 - 2 = 0 and 2 + 2 + 1 = 5. The last case has the template
  // alone, so n is 0.
  const std::vector<Case> cases = {
      {0.3f, 0.0f, 11, -3, 4}, {0.3f, 1.0f, 11, 7, 14}, {0.5f, 0.5f, 5, 0, 5}, {0, 0, 11, 0, 1}, {0.3f, 1.0f, 1, 0, 1}};
  for (const Case& c : cases) {
    ScrollWindow w = ScrollWindow::From(c.size, c.value, c.children);
    EXPECT_NEAR(w.first, c.first, 1e-5) << c.size << " " << c.value << " " << c.children;
    EXPECT_NEAR(w.last, c.last, 1e-5) << c.size << " " << c.value << " " << c.children;
  }
}

TEST_F(ScrollTest, VisibilityPassKeepsTheItemsAroundTheWindowActive) {
  struct Case {
    float value;
    const char* active;  // items 1..10
  };
  // Items count from 1 and both ends of the window are included. At 0.5 with ten items and size
  // 0.3, the window runs from 5 - 3 = 2 to 5 + 3 + 1 = 9, so only items 1 and 10 are off.
  const std::vector<Case> cases = {
      {0.0f, "1111000000"},  // window [-3, 4]
      {1.0f, "0000001111"},  // window [7, 14]
      {0.5f, "0111111110"},  // window [2, 9]
  };
  ListScene s = ListScene::Build({});
  s.scroll->AddList("ProbeItem", Probes(10));
  RunFor(2.1f);  // the rebuild ends with a first pass
  // The windows in the table hold only for this bar size, so the test stops here if the layout
  // came out differently.
  ASSERT_NEAR(s.bar->size(), 0.3f, 1e-6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ScrollTo(s, c.value);
    Frames(2);
    EXPECT_NEAR(s.bar->value(), c.value, 1e-5);
    EXPECT_EQ(s.ActivePattern(), c.active);
  }
  // With the row's layout still running, hiding items would close up the gaps and shrink the
  // content, and that would change the bar size the window depends on.
  for (eng::GameObject* item : s.Items()) EXPECT_FALSE(item->GetComponent<eng::LayoutElement>()->enabled());
  EXPECT_FALSE(s.content->GetComponent<eng::HorizontalLayoutGroup>()->enabled());
  EXPECT_FALSE(s.content->GetComponent<eng::ContentSizeFitter>()->enabled());
}

TEST_F(ScrollTest, ScrollingDuringTheRebuildChangesNothingUntilClearFlag) {
  ListScene s = ListScene::Build({});
  s.scroll->AddList("ProbeItem", Probes(10));
  Frames(1);
  EXPECT_TRUE(s.content->GetComponent<eng::HorizontalLayoutGroup>()->enabled());
  // The position alternates between 0.5 and 1.0, so the view really moves each time. A pass at
  // either place would switch off at least item 1, which the pattern of ten ones below rules out.
  for (int i = 0; i < 30; ++i) {
    ScrollTo(s, i % 2 ? 1.0f : 0.5f);
    s.scroll->OnScrolling();
    Frames(1);
  }
  EXPECT_TRUE(s.scroll->rebuilding());
  EXPECT_EQ(s.ActivePattern(), "1111111111");
  eng::LogCapture log;
  RunFor(1.6f);
  EXPECT_EQ(log.Count("ClearFlag"), 1);
  EXPECT_FALSE(s.scroll->rebuilding());
  ScrollTo(s, 1.0f);
  Frames(2);
  EXPECT_EQ(s.ActivePattern(), "0000001111");
}

TEST_F(ScrollTest, BroadcastsReachCulledItemsAndLeaveThemCulled) {
  ListScene s = ListScene::Build({});
  s.scroll->AddList("ProbeItem", Probes(10));
  RunFor(2.1f);
  ScrollTo(s, 0.0f);
  Frames(2);
  ASSERT_EQ(s.ActivePattern(), "1111000000");

  // Both are requests that the list picks up in its next frame, so one frame has to serve the two
  // together.
  s.scroll->refreshLaguage = true;
  s.scroll->refreshOrienationThumb = true;
  Frames(1);
  for (eng::GameObject* item : s.Items()) {
    auto* probe = item->GetComponent<ProbeItem>();
    // The first language call came from AddList and the second from this request; AddList asks for
    // no orientation refresh, hence the 1 below.
    EXPECT_EQ(probe->languageCalls, 2);
    EXPECT_EQ(probe->orientationCalls, 1);
    EXPECT_TRUE(probe->activeDuringCall) << "shown for the call";
  }
  EXPECT_EQ(s.ActivePattern(), "1111000000");
  Frames(1);
  EXPECT_EQ(s.Items()[9]->GetComponent<ProbeItem>()->languageCalls, 2) << "requests are handled once";
}

TEST_F(ScrollTest, AListWithoutRowLayoutNeverCullsItsItems) {
  ListScene s = ListScene::Build({.rowLayout = false});
  s.scroll->AddList("ProbeItem", Probes(10));
  RunFor(2.1f);
  // The view is moved and the pass is also requested directly, so the ten ones cannot come from a
  // missing trigger.
  ScrollTo(s, 1.0f);
  s.scroll->OnScrolling();
  Frames(2);
  EXPECT_EQ(s.ActivePattern(), "1111111111");
}

TEST_F(ScrollTest, WithoutAnyScrollbarOnlyTheFirstItemStaysActive) {
  ListScene s = ListScene::Build({.scrollbar = false});
  s.scroll->AddList("ProbeItem", Probes(4));
  eng::LogCapture log;
  RunFor(2.1f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nemas prikacen ni jedan scrollbar"));
  // This matches a window of size 0 at value 0, which is [0, 1]: items count from 1, so only the
  // first falls inside.
  EXPECT_EQ(s.ActivePattern(), "1000");
}

TEST_F(ScrollTest, OnlyScrollingOrAnExplicitRequestRunsThePass) {
  ListScene s = ListScene::Build({});
  s.scroll->AddList("ProbeItem", Probes(10));
  RunFor(2.1f);
  ASSERT_EQ(s.ActivePattern(), "1111000000");
  // Switching every item on by hand undoes the culling, so any later pass would show up in the
  // pattern.
  for (eng::GameObject* item : s.Items()) item->SetActive(true);
  Frames(3);
  EXPECT_EQ(s.ActivePattern(), "1111111111") << "no pass without a request";
  s.scroll->OnScrolling();
  Frames(1);
  EXPECT_EQ(s.ActivePattern(), "1111000000");
}

TEST_F(ScrollTest, TestFillsBareCopiesAndUnknownKindsAreReported) {
  ListScene s = ListScene::Build({});
  s.scroll->Test(3);
  Frames(1);
  ASSERT_EQ(s.Items().size(), 3u);
  // Test makes copies of the template without giving them an item component, so they carry no
  // record.
  EXPECT_FALSE(s.Items()[0]->GetComponent<ScrollItemBase>());
  eng::LogCapture log;
  s.scroll->AddList("NoSuchKind", Probes(1));
  Frames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "NoSuchKind"));
}

}  // namespace
}  // namespace eggtest
