// Sound through SDL2_mixer: sources play, loop and stop; without a device everything is silent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/sdl/SdlAudio.h"
#include "platform/storage/Files.h"

namespace {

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

// A long clip at another rate than the device's (the music) is converted on a helper: its
// source counts as playing at once, sounds once converted, and a stop meanwhile holds.
TEST(SdlAudio, LongClipsConvertAsideAndStartWhenReady) {
  eng::SdlAudioDevice dev;
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto music = Tone(20);
  dev.Play(1, music, true, 0.8f);
  dev.Play(2, music, false, 1.0f);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsWaiting(1));
  dev.SetVolume(1, 0.5f);
  dev.Stop(2);
  EXPECT_FALSE(dev.IsPlaying(2));
  dev.Play(3, Tone(0.1f), true, 1.0f);  // short: on a channel at once, whatever else converts
  EXPECT_TRUE(dev.IsPlaying(3));
  EXPECT_FALSE(dev.IsWaiting(3));
  // Frames pass until the conversion is done (no time limit of its own: the machine may be busy).
  while (dev.IsWaiting(1)) {
    dev.Poll();
    SDL_Delay(1);
  }
  EXPECT_TRUE(dev.IsPlaying(1)) << "the looping music sounds";
  EXPECT_FALSE(dev.IsPlaying(2)) << "a source stopped while it waited stays silent";
  dev.Play(5, music, false, 1.0f);  // converted once: plays at once from now on
  EXPECT_FALSE(dev.IsWaiting(5));
  EXPECT_TRUE(dev.IsPlaying(5));
  dev.Stop(1);
  EXPECT_FALSE(dev.IsPlaying(1));
}

// An Ogg clip loaded for later decoding is decoded with its conversion, aside: the source waits
// like the music's, then sounds; the clip itself stays as loaded.
TEST(SdlAudio, ClipsStillToDecodeDecodeAsideAndStartWhenReady) {
  eng::SdlAudioDevice dev;
  if (!dev.open()) GTEST_SKIP() << "no sound driver here";
  auto bytes = eng::Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/tone-stereo.ogg");
  ASSERT_TRUE(bytes);
  auto clip = eng::AudioClip::FromOggDeferred(*bytes, "tone");
  ASSERT_TRUE(clip);
  dev.Play(1, clip, true, 1.0f);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsWaiting(1));
  while (dev.IsWaiting(1)) {
    dev.Poll();
    SDL_Delay(1);
  }
  EXPECT_TRUE(dev.IsPlaying(1)) << "the decoded clip sounds";
  EXPECT_TRUE(clip->decodePending()) << "decoded into the device's copy only";
  EXPECT_EQ(clip->samples(), 8820);
  dev.Stop(1);
}

TEST(SdlAudio, NoDeviceMeansSilenceNotFailure) {
  const char* old = getenv("SDL_AUDIODRIVER");
  std::string keep = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    eng::SdlAudioDevice dev;
    EXPECT_FALSE(dev.open());
    dev.Play(1, Tone(1), true, 1.0f);
    dev.SetVolume(1, 0.5f);
    EXPECT_FALSE(dev.IsPlaying(1));
    dev.Stop(1);
  }
  if (old) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
