// The sound switch and its preference, the music on "Canvas", effects, and the click wiring.
#include <gtest/gtest.h>

#include <memory>

#include "core/HelpScript.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Selectable.h"
#include "tests/ads/ScriptedNative.h"
#include "ads/DravikCMS.h"
#include "tests/support/EngineFixture.h"

using eng::GameObject;

namespace {

// Plays sound actions and button clicks against a headless audio device and counts the clips it
// recorded. Each registered scene builds its own music source and sound manager, so loading a
// second scene also tests that only one manager remains. The switch lives in the static
// SoundManager::soundOn and in the "SoundOn" preference, and a test that needs a stored value must
// write it before loading the scene. The last test adds tagged buttons and a scripted native side
// that records the ad actions.
eng::AudioClipPtr Clip(const std::string& name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->frequency = 22050;
  c->channels = 1;
  // 22050 samples at 22050 Hz on one channel make one second of silence.
  c->data.assign(22050, 0);
  return c;
}

// Each child carries a clip of its own name, so Plays can count an action by that name. The
// children come first, so that they are there when the manager is added.
GameObject* Sounds() {
  GameObject* sm = GameObject::Create("SoundManager");
  for (const char* n : {"Money", "Click_Interface", "Click_Next"})
    GameObject::Create(n, sm)->AddComponent<eng::AudioSource>()->clip = Clip(n);
  sm->AddComponent<SoundManager>();
  return sm;
}

// Serves as the build function of the registered scenes, so every load makes a fresh "Canvas" with
// music and one more manager.
void SceneWithMusic() {
  GameObject* canvas = GameObject::Create("Canvas");
  auto* music = canvas->AddComponent<eng::AudioSource>();
  music->clip = Clip("Tune");
  music->loop = true;
  music->playOnAwake = true;
  Sounds();
}

class SoundTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    device = std::make_shared<eng::HeadlessAudioDevice>();
    eng::AudioDevice::Set(device);
    // The flag is static and would carry over from the test before; starting from false also lets
    // the first-run test prove that the manager turned it on.
    SoundManager::soundOn = false;
    eng::World::Get().RegisterScene("MainMenu", 0, SceneWithMusic);
    eng::World::Get().RegisterScene("Decor", 1, SceneWithMusic);
  }
  void TearDown() override {
    eng::AudioDevice::Set(nullptr);
    EngineTest::TearDown();
  }
  eng::AudioSource* Music() { return GameObject::Find("Canvas")->GetComponent<eng::AudioSource>(); }
  // Counts over the whole test, not since the last call, so the expected numbers are running
  // totals.
  int Plays(const std::string& clip) {
    int n = 0;
    for (auto& p : device->played()) n += p.clip == clip;
    return n;
  }
  std::shared_ptr<eng::HeadlessAudioDevice> device;
};

TEST_F(SoundTest, FirstRunTurnsSoundOnAndStoresIt) {
  eng::World::Get().LoadScene(0);
  Frames(1);
  EXPECT_TRUE(SoundManager::soundOn);
  // The default of -1 tells a missing preference apart from a stored 0.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(Music()->enabled());
  EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(SoundTest, OneManagerAcrossScenesAndSoundOffSticks) {
  eng::World::Get().LoadScene(0);
  Frames(1);
  // Kept from before the second load, so that the comparison below shows which manager survived:
  // the old one, not the one the new scene built.
  eng::Ref<SoundManager> first = GameObject::FindObjectOfType<SoundManager>();
  SoundManager::SoundOff();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(Music()->enabled());
  SoundManager::PlayClick();
  EXPECT_EQ(Plays("Click_Interface"), 0);
  eng::World::Get().LoadScene(1);
  Frames(2);
  EXPECT_EQ(GameObject::FindObjectsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(GameObject::FindObjectOfType<SoundManager>(), first.get());
  EXPECT_FALSE(Music()->enabled()) << "the new scene's music stays off";
  // The sound is off at this point, so the switch turns it on, and the click refused before now
  // counts as the first.
  SoundManager::SoundSwitch();
  EXPECT_TRUE(Music()->enabled());
  SoundManager::PlayClick();
  EXPECT_EQ(Plays("Click_Interface"), 1);
}

TEST_F(SoundTest, StoredPreferenceIsHonouredAtStart) {
  // Written before the scene loads, because the manager takes the preference over at its start;
  // without the key it would turn the sound on, as in the first-run test.
  eng::PlayerPrefs::SetInt("SoundOn", 0);
  eng::World::Get().LoadScene(0);
  Frames(1);
  EXPECT_FALSE(SoundManager::soundOn);
  EXPECT_FALSE(Music()->enabled());
}

TEST_F(SoundTest, SoundActionsByExactName) {
  eng::World::Get().LoadScene(0);
  Frames(1);
  eng::LogCapture log;
  SoundManager::SoundAction("Money");
  EXPECT_EQ(Plays("Money"), 1);
  SoundManager::SoundAction("money");
  SoundManager::SoundStopAction("Coins");
  EXPECT_EQ(Plays("Money"), 1);
  EXPECT_EQ(log.Count("Ne postoji akcija za SoundAction_money"), 1);
  // An unknown name given to the stop call is logged with the same "SoundAction_" text as one
  // given to the play call.
  EXPECT_EQ(log.Count("Ne postoji akcija za SoundAction_Coins"), 1);
  // The stop goes by method name here, so this also checks that the manager answers that message
  // with a string argument.
  GameObject::FindObjectOfType<SoundManager>()->gameObject()->SendMessage("SoundStopAction", std::string("Money"));
  EXPECT_FALSE(SoundManager::money->GetComponent<eng::AudioSource>()->isPlaying());
}

TEST_F(SoundTest, TaggedButtonsGetClickThenAdAction) {
  auto native = std::make_shared<ScriptedNative>();
  eng::NativeActivity::Set(native);
  eng::World::Get().RegisterScene("Wired", 2, [] {
    SceneWithMusic();
    GameObject::Create("Bridge")->AddComponent<DravikCMS>();
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* next = GameObject::Create("Next", canvas);
    next->tag = "Next";
    next->AddComponent<eng::Button>();
    GameObject* inner = GameObject::Create("Inner", next);  // a button inside a button
    inner->tag = "Save";
    inner->AddComponent<eng::Button>();
    GameObject::Create("Plain", canvas)->AddComponent<eng::Button>();
    // The wiring object is created last, when the buttons it has to find already exist.
    GameObject::Create("Wiring")->AddComponent<HelpScript>();
  });
  eng::World::Get().LoadScene(2);
  Frames(1);
  auto click = [](const char* path) { GameObject::Find(path)->GetComponent<eng::Button>()->onClick.Invoke(); };
  click("Canvas/Next");
  // Invokes only the inner button's event. Its parent is tagged "Next", so a click that also
  // reached the parent would raise Click_Next to 2.
  click("Canvas/Next/Inner");
  click("Canvas/Plain");
  // "Next" moves on: the next-step click; any other tag the interface click; untagged nothing.
  EXPECT_EQ(Plays("Click_Next"), 1);
  EXPECT_EQ(Plays("Click_Interface"), 1);
  // The records must come in click order, and the untagged button adds none.
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{{"startAction", "Next"}, {"startAction", "Save"}}));
  eng::NativeActivity::Set(nullptr);
}

}  // namespace
