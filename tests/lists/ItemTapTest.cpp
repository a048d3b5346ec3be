// A tap on a list item: the item's own action first, then the click sound and the "Click" ad.
#include <gtest/gtest.h>

#include "ads/DravikCMS.h"
#include "core/SoundManager.h"
#include "lists/ScrollItem.h"
#include "lists/ScrollItemKinds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "tests/ads/ScriptedNative.h"
#include "tests/lists/ListScene.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

// Drives one tap through a list built by ListScene, with a headless audio device and a scripted
// native bridge in place of the platform's own. SetUp installs both, registers the item kind,
// builds the SoundManager and DravikCMS objects and then fills the list with two notes. The test
// invokes an item's button, reads the order of events from the captured log, and takes the sound
// and the ad request from what the two doubles recorded.
struct Note {
  std::string text;
};
struct NoteItem : eng::ComponentBase<NoteItem, ScrollItem<Note>> {
  void OnClick() override { eng::Log::Info("own action " + data->text); }
};

class ItemTapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    device = std::make_shared<eng::HeadlessAudioDevice>();
    eng::AudioDevice::Set(device);
    native = std::make_shared<ScriptedNative>();
    eng::NativeActivity::Set(native);
    // The name is the one AddList is given below; the factory has to return the component it put
    // on the item's object.
    ScrollItemKinds::Register("NoteItem", [](eng::GameObject& go) { return go.AddComponent<NoteItem>(); });

    eng::World::Get().BeginBuild();
    eng::GameObject* sounds = eng::GameObject::Create("SoundManager");
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "Click_Interface";
    clip->frequency = 22050;
    clip->channels = 1;
    // 2205 zero samples on one channel at 22050 Hz make 0.1 seconds of silence.
    clip->data.assign(2205, 0);
    eng::GameObject::Create("Click_Interface", sounds)->AddComponent<eng::AudioSource>()->clip = clip;
    sounds->AddComponent<SoundManager>();
    eng::GameObject::Create("Bridge")->AddComponent<DravikCMS>();
    eng::World::Get().EndBuild();
    // This flag is static and outlives the scene, so TearDown has to set it back to false.
    SoundManager::soundOn = true;
    s = ListScene::Build({});
    s.scroll->AddList("NoteItem", {std::make_shared<Note>(Note{"a"}), std::make_shared<Note>(Note{"b"})});
    Frames(2);
  }
  void TearDown() override {
    SoundManager::soundOn = false;
    eng::NativeActivity::Set(nullptr);
    eng::AudioDevice::Set(nullptr);
    EngineTest::TearDown();
  }
  int Index(const eng::LogCapture& log, const std::string& text) {
    for (size_t i = 0; i < log.entries().size(); ++i)
      if (log.entries()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  std::shared_ptr<eng::HeadlessAudioDevice> device;
  std::shared_ptr<ScriptedNative> native;
  ListScene s;
};

TEST_F(ItemTapTest, TheItemActsThenClicksThenAsksForTheClickAd) {
  // The calls are compared as a whole list later, so one made during SetUp would spoil the match.
  native->calls.clear();
  eng::LogCapture log;
  s.Items()[1]->GetComponent<eng::Button>()->onClick.Invoke();
  Frames(1);
  int pressed = Index(log, "Button pressed!"), own = Index(log, "own action b"),
      ad = Index(log, "Kliknut je StartCMSAction za Click");
  // Index gives -1 for a line that was not logged. Once pressed is known to be 0 or more, the two
  // comparisons below also fail if either of the other lines is absent.
  ASSERT_GE(pressed, 0);
  EXPECT_LT(pressed, own);
  EXPECT_LT(own, ad);
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{{"startAction", "Click"}}));
  int clicks = 0;
  for (auto& p : device->played()) clicks += p.clip == "Click_Interface";
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eggtest
