// A flat pixel buffer mirroring a texture: Color32 pixels row by row from the bottom row, each row
// left to right, pixel (x, y) at x + y * n. The array is held by reference: SetArray adopts the
// caller's array, and two buffers may hold the same one. Whole-buffer operations assume n * n.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "paint/MyPoint.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

using PixelVector = std::vector<eng::Color32>;
using PixelVectorPtr = std::shared_ptr<PixelVector>;

class PixelArray {
 public:
  PixelArray() = default;

  void SetArray(int rowWidth, PixelVectorPtr array);
  const PixelVectorPtr& GetArray() const { return texPixels; }
  void ClearArray() { texPixels.reset(); }
  int rowWidth() const { return n; }

  // Out-of-range flat indexes are logged; GetColor then answers opaque black, SetColor writes
  // nothing. Only the flat index is tested, so a column past the row width lands in the next row.
  eng::Color32 GetColor(int x, int y) const;
  void SetColor(int x, int y, eng::Color32 col);

  void SetAllColors(eng::Color32 col);
  // Rectangles are half-open: start included, end excluded.
  void SetAllColorsSegment(int xStart, int xEnd, int yStart, int yEnd, eng::Color32 col);
  void SetAllColorsArraySegment(int xStart, int xEnd, int yStart, int yEnd, const PixelArray& arrStencil);
  // Band index of factor bands, each n / factor rows high, from the bottom.
  void SetAllColorsSegmentHorizontal(int index, int factor, eng::Color32 col);
  // Stripe index of 2 * factor stripes, and the stripe factor further (half a turn away).
  void SetAllColorsSegmentVertical(int index, int factor, eng::Color32 col);
  // The band a stencil at vertical texture offset 0..1 covers: rows rounded((1 - offset) * n)
  // upward, n / factor high, cut at the top edge.
  void SetAllColorsSegmentHorizontalOffse(float offset, int factor, eng::Color32 col);
  void SetAllStickerHorizontalOffse(float offset, int factor, const PixelArray& arrStencil);
  // A stencil-space position as a buffer position; x may come back negative (callers wrap it).
  MyPoint GetMyPointOffSet(eng::Vector2 offset, eng::Vector2 pointCoord) const;
  // Rounded percentage of pixels equal to color in all four channels.
  int TextureColorPercent(eng::Color32 color) const;

  // ---- hot paths ----
  size_t size() const { return texPixels ? texPixels->size() : 0; }
  eng::Color32* data() { return texPixels ? texPixels->data() : nullptr; }
  const eng::Color32* data() const { return texPixels ? texPixels->data() : nullptr; }

  // The flat index range [changedBegin, changedEnd) written through this buffer since the last
  // ClearChanged; SetArray counts as a change of everything. Uploads copy only this range.
  // Code that writes into GetArray() directly must call MarkChanged itself.
  void MarkChanged(int64_t begin, int64_t end);
  void MarkAllChanged() { MarkChanged(0, static_cast<int64_t>(size())); }
  int64_t changedBegin() const { return changedBegin_; }
  int64_t changedEnd() const { return changedEnd_; }
  void ClearChanged() { changedBegin_ = INT64_MAX; changedEnd_ = INT64_MIN; }

  PixelVectorPtr texPixels;
  int n = 0;

 private:
  // The band of rows a stencil at offset covers; false when the offset is outside 0..1.
  bool OffsetBand(float offset, int factor, int& start, int& end) const;
  int64_t changedBegin_ = INT64_MAX;
  int64_t changedEnd_ = INT64_MIN;
};
