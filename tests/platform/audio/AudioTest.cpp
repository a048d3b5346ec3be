// Sound: WAV clips, sources over the recording headless device.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// Checks clips and sources from sample data to device: WAV bytes written and read back, play times
// on the frame clock, mute and enabling, and loading through Resources. Clip fills a buffer with a
// ramp of samples, Source puts it on a new object, and Play hands it to the fixture's
// HeadlessAudioDevice, whose played() list records the sounds started. Tests move time on with
// RunFor or Frames, then ask the source or read that list.
AudioClipPtr Clip(float seconds, int rate = 8000, int channels = 1) {
  auto c = std::make_shared<AudioClip>();
  c->name = "Click";
  c->frequency = rate;
  c->channels = channels;
  c->data.resize(static_cast<size_t>(seconds * rate) * channels);
  for (size_t i = 0; i < c->data.size(); ++i) c->data[i] = static_cast<int16_t>(i * 37 - 20000);
  return c;
}

class AudioTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    device = std::make_shared<HeadlessAudioDevice>();
    AudioDevice::Set(device);
  }
  void TearDown() override {
    // Takes the device off the global slot before the engine's own teardown; the fixture's pointer
    // still keeps the device itself alive.
    AudioDevice::Set(nullptr);
    EngineTest::TearDown();
  }
  AudioSource* Source(AudioClipPtr clip) {
    auto* s = GameObject::Create("Sound")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  // Kept under its concrete type, because tests read played() and IsPlaying() from the same object
  // that AudioDevice was given.
  std::shared_ptr<HeadlessAudioDevice> device;
};

}  // namespace

TEST_F(AudioTest, WavRoundTripAndBadFiles) {
  auto stereo = Clip(0.25f, 22050, 2);
  auto back = AudioClip::FromWav(stereo->ToWav(), "Back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->frequency, 22050);
  EXPECT_EQ(back->data, stereo->data);
  // The frame count is cut to a whole number: 0.25 * 22050 = 5512.5 gives 5512 frames, or 0.24998
  // s, hence a tolerance instead of equality.
  EXPECT_NEAR(back->length(), 0.25f, 1e-4);

  auto good = stereo->ToWav();
  std::vector<uint8_t> longChunk = good;
  // Bytes 40 to 43 hold the little-endian data size. Three bytes of FF make it at least 16777215,
  // far above the 22048 bytes of samples present.
  longChunk[40] = 0xFF;  // the data chunk claims more bytes than there are
  longChunk[41] = 0xFF;
  longChunk[42] = 0xFF;
  std::vector<uint8_t> float32 = good;
  float32[20] = 3;  // format tag 3: float samples
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"cut in the format", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"data longer than the file", longChunk},
      {"float samples", float32},
  };
  for (auto& c : cases) {
    // A new capture for each case, so an error logged by an earlier case cannot satisfy the check
    // of a later one.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromWav(c.bytes, "Bad"), nullptr) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip Bad")) << c.what;
  }
}

TEST_F(AudioTest, SoundsEndAfterTheirLengthUnlessLooping) {
  AudioSource* once = Source(Clip(0.5f));
  AudioSource* looped = Source(Clip(0.1f));
  looped->loop = true;
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->isPlaying());
  RunFor(0.4f);
  EXPECT_TRUE(once->isPlaying());
  // 0.6 s in all: past the 0.5 s clip, and about six passes of the 0.1 s looped one.
  RunFor(0.2f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());

  // Play restarts from the beginning.
  once->Play();
  RunFor(0.3f);
  once->Play();
  // 0.6 s after the first of these two Plays but only 0.3 s after the second, so the 0.5 s clip is
  // still sounding only if the second Play began it again.
  RunFor(0.3f);
  EXPECT_TRUE(once->isPlaying());
  // The four records are once, looped, and once twice more: a restart is a new entry, in the order
  // of the Play calls.
  ASSERT_EQ(device->played().size(), 4u);
  EXPECT_EQ(device->played()[0].clip, "Click");
  EXPECT_FALSE(device->played()[0].loop);
  EXPECT_TRUE(device->played()[1].loop);
}

TEST_F(AudioTest, SwitchedOffSourcesAreSilentAndStop) {
  AudioSource* s = Source(Clip(1));
  s->SetVolume(0.6f);
  s->SetMute(true);
  s->Play();
  ASSERT_EQ(device->played().size(), 1u);
  // Mute does not hold the sound back from the device: it is started there at volume 0.
  EXPECT_EQ(device->played()[0].volume, 0.0f);

  s->SetEnabled(false);  // stops it
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();
  // Play on a disabled source is refused before it reaches the device, so the list does not grow.
  EXPECT_EQ(device->played().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));

  s->SetEnabled(true);
  s->SetMute(false);
  s->Play();
  EXPECT_EQ(device->played().back().volume, 0.6f);
  GameObject::Destroy(s->gameObject());
  // Destroy waits for the end of the frame. After it s must not be used, so the check goes through
  // the id the device recorded.
  Frames(1);
  EXPECT_FALSE(device->IsPlaying(device->played().back().sourceId));

  // Play on awake starts the clip as the source comes on.
  GameObject* go = GameObject::Create("Auto");
  // Inactive while it is set up, so that clip and playOnAwake are in place before activation
  // switches the source on.
  go->SetActive(false);
  auto* a = go->AddComponent<AudioSource>();
  a->clip = Clip(1);
  a->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioTest, ClipsLoadFromTheAudioResourceFolder) {
  const std::string root = eggtest::MakeTempDir("eggaudio-");
  // The roots are global state, so the old ones are saved here and put back at the end for later
  // tests.
  auto oldRoots = Resources::Roots();
  Resources::SetRoots({root});
  Resources::ClearCache();
  Files::CreateDirectories(root + "/Audio");
  auto wav = Clip(0.2f)->ToWav();
  Files::WriteBytes(root + "/Audio/Click.wav", wav.data(), wav.size());

  auto clip = Resources::Load<AudioClip>("Audio/Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Click");
  EXPECT_NEAR(clip->length(), 0.2f, 1e-4);
  // Compares the shared pointers, not the samples: the second load must return the cached clip.
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Click"), clip);
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Missing"), nullptr);

  // Drops the cached clip along with its root, so a later load cannot be answered from a folder
  // that is gone.
  Resources::ClearCache();
  Resources::SetRoots(oldRoots);
  std::filesystem::remove_all(root);
}
