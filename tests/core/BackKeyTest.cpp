// The back key: each state taps its back button (as a touch would), the main menu asks for the
// native exit, unknown states do nothing, and nothing happens while interaction is off.
#include <gtest/gtest.h>

#include <map>

#include "ads/DravikCMS.h"
#include "core/EscapeButton.h"
#include "input/Input.h"
#include "platform/backend/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Selectable.h"
#include "tests/ads/ScriptedNative.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

// Sends back key presses through the engine loop and checks which button, if any, gets tapped.
// Build loads a scene with an EscapeButton whose buttons each raise a counter in taps, and its
// builder fills escape and load, so it has to run before a test uses them. A test then chooses a
// state or keeps the scene's first one, calls PressBack and reads the counters. The interaction
// switch in ::Input outlives a scene, so it is reset both before and after a test.
class BackKeyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ::Input::ResetState();
    backend.Init({});
  }
  void TearDown() override {
    ::Input::ResetState();
    EngineTest::TearDown();
  }
  // A scene of the given build index with the back buttons; each counts its taps.
  void Build(int buildIndex) {
    // The builder captures this and runs at load time. A second Build points escape and load at
    // the new scene's objects but leaves taps as it was.
    eng::World::Get().RegisterScene(buildIndex == 0 ? "MainMenu" : "Decorating", buildIndex, [this] {
      eng::GameObject::Create("Input")->AddComponent<::Input>();
      escape = eng::GameObject::Create("Escape")->AddComponent<EscapeButton>();
      struct Slot {
        const char* name;
        // A pointer to member lets one loop create every button and store it in its own field of
        // EscapeButton.
        eng::Ref<eng::Button> EscapeButton::*field;
      };
      for (Slot slot : std::initializer_list<Slot>{{"btnLoadExit", &EscapeButton::btnLoadExit},
                                                   {"btnOptionsExit", &EscapeButton::btnOptionsExit},
                                                   {"btnPopUpDeleteNo", &EscapeButton::btnPopUpDeleteNo},
                                                   {"btnBackToMainMenu", &EscapeButton::btnBackToMainMenu},
                                                   {"btnBackToKuvanje", &EscapeButton::btnBackToKuvanje},
                                                   {"btnBackToPattern", &EscapeButton::btnBackToPattern},
                                                   {"btnBackToSticker", &EscapeButton::btnBackToSticker},
                                                   {"btnBackToEmoticon", &EscapeButton::btnBackToEmoticon},
                                                   {"btnSharePictureExit", &EscapeButton::btnSharePictureExit},
                                                   {"btnPrivacyExit", &EscapeButton::btnPrivacyExit}}) {
        eng::GameObject* go = eng::GameObject::Create(slot.name);
        auto* button = go->AddComponent<eng::Button>();
        // The listener outlives this pass of the loop, so it captures its own copy of the name.
        std::string name = slot.name;
        button->onClick.AddListener([this, name] { ++taps[name]; });
        escape->*slot.field = button;
        // A back button may be hidden or switched off; the back key taps it all the same.
        button->interactable = false;
        go->SetActive(false);
      }
      load = eng::GameObject::Create("Load");
      escape->load = load;
    });
    // Loads at once, so escape is set when this returns; the step after it runs the scene's first
    // frame.
    eng::World::Get().LoadSceneNow(buildIndex);
    Step();
  }
  void Step(int n = 1) { eng::RunLoop(backend, n); }
  // Press and release each get a frame of their own, so the next PressBack starts from a released
  // key. The events go to eng::Input, the engine's queue, not to the game's ::Input, which holds
  // the interaction switch.
  void PressBack() {
    eng::Input::Queue({eng::InputEvent::Kind::KeyDown, {}, 0, eng::KeyCode::Escape});
    Step();
    eng::Input::Queue({eng::InputEvent::Kind::KeyUp, {}, 0, eng::KeyCode::Escape});
    Step();
  }

  eng::HeadlessBackend backend;
  EscapeButton* escape = nullptr;
  eng::GameObject* load = nullptr;
  std::map<std::string, int> taps;
};

TEST_F(BackKeyTest, TheStateStartsPerScene) {
  Build(0);
  EXPECT_EQ(escape->StateToEscape(), "exit");
  Build(1);
  EXPECT_EQ(escape->StateToEscape(), "kuvanje");
}

