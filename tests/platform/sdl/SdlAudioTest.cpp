// Sound over SDL's audio device: sources play, loop and stop; without a device everything is silent.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/storage/Files.h"
#include "tests/platform/sdl/OggFixture.h"

namespace {

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

eng::AudioClipPtr Tone(float seconds) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = "tone";
  c->channels = 1;
  c->frequency = 22050;
  for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
    c->data.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.125)));
  return c;
}

TEST(SdlAudio, SourcesPlayLoopAndStopOnTheirOwn) {
  eng::SdlAudioDevice dev;
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto clip = Tone(5);
  dev.Play(1, clip, false, 1.0f);
  dev.Play(2, clip, true, 0.5f);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsPlaying(2));
  dev.Stop(1);
  EXPECT_FALSE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsPlaying(2));
  dev.Play(2, clip, false, 1.0f);  // playing again restarts, on one channel
  EXPECT_TRUE(dev.IsPlaying(2));
  dev.Stop(2);
  EXPECT_FALSE(dev.IsPlaying(2));
  dev.Stop(3);  // never played
  EXPECT_FALSE(dev.IsPlaying(3));
}

// The device's own thread mixes the sound through (under SDL_AUDIODRIVER=dummy too): a clip that
// does not loop stops counting as playing once it has sounded, while a looping one goes on.
TEST(SdlAudio, ClipsEndOnTheirOwnUnlessTheyLoop) {
  eng::SdlAudioDevice dev;
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto clip = Tone(0.05f);
  dev.Play(1, clip, false, 1.0f);
  dev.Play(2, clip, true, 1.0f);
  EXPECT_TRUE(dev.IsPlaying(1));
  // No time limit of its own: the machine may be busy.
  while (dev.IsPlaying(1)) SDL_Delay(5);
  EXPECT_TRUE(dev.IsPlaying(2));
  dev.Play(1, clip, false, 0.5f);  // the finished source plays again
  EXPECT_TRUE(dev.IsPlaying(1));
  dev.Stop(2);
  EXPECT_FALSE(dev.IsPlaying(2));
}

// Both ways of converting aside: on helper threads (the desktop), a slice after each frame (the
// page; here each Poll runs the slice).
class SdlAudioAside : public testing::TestWithParam<eng::SdlAudioDevice::Aside> {};
INSTANTIATE_TEST_SUITE_P(Ways, SdlAudioAside,
                         testing::Values(eng::SdlAudioDevice::Aside::HelperThreads,
                                         eng::SdlAudioDevice::Aside::SlicePerFrame),
                         [](const testing::TestParamInfo<eng::SdlAudioDevice::Aside>& way) {
                           return way.param == eng::SdlAudioDevice::Aside::HelperThreads ? "HelperThreads"
                                                                                          : "SlicePerFrame";
                         });

// Frames pass until the source's clip is converted (no time limit of its own: the machine may be
// busy); the number of frames it took.
int FramesUntilConverted(eng::SdlAudioDevice& dev, int sourceId) {
  int frames = 0;
  while (dev.IsWaiting(sourceId)) {
    dev.Poll();
    ++frames;
    SDL_Delay(1);
  }
  return frames;
}

// A long clip at another rate than the device's (the music) is converted aside: its source
// counts as playing at once, sounds once converted, and a stop meanwhile holds.
TEST_P(SdlAudioAside, LongClipsConvertAsideAndStartWhenReady) {
  eng::SdlAudioDevice dev(GetParam());
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto music = Tone(20);
  eng::LogCapture log;
  dev.Play(1, music, true, 0.8f);
  dev.Play(2, music, false, 1.0f);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsWaiting(1));
  EXPECT_EQ(dev.Converting(), 1u) << "a clip asked for again while it converts is converted once";
  dev.SetVolume(1, 0.5f);
  dev.Stop(2);
  EXPECT_FALSE(dev.IsPlaying(2));
  dev.Play(3, Tone(0.1f), true, 1.0f);  // short: on a channel at once, whatever else converts
  EXPECT_TRUE(dev.IsPlaying(3));
  EXPECT_FALSE(dev.IsWaiting(3));
  const int frames = FramesUntilConverted(dev, 1);
  if (GetParam() == eng::SdlAudioDevice::Aside::SlicePerFrame) {
    EXPECT_GT(frames, 1) << "spread over frames";
  }
  EXPECT_EQ(dev.Converting(), 0u);
  EXPECT_TRUE(dev.IsPlaying(1)) << "the looping music sounds";
  EXPECT_FALSE(dev.IsPlaying(2)) << "a source stopped while it waited stays silent";
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Info), 1) << "the one conversion's line";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Sound tone ready: "));
  dev.Play(5, music, false, 1.0f);  // converted once: plays at once from now on
  EXPECT_FALSE(dev.IsWaiting(5));
  EXPECT_TRUE(dev.IsPlaying(5));
  dev.Stop(1);
  EXPECT_FALSE(dev.IsPlaying(1));
}

