// Ogg Vorbis clips: decoded whole (at once or deferred) to the samples the encoder was given, bad
// bytes refused with a logged error, and an .ogg resource chosen over a .wav of the same name. The files are sox's
// "synth 0.3 sine 440 vol 0.5" at 22050 Hz mono and "synth 0.2 sine 440 sine 660 vol 0.5" at
// 44100 Hz stereo, encoded with -C 6 (the quality the page's sounds use).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
std::vector<uint8_t> TestFile(const std::string& name) {
  auto bytes = Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/" + name);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

// The root-mean-square difference between one channel of the clip and a sine of the given
// frequency and amplitude, relative to the sine's own level (0 is a perfect copy).
double RelativeError(const AudioClip& clip, int channel, double hz, double amplitude) {
  double diff = 0, level = 0;
  for (int i = 0; i < clip.samples(); ++i) {
    const double want = amplitude * 32767 * std::sin(2 * M_PI * hz * i / clip.frequency);
    const double got = clip.data[size_t(i) * clip.channels + channel];
    diff += (got - want) * (got - want);
    level += want * want;
  }
  return std::sqrt(diff / level);
}
}  // namespace

TEST(OggClip, DecodesToTheEncodedSamples) {
  struct Case {
    const char* file;
    int channels, rate, frames;
    double hz[2];
  } cases[] = {
      {"tone.ogg", 1, 22050, 6615, {440, 0}},
      {"tone-stereo.ogg", 2, 44100, 8820, {440, 660}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto clip = AudioClip::FromFile(TestFile(c.file), "Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Tone");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frequency, c.rate);
    EXPECT_EQ(clip->samples(), c.frames) << "the stream's exact length, no padding";
    for (int ch = 0; ch < c.channels; ++ch) EXPECT_LT(RelativeError(*clip, ch, c.hz[ch], 0.5), 0.05) << "channel " << ch;
  }
}

TEST(OggClip, BadBytesAreRefusedWithALoggedError) {
  const std::vector<uint8_t> good = TestFile("tone.ogg");
  ASSERT_GT(good.size(), 200u);
  std::vector<uint8_t> noiseAfterTag = {'O', 'g', 'g', 'S'};
  for (int i = 0; i < 300; ++i) noiseAfterTag.push_back(uint8_t(i * 97 + 13));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"only the tag", {'O', 'g', 'g', 'S'}},
      {"noise after the tag", noiseAfterTag},
      {"the first page only", std::vector<uint8_t>(good.begin(), good.begin() + 58)},
  };
  for (auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromOgg(c.bytes, "Bad"), nullptr) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip Bad")) << c.what;
  }
}

TEST(OggClip, ADeferredDecodeKnowsItsLengthAndDecodesTheSameSamples) {
  const std::vector<uint8_t> bytes = TestFile("tone-stereo.ogg");
  auto whole = AudioClip::FromOgg(bytes, "Tone");
  auto later = AudioClip::FromOggDeferred(bytes, "Tone");
  ASSERT_TRUE(whole && later);
  EXPECT_TRUE(later->decodePending());
  EXPECT_TRUE(later->data.empty()) << "nothing decoded yet";
  EXPECT_EQ(later->samples(), 8820);
  EXPECT_NEAR(later->length(), 0.2f, 1e-4);
  EXPECT_EQ(later->channels, 2);
  EXPECT_EQ(later->frequency, 44100);
  EXPECT_EQ(later->DecodedCopy(), whole->data);
  EXPECT_TRUE(later->decodePending()) << "a copy leaves the clip as it was";
  EXPECT_TRUE(later->Decode());
  EXPECT_FALSE(later->decodePending());
  EXPECT_EQ(later->data, whole->data);
  EXPECT_EQ(later->samples(), 8820);
  EXPECT_TRUE(later->Decode()) << "a second decode is a no-op";
  EXPECT_EQ(later->data, whole->data);

  // Bytes that are no stream are refused at once, not at the decode.
  LogCapture log;
  EXPECT_EQ(AudioClip::FromOggDeferred({'O', 'g', 'g', 'S'}, "Bad"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip Bad"));
}

TEST(OggClip, AnOggResourceIsTakenBeforeAWavOfTheSameName) {
  const std::string root = eggtest::MakeTempDir("eggogg-");
  auto oldRoots = Resources::Roots();
  Resources::SetRoots({root});
  Resources::ClearCache();
  Files::CreateDirectories(root + "/Audio");
  const std::vector<uint8_t> ogg = TestFile("tone.ogg");
  Files::WriteBytes(root + "/Audio/Tone.ogg", ogg.data(), ogg.size());
  AudioClip wavClip;
  wavClip.frequency = 8000;
  wavClip.data.assign(800, 0);
  const std::vector<uint8_t> wav = wavClip.ToWav();
  Files::WriteBytes(root + "/Audio/Tone.wav", wav.data(), wav.size());

  auto clip = Resources::Load<AudioClip>("Audio/Tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Tone");
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_TRUE(clip->decodePending()) << "a loaded Ogg resource decodes when first played";
  EXPECT_EQ(clip->samples(), 6615);
  EXPECT_TRUE(clip->Decode());
  EXPECT_EQ(clip->samples(), 6615);

  Resources::ClearCache();
  Resources::SetRoots(oldRoots);
  std::filesystem::remove_all(root);
}
