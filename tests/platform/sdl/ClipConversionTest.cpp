// Clips converted to the device's format a slice at a time give the very samples of one whole
// conversion, however the slices fall, and SDL's own to within its rounding; a stream that
// breaks off gives nothing, and says why.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/sdl/ClipConversion.h"
#include "platform/storage/Files.h"
#include "tests/platform/sdl/OggFixture.h"

namespace {
using eng::AudioClip;
using eng::ClipConversion;

// The whole clip through SDL's converter in one call, to 16 bits (its vector code rounds, its
// scalar code truncates).
std::vector<int16_t> WholeConversion(const AudioClip& clip, int channels, int rate) {
  std::vector<int16_t> pcm = clip.DecodedCopy();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.frequency, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), rate) < 0 || pcm.empty())
    return {};
  if (!cvt.needed) return pcm;
  std::vector<int16_t> buf(pcm.size() * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buf.data(), pcm.data(), pcm.size() * sizeof(int16_t));
  cvt.buf = reinterpret_cast<Uint8*>(buf.data());
  cvt.len = static_cast<int>(pcm.size() * sizeof(int16_t));
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  buf.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  return buf;
}

// Where two sample runs first differ by more than `tolerance`, as text ("" when they do not).
std::string FirstDifference(const std::vector<int16_t>& got, const std::vector<int16_t>& want, int tolerance = 0) {
  if (got.size() != want.size()) return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
  for (size_t i = 0; i < got.size(); ++i)
    if (std::abs(got[i] - want[i]) > tolerance)
      return "sample " + std::to_string(i) + ": " + std::to_string(got[i]) + " and " + std::to_string(want[i]);
  return "";
}

std::shared_ptr<const AudioClip> OggFile(const std::string& file) {
  auto bytes = eng::Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/" + file);
  return bytes ? AudioClip::FromOggDeferred(*bytes, file) : nullptr;
}

TEST(ClipConversion, SlicesJoinIntoTheWholeConversion) {
  // The music as the app loads it (the desktop's WAV at 22050 Hz, mono) and an Ogg stream still
  // to decode (stereo, 44100 Hz), into the layouts and rates devices open with.
  const std::shared_ptr<const AudioClip> music = eng::Resources::Load<AudioClip>("Audio/MusicDecorate");
  const std::shared_ptr<const AudioClip> ogg = OggFile("tone-stereo.ogg");
  ASSERT_TRUE(music && ogg);
  ASSERT_EQ(music->frequency, 22050);
  ASSERT_TRUE(ogg->decodePending());
  struct Case {
    std::shared_ptr<const AudioClip> clip;
    int channels, rate;
    size_t block;  // 1: the shortest slice, where the rates' phases meet
  } cases[] = {
      {music, 2, 48000, 1},     {music, 2, 48000, 1000},  {music, 2, 44100, 4096}, {music, 1, 48000, 777},
      {music, 2, 22050, 1000},  {ogg, 2, 48000, 1},       {ogg, 2, 48000, 500},    {ogg, 1, 22050, 333},
      {ogg, 2, 44100, 100},     {ogg, 2, 96000, 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip->name + " to " + std::to_string(c.channels) + " channels at " + std::to_string(c.rate) +
                 " Hz in blocks of " + std::to_string(c.block));
    std::string error;
    // In one go, as the desktop's helper threads run it.
    auto once = ClipConversion::Start(c.clip, c.channels, c.rate, error);
    ASSERT_TRUE(once) << error;
    once->RunToEnd();
    EXPECT_EQ(once->steps(), 1);
    const std::vector<int16_t> whole = once->TakeSamples();
    EXPECT_EQ(FirstDifference(whole, WholeConversion(*c.clip, c.channels, c.rate), 1), "");
    auto sliced = ClipConversion::Start(c.clip, c.channels, c.rate, error, c.block);
    while (!sliced->Step(std::chrono::steady_clock::duration::zero())) {
    }
    EXPECT_GT(sliced->steps(), 2) << "a block a step";
    EXPECT_EQ(FirstDifference(sliced->TakeSamples(), whole), "");
  }
  EXPECT_TRUE(ogg->decodePending()) << "the clip itself stays as loaded";
}

TEST(ClipConversion, AStreamThatBreaksOffGivesNothingAndSaysWhy) {
  auto bytes = eggtest::OggPromising(44100);
  ASSERT_TRUE(bytes);
  std::shared_ptr<const AudioClip> clip = AudioClip::FromOggDeferred(*bytes, "cut");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->samples(), 44100);
  std::string error;
  auto conversion = ClipConversion::Start(clip, 2, 48000, error, 256);
  ASSERT_TRUE(conversion) << error;
  int steps = 0;
  while (!conversion->Step(std::chrono::steady_clock::duration::zero())) ASSERT_LT(++steps, 10000);
  EXPECT_TRUE(conversion->finished());
  EXPECT_TRUE(conversion->TakeSamples().empty());
  EXPECT_EQ(conversion->error(), "truncated stream");
}

}  // namespace
