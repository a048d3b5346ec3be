// Every button of both scenes that acts sounds once when tapped: the next-step click for the
// buttons that move on ("Next"), the interface click for every other. Each button's click event
// is raised as a tap would, one at a time, on a freshly built scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Selectable.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"

namespace {

// A list item sounds its own tap (after its action); the template it is copied from is never shown.
bool IsListTemplate(const eng::GameObject* go) {
  for (const eng::GameObject* p = go; p; p = p->parent())
    if (p->name == "ButtonEmpty") return go->name != "Delete";
  return false;
}

class ButtonSound : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterScenes();
    eng::AudioDevice::Set(device);
  }
  void TearDown() override {
    eng::AudioDevice::Set(nullptr);
    EngineTest::TearDown();
  }
  void Load(int index) {
    eng::World::Get().Reset();
    GlobalVariables::isFirstSceneLoaded = true;
    eng::World::Get().LoadSceneNow(index);
    Frames(2);
    SoundManager::SoundOn();  // a tap on the sound button before may have switched it off
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (auto* b : eng::GameObject::FindObjectsOfType<eng::Button>(true))
      if (!IsListTemplate(b->gameObject()) && b->gameObject()->Path().rfind("Canvas/", 0) == 0)
        out.push_back(b->gameObject()->Path());
    return out;
  }
  std::shared_ptr<eng::HeadlessAudioDevice> device = std::make_shared<eng::HeadlessAudioDevice>();
};

TEST_F(ButtonSound, EveryButtonThatActsSoundsOnce) {
  for (int scene : {0, 1}) {
    Load(scene);
    const std::vector<std::string> paths = Paths();
    EXPECT_GT(paths.size(), 20u) << "scene " << scene;
    for (const std::string& path : paths) {
      // Each tap on a scene as it starts, so one tap's effects never change the next one's.
      Load(scene);
      eng::GameObject* go = eng::GameObject::Find(path.substr(0, path.find('/')))->FindChild(path.substr(path.find('/') + 1));
      ASSERT_NE(go, nullptr) << path;
      device->Clear();
      go->GetComponent<eng::Button>()->onClick.Invoke();
      // The sound switch is silent as it turns the sound off; turned on again, it clicks.
      const bool soundSwitch = go->name == "SoundButton";
      if (soundSwitch) {
        EXPECT_FALSE(SoundManager::soundOn);
        EXPECT_TRUE(device->played().empty());
        go->GetComponent<eng::Button>()->onClick.Invoke();
        EXPECT_TRUE(SoundManager::soundOn);
      }
      int clicks = 0, nexts = 0;
      for (const auto& p : device->played()) {
        clicks += p.clip == "Click";
        nexts += p.clip == "ClickNext";
      }
      const bool movesOn = go->tag == "Next";
      EXPECT_EQ(clicks, movesOn ? 0 : 1) << path;
      EXPECT_EQ(nexts, movesOn ? 1 : 0) << path;
    }
  }
}

}  // namespace
