// The application controller: the cold-start bounce, the per-scene Instance, the undo buttons,
// the store link and freeing unused assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "core/MenuManager.h"
#include "platform/backend/Application.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

// Runs the controller in two small scenes that differ only in name and build index. SetUp
// registers them and clears isFirstSceneLoaded, so each test begins like a cold start and loads
// the scene it needs. The tests then work through Aplikacija::Instance(), which must be fetched
// again after a scene change, and read the outcome from the active scene, the log or a handler of
// their own that stands in for the platform.
class ControllerTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GlobalVariables::isFirstSceneLoaded = false;
    // Each scene: "Canvas" with its menu switcher, and the controller on its own object.
    for (auto [name, index] : {std::pair{"MainMenu", 0}, std::pair{"Decorating", 1}}) {
      eng::World::Get().RegisterScene(name, index, [] {
        eng::GameObject::Create("Canvas")->AddComponent<MenuManager>();
        auto* app = eng::GameObject::Create("Aplikacija")->AddComponent<Aplikacija>();
        app->btnUndoPattern = eng::GameObject::Create("BtnUndoPattern");
        app->btnUndoSticker = eng::GameObject::Create("BtnUndoSticker");
      });
    }
  }
  void TearDown() override {
    // The opener set by the address test refers to a local vector of that test, so it must not
    // stay installed.
    eng::Application::SetUrlOpener({});
    EngineTest::TearDown();
  }
  std::string Scene() const { return eng::SceneManager::GetActiveScene().name; }
};

TEST_F(ControllerTest, ColdStartInDecoratingSceneBouncesToMainMenuOnce) {
  eng::LogCapture log;
  eng::World::Get().LoadSceneNow(1);
  EXPECT_EQ(Scene(), "Decorating");
  // The bounce is only requested at this point: the decorating scene stays active until the next
  // frame carries out the load.
  EXPECT_TRUE(eng::World::Get().IsSceneLoadPending());
  EXPECT_FALSE(log.Contains("Awake LevelLoaded : Decorating"));
  // Already set during the bounce, which is why the later visit to the decorating scene is not
  // sent back.
  EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded);
  // The rest of the creation steps still ran in the scene that is left.
  ASSERT_NE(Aplikacija::Instance(), nullptr);
  EXPECT_NE(Aplikacija::Instance()->menuManager.get(), nullptr);

  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(log.Count("Awake LevelLoaded : MainMenu"), 1);
  EXPECT_EQ(log.Count("LevelLoaded : MainMenu"), 1);
  EXPECT_FALSE(eng::World::Get().IsSceneLoadPending());

  // Going to the decorating scene now stays there.
  Aplikacija::Instance()->CallByName("OpenScena", 1);
  // One frame makes the change; the second would reveal another bounce.
  Frames(2);
  EXPECT_EQ(Scene(), "Decorating");
  EXPECT_EQ(log.Count("Awake LevelLoaded : Decorating"), 1);
  EXPECT_FALSE(eng::World::Get().IsSceneLoadPending());
}

TEST_F(ControllerTest, InstanceFollowsTheSceneAndFindsTheMenuSwitcher) {
  eng::World::Get().LoadSceneNow(0);
  Aplikacija* first = Aplikacija::Instance();
  ASSERT_NE(first, nullptr);
  // The id is read now because the object goes away with its scene; after the load, first must not
  // be used.
  const int firstId = first->GetInstanceID();
  EXPECT_EQ(first->menuManager.get(), eng::GameObject::Find("Canvas")->GetComponent<MenuManager>());
  EXPECT_EQ(Aplikacija::Instance(), first);

  first->OpenScena(1);
  Frames(1);
  Aplikacija* second = Aplikacija::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);  // the allocator may reuse the old address
  // The new controller belongs to the scene just loaded and was not carried over from the one
  // before.
  EXPECT_EQ(second->gameObject()->sceneHandle(), eng::World::Get().currentSceneHandle());
}

TEST_F(ControllerTest, UndoButtonsShowAndHideTogether) {
  eng::World::Get().LoadSceneNow(0);
  Aplikacija* app = Aplikacija::Instance();
  // Starts the two buttons in different states, so the call has to set both rather than flip them.
  app->btnUndoSticker->SetActive(false);  // whichever menu is shown
  app->EnableBtnUndo(true);
  EXPECT_TRUE(app->btnUndoPattern->activeSelf());
  EXPECT_TRUE(app->btnUndoSticker->activeSelf());
  EXPECT_TRUE(app->CallByName("EnableBtnUndo", false));
  EXPECT_FALSE(app->btnUndoPattern->activeSelf());
  EXPECT_FALSE(app->btnUndoSticker->activeSelf());
}

TEST_F(ControllerTest, RateAppOpensOnlyWebAndMailAddresses) {
  eng::World::Get().LoadSceneNow(0);
  std::vector<std::string> opened;
  // Takes the place of the real opener, so an accepted address is only recorded; returning true
  // reports it as opened.
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
  struct Case { const char* url; bool opens; };
  const Case cases[] = {
      {"https://store.example/app?id=egg", true},
      {"HTTP://store.example/", true},
      {"mailto:help@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
      {"https://store.example/\nrm -rf", false},
  };
  eng::LogCapture log;
  for (const Case& c : cases) {
    opened.clear();
    Aplikacija::Instance()->rateUrlGooglePlay = c.url;
    Aplikacija::Instance()->RateApp();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    if (c.opens) {
      EXPECT_EQ(opened.front(), c.url);
    }
  }
  // One error for each of the five refused addresses and none for the three that open.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 5);
}

TEST_F(ControllerTest, UnloadFreesWhatTheCachesNoLongerNeed) {
  eng::World::Get().LoadSceneNow(0);
  // Static, so the handler needs no capture and can still be called after this test has ended; it
  // is set to 0 by hand because a static keeps its value between runs.
  static int released = 0;
  released = 0;
  eng::Resources::AddUnloadHandler([] { ++released; });
  Aplikacija::Instance()->Invoke("Unload", 0.1f);
  // These frames are meant to end before the 0.1 s delay does, so nothing may be freed yet; the
  // further 0.1 s below passes it, and the handler must run exactly once.
  Frames(3);
  EXPECT_EQ(released, 0);
  RunFor(0.1f);
  EXPECT_EQ(released, 1);
}

}  // namespace
