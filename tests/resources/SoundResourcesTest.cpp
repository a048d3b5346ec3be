// The sounds the sound manager's sources play, read by the engine's loader from whichever file
// the build shipped (WAV on the desktop, Ogg Vorbis in the web page): effects start and end in
// silence (no click at either end), tunes loop without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ResourceFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/storage/Files.h"

namespace restest {
namespace {

// The sound as the app plays it: the engine's own loader, whichever file the build shipped (WAV
// on the desktop, Ogg Vorbis in the web page).
std::shared_ptr<eng::AudioClip> ReadSound(const std::string& resourcePath) {
  auto file = Find(resourcePath, ".ogg");
  if (!file) file = Find(resourcePath, ".wav");
  if (!file) return nullptr;
  auto bytes = eng::Files::ReadBytes(*file);
  return bytes ? eng::AudioClip::FromFile(*bytes, resourcePath) : nullptr;
}

TEST(SoundResources, EverySoundIsReadableWithPleasantLevels) {
  struct Case {
    const char* path;
    double minSeconds, maxSeconds;
    bool loops;
  };
  const Case cases[] = {
      {"Audio/Click", 0.02, 0.2, false},      {"Audio/ClickNext", 0.1, 1.0, false},
      {"Audio/Money", 0.2, 1.5, false},       {"Audio/MusicMenu", 8, 40, true},
      {"Audio/MusicDecorate", 8, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto w = ReadSound(c.path);
    ASSERT_TRUE(w) << "missing or unreadable";
    EXPECT_EQ(w->channels, 1);
    ASSERT_GT(w->frequency, 0);
    const std::vector<int16_t>& samples = w->data;
    double seconds = double(samples.size()) / w->frequency;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
    EXPECT_LT(peak, 32767 * 6 / 10) << "too loud: no headroom";
    if (c.loops) {
      double step = 0;
      for (size_t i = 1; i < samples.size(); ++i) step += std::abs(samples[i] - samples[i - 1]);
      step /= double(samples.size() - 1);
      EXPECT_LE(std::abs(samples.back() - samples.front()), 3 * step) << "the loop jumps at its seam";
    } else {
      EXPECT_LT(std::abs(int(samples.front())), 200) << "starts with a click";
      EXPECT_LT(std::abs(int(samples.back())), 200) << "ends with a click";
    }
  }
}

}  // namespace
}  // namespace restest
