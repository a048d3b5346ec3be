// A damaged Ogg stream for the sound tests: the test tone whose last page claims more frames
// than the stream holds, so it loads (measured at that length) and its decode ends early.
#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Files.h"

namespace eggtest {

// An Ogg page's checksum: polynomial 0x04c11db7, no reflection, over the page with its own
// checksum field zeroed.
inline uint32_t OggCrc(const uint8_t* p, size_t n) {
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= uint32_t(p[i]) << 24;
    for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// tone-stereo.ogg (8820 frames at 44100 Hz) with its last page's length set to `frames`.
inline std::optional<std::vector<uint8_t>> OggPromising(uint64_t frames) {
  auto bytes = eng::Files::ReadBytes(std::string(EGG_AUDIO_TEST_FILES) + "/tone-stereo.ogg");
  if (!bytes) return std::nullopt;
  std::vector<uint8_t>& b = *bytes;
  size_t last = 0;
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (std::memcmp(&b[i], "OggS", 4) == 0) last = i;
  if (last == 0 || b.size() < last + 27) return std::nullopt;
  for (int i = 0; i < 8; ++i) b[last + 6 + i] = uint8_t(frames >> (8 * i));
  std::memset(&b[last + 22], 0, 4);
  const uint32_t crc = OggCrc(&b[last], b.size() - last);
  for (int i = 0; i < 4; ++i) b[last + 22 + i] = uint8_t(crc >> (8 * i));
  return bytes;
}

}  // namespace eggtest
