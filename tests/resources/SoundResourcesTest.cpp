// The sounds the sound manager's sources play: 16-bit PCM WAV that the engine's loader reads;
// effects start and end in silence (no click at either end), tunes loop without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ResourceFiles.h"
#include "platform/storage/Files.h"

namespace restest {
namespace {

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

std::optional<Wav> ReadWav(const std::string& resourcePath) {
  auto file = Find(resourcePath, ".wav");
  if (!file) return std::nullopt;
  auto bytes = eng::Files::ReadBytes(*file);
  if (!bytes || bytes->size() < 44 || std::memcmp(bytes->data(), "RIFF", 4) || std::memcmp(bytes->data() + 8, "WAVE", 4))
    return std::nullopt;
  auto u16 = [&](size_t at) { return int((*bytes)[at] | (*bytes)[at + 1] << 8); };
  auto u32 = [&](size_t at) { return size_t(u16(at)) | size_t(u16(at + 2)) << 16; };
  Wav w;
  for (size_t at = 12; at + 8 <= bytes->size();) {
    std::string id(reinterpret_cast<const char*>(bytes->data() + at), 4);
    size_t size = u32(at + 4);
    if (at + 8 + size > bytes->size()) return std::nullopt;
    if (id == "fmt ") {
      if (u16(at + 8) != 1) return std::nullopt;  // PCM only
      w.channels = u16(at + 10);
      w.rate = int(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(u16(at + 8 + i)));
    }
    at += 8 + size + (size & 1);
  }
  return w;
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
    auto w = ReadWav(c.path);
    ASSERT_TRUE(w) << "missing or not PCM WAV";
    EXPECT_EQ(w->channels, 1);
    EXPECT_EQ(w->bits, 16);
    ASSERT_GT(w->rate, 0);
    double seconds = double(w->samples.size()) / w->rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0;
    for (int16_t s : w->samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
    EXPECT_LT(peak, 32767 * 6 / 10) << "too loud: no headroom";
    if (c.loops) {
      double step = 0;
      for (size_t i = 1; i < w->samples.size(); ++i) step += std::abs(w->samples[i] - w->samples[i - 1]);
      step /= double(w->samples.size() - 1);
      EXPECT_LE(std::abs(w->samples.back() - w->samples.front()), 3 * step) << "the loop jumps at its seam";
    } else {
      EXPECT_LT(std::abs(int(w->samples.front())), 200) << "starts with a click";
      EXPECT_LT(std::abs(int(w->samples.back())), 200) << "ends with a click";
    }
  }
}

}  // namespace
}  // namespace restest