// An Ogg clip loaded for later decoding is decoded with its conversion, aside: the source waits
// like the music's, then sounds; the clip itself stays as loaded. One whose stream breaks off
// leaves its source silent, and says why.
TEST_P(SdlAudioAside, ClipsStillToDecodeDecodeAsideAndStartWhenReady) {
  eng::SdlAudioDevice dev(GetParam());
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto bytes = eng::Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/tone-stereo.ogg");
  ASSERT_TRUE(bytes);
  auto clip = eng::AudioClip::FromOggDeferred(*bytes, "tone");
  ASSERT_TRUE(clip);
  dev.Play(1, clip, true, 1.0f);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsWaiting(1));
  FramesUntilConverted(dev, 1);
  EXPECT_TRUE(dev.IsPlaying(1)) << "the decoded clip sounds";
  EXPECT_TRUE(clip->decodePending()) << "decoded into the device's copy only";
  EXPECT_EQ(clip->samples(), 8820);
  dev.Stop(1);

  auto damaged = eggtest::OggPromising(44100);
  ASSERT_TRUE(damaged);
  auto cut = eng::AudioClip::FromOggDeferred(*damaged, "cut");
  ASSERT_TRUE(cut);
  eng::LogCapture log;
  dev.Play(2, cut, false, 1.0f);
  EXPECT_TRUE(dev.IsWaiting(2));
  FramesUntilConverted(dev, 2);
  EXPECT_FALSE(dev.IsPlaying(2));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Sound cut could not be converted: truncated stream"));
}

// A short sound asked for while the music converts slice by slice (a button's click as the
// scene starts) does not wait for the music: the shortest clip gets each slice first.
TEST(SdlAudio, ASlicedClickGoesBeforeTheMusic) {
  eng::SdlAudioDevice dev(eng::SdlAudioDevice::Aside::SlicePerFrame);
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto music = Tone(20);
  dev.Play(1, music, true, 1.0f);
  dev.Poll();
  ASSERT_TRUE(dev.IsWaiting(1));
  auto bytes = eng::Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/tone-stereo.ogg");
  ASSERT_TRUE(bytes);
  auto click = eng::AudioClip::FromOggDeferred(*bytes, "click");
  ASSERT_TRUE(click);
  dev.Play(2, click, false, 1.0f);
  FramesUntilConverted(dev, 2);
  EXPECT_TRUE(dev.IsPlaying(2));
  EXPECT_TRUE(dev.IsWaiting(1)) << "the music is still converting";
  FramesUntilConverted(dev, 1);
  EXPECT_TRUE(dev.IsPlaying(1));
}

// A clip nobody holds any more (its scene closed) while its slices run is dropped, not finished.
TEST(SdlAudio, ASlicedClipLetGoOfStopsConverting) {
  eng::SdlAudioDevice dev(eng::SdlAudioDevice::Aside::SlicePerFrame);
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto music = Tone(20);
  dev.Play(1, music, true, 1.0f);
  dev.Stop(1);
  music.reset();
  EXPECT_EQ(dev.Converting(), 1u);
  eng::LogCapture log;
  dev.Poll();
  EXPECT_EQ(dev.Converting(), 0u);
  EXPECT_EQ(log.entries().size(), 0u) << "nothing to say about a clip nobody will play";
}

TEST(SdlAudio, NoDeviceMeansSilenceNotFailure) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  eng::SdlAudioDevice dev;
  EXPECT_FALSE(dev.open());
  dev.Play(1, Tone(1), true, 1.0f);
  dev.SetVolume(1, 0.5f);
  EXPECT_FALSE(dev.IsPlaying(1));
  dev.Stop(1);
}

// What the device hands the sound card, caught by SDL's disk driver (it writes the stream to a
// file): the clip at its volume, once, with silence before and after it.
TEST(SdlAudio, TheDeviceSoundsTheClipAtItsVolume) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("egg-sound-" + std::to_string(getpid()) + ".raw")).string();
  std::vector<int16_t> heard;
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = "ramp";
  clip->channels = 2;
  clip->frequency = 44100;  // the device's rate and layout: nothing to convert
  for (int i = 1; i <= 4000; ++i) clip->data.push_back(static_cast<int16_t>(i * (i % 2 ? 4 : -4)));
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file);
    eng::SdlAudioDevice dev;
    if (!dev.open()) GTEST_SKIP() << "SDL has no disk driver here";
    dev.Play(1, clip, false, 0.5f);
    while (dev.IsPlaying(1)) SDL_Delay(5);
    SDL_Delay(100);  // a block of silence after it reaches the file too
  }
  auto bytes = eng::Files::ReadBytes(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(bytes);
  heard.resize(bytes->size() / sizeof(int16_t));
  std::memcpy(heard.data(), bytes->data(), heard.size() * sizeof(int16_t));
  size_t start = 0;
  while (start < heard.size() && heard[start] == 0) ++start;
  ASSERT_EQ(start % 2, 0u) << "the clip starts on a whole frame";
  ASSERT_GT(heard.size(), start + clip->data.size()) << "the clip and silence after it";
  for (size_t i = 0; i < clip->data.size(); ++i)
    ASSERT_EQ(heard[start + i], clip->data[i] / 2) << "sample " << i;
  for (size_t i = start + clip->data.size(); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
}

}  // namespace
