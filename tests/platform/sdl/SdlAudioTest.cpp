// Sound through SDL2_mixer: sources play, loop and stop; without a device everything is silent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "platform/sdl/SdlAudio.h"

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
