// PNG encoding and decoding (8 bits a channel, RGBA or RGB). Pixel rows in textures count from
// the bottom, PNG rows from the top; these functions turn them over.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

class Texture2D;

struct DecodedImage {
  int width = 0, height = 0;
  bool hasAlpha = false;          // the file carried transparency (alpha channel or tRNS)
  std::vector<Color32> pixels;    // rows from the bottom
};

struct Png {
  // zlib level used when none is given, with the "up" row filter: a 1024 x 1024 texture encodes
  // in about 12 ms and decodes in about 6 (levels 1 and 3 cost the same; 6 costs twice as much).
  static constexpr int kDefaultLevel = 3;
  // Images larger than this on a side, or in all, are refused before any pixel memory is taken.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

  // width * height colours, rows from the bottom. alpha false writes an RGB file.
  static std::vector<uint8_t> Encode(const Color32* pixels, int width, int height, bool alpha, int level = -1);
  // Nothing (and a logged error naming what went wrong) for empty, corrupt, truncated or
  // oversized input. Palette, grey and 16-bit images are converted to 8-bit RGBA.
  static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size);
  static std::optional<DecodedImage> Decode(const std::vector<uint8_t>& bytes) { return Decode(bytes.data(), bytes.size()); }
  // The same, with what went wrong put in error instead of the log: safe on a helper thread.
  static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size, std::string& error);
  // A new texture (RGBA32, or RGB24 when the file has no transparency), named name; null on failure.
  static std::shared_ptr<Texture2D> DecodeTexture(const std::vector<uint8_t>& bytes, const std::string& name = "");
};

}  // namespace eng