TEST_F(BackKeyTest, EachStateTapsItsBackButton) {
  // A null button means that the state must tap nothing. "Pattern" beside "pattern" checks that
  // upper and lower case count as different states.
  const std::vector<std::pair<const char*, const char*>> table = {
      {"kuvanje", "btnBackToMainMenu"},    {"pattern", "btnBackToKuvanje"},      {"sticker", "btnBackToPattern"},
      {"emoticon", "btnBackToSticker"},    {"saveShare", "btnBackToEmoticon"},   {"sharePicture", "btnSharePictureExit"},
      {"loadMenu", "btnLoadExit"},         {"options", "btnOptionsExit"},        {"popUpDelete", "btnPopUpDeleteNo"},
      {"privacyPolicy", "btnPrivacyExit"}, {"popUpTemplate", nullptr},          {"Pattern", nullptr},                 {"", nullptr},
      {"exit", nullptr},
  };
  Build(1);
  for (auto [state, button] : table) {
    SCOPED_TRACE(state);
    // One scene serves the whole table, so the counters start again for each state.
    taps.clear();
    escape->SetStateToEscape(state);
    eng::LogCapture log;
    PressBack();
    EXPECT_TRUE(log.Contains(std::string("Radimo escape za ") + state));
    // Summed over all buttons, so an extra tap on a wrong button fails the test even when the
    // right one was tapped.
    int total = 0;
    for (auto& [name, n] : taps) total += n;
    if (button) {
      EXPECT_EQ(taps[button], 1);
      EXPECT_EQ(total, 1);
    } else {
      EXPECT_EQ(total, 0);
    }
    EXPECT_EQ(escape->StateToEscape(), state) << "the back key never changes the state itself";
  }
}

TEST_F(BackKeyTest, InTheMainMenuTheBackKeyStartsTheNativeExit) {
  auto native = std::make_shared<ScriptedNative>();
  eng::NativeActivity::Set(native);
  eng::GameObject::Create("Bridge")->AddComponent<DravikCMS>();  // kept across scene loads
  Build(0);
  // Drops the calls made while the scene started, so the exact list below holds just what the key
  // press caused.
  native->calls.clear();
  PressBack();
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{{"startAction", "Exit"}}));
  int total = 0;
  for (auto& [name, n] : taps) total += n;
  EXPECT_EQ(total, 0);
  eng::NativeActivity::Set(nullptr);
}

// A press while interaction is off is dropped, not kept for later: the count is 0 after the first
// press and 1, not 2, after the second.
TEST_F(BackKeyTest, NoBackKeyWhileInteractionIsOff) {
  Build(1);
  ::Input::TurnOffUserInteraction();
  PressBack();
  EXPECT_EQ(taps["btnBackToMainMenu"], 0);
  ::Input::TurnOnUserInteraction();
  PressBack();
  EXPECT_EQ(taps["btnBackToMainMenu"], 1);
}

// SetBackStateEscape changes the state only under two conditions. With "popUpTemplate" and a
// hidden gallery it stays, with the gallery shown it becomes "loadMenu", and "options" stays as it
// is even though the gallery is shown.
TEST_F(BackKeyTest, ClosingAPopUpOverTheGalleryMakesTheBackKeyCloseTheGallery) {
  Build(0);
  escape->SetStateToEscape("popUpTemplate");
  PressBack();
  EXPECT_EQ(taps["btnLoadExit"], 0);
  load->SetActive(false);
  escape->SetBackStateEscape();
  EXPECT_EQ(escape->StateToEscape(), "popUpTemplate") << "gallery not shown";
  load->SetActive(true);
  EXPECT_TRUE(escape->CallByName("SetBackStateEscape"));
  EXPECT_EQ(escape->StateToEscape(), "loadMenu");
  PressBack();
  EXPECT_EQ(taps["btnLoadExit"], 1);
  escape->SetStateToEscape("options");
  escape->SetBackStateEscape();
  EXPECT_EQ(escape->StateToEscape(), "options");
}

TEST_F(BackKeyTest, ScreensSetTheStateByName) {
  Build(1);
  // Called by name with a string, "StateToEscape" sets the state; the C++ method of that name,
  // called without an argument, reads it.
  EXPECT_TRUE(escape->CallByName("StateToEscape", std::string("sticker")));
  PressBack();
  EXPECT_EQ(taps["btnBackToPattern"], 1);
}

}  // namespace
}  // namespace eggtest
