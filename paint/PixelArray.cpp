// PixelArray: pixel access with its range reports, fills, band copies, offsets and the census.
#include "paint/PixelArray.h"

#include <algorithm>
#include <string>

#include "paint/Rounding.h"
#include "platform/log/Log.h"

using eng::Color32;

namespace {

std::string RangeText(const char* op, int n, int x, int y) {
  return std::string(op) + ": index out of range: n = " + std::to_string(n) + " : " + std::to_string(x) + ", " +
         std::to_string(y);
}

// Band operations refuse an index that is not below the factor; a factor that is not positive
// would divide by zero, so it is refused too.
bool BandArgsOk(int index, int factor) {
  if (index >= factor) {
    eng::Log::Error("Index " + std::to_string(index) + " veci od faktora " + std::to_string(factor));
    return false;
  }
  if (factor <= 0) {
    eng::Log::Error("Index " + std::to_string(index) + ": factor must be positive, not " + std::to_string(factor));
    return false;
  }
  return true;
}

}  // namespace

// The old range is dropped before the new array is marked: marking only widens the range, so
// bounds left by a larger array would otherwise survive.
void PixelArray::SetArray(int rowWidth, PixelVectorPtr array) {
  n = rowWidth;
  texPixels = std::move(array);
  ClearChanged();
  MarkAllChanged();
}

Color32 PixelArray::GetColor(int x, int y) const {
  // Widened to 64 bits before multiplying, so large coordinates cannot overflow. Only the flat
  // index is checked: with n = 4, (4, 0) is index 4, the pixel (0, 1).
  int64_t i = int64_t(x) + int64_t(y) * n;
  if (i < 0 || i >= static_cast<int64_t>(size())) {
    eng::Log::Warning(RangeText("GetColor", n, x, y));
    return Color32{0, 0, 0, 255};
  }
  return (*texPixels)[static_cast<size_t>(i)];
}

// A write outside the array is logged and dropped, and leaves the changed range alone.
void PixelArray::SetColor(int x, int y, Color32 col) {
  int64_t i = int64_t(x) + int64_t(y) * n;
  if (i < 0 || i >= static_cast<int64_t>(size())) {
    eng::Log::Error(RangeText("SetColor", n, x, y));
    return;
  }
  (*texPixels)[static_cast<size_t>(i)] = col;
  // The changes are kept as one half-open span, not a list: writing indices 5 and 90 gives [5,
  // 91), and an upload copies the untouched pixels between them too.
  changedBegin_ = std::min(changedBegin_, i);
  changedEnd_ = std::max(changedEnd_, i + 1);
}

// Clamps to the array first, so a span wholly outside it cannot move the bounds.
void PixelArray::MarkChanged(int64_t begin, int64_t end) {
  begin = std::max<int64_t>(begin, 0);
  end = std::min<int64_t>(end, static_cast<int64_t>(size()));
  if (begin >= end) return;
  changedBegin_ = std::min(changedBegin_, begin);
  changedEnd_ = std::max(changedEnd_, end);
}

// Treats the array as square: n serves as both the width and the number of rows.
void PixelArray::SetAllColors(Color32 col) { SetAllColorsSegment(0, n, 0, n, col); }

void PixelArray::SetAllColorsSegment(int xStart, int xEnd, int yStart, int yEnd, Color32 col) {
  if (xStart >= xEnd || yStart >= yEnd) return;
  int64_t first = int64_t(xStart) + int64_t(yStart) * n;
  int64_t last = int64_t(xEnd - 1) + int64_t(yEnd - 1) * n;
  // With n not negative, first and last are the lowest and highest indices of the rectangle, so
  // testing these two covers all of it. Otherwise the slow path writes what fits and logs each
  // pixel that does not.
  if (first >= 0 && last < static_cast<int64_t>(size()) && n >= 0) {
    // Every pixel is inside the array: fill row spans directly.
    Color32* p = data();
    for (int y = yStart; y < yEnd; ++y) {
      int64_t row = int64_t(y) * n;
      std::fill(p + row + xStart, p + row + xEnd, col);
    }
    MarkChanged(first, last + 1);
    return;
  }
  for (int x = xStart; x < xEnd; ++x)
    for (int y = yStart; y < yEnd; ++y) SetColor(x, y, col);
}

// Reads and writes the same coordinates in both arrays and replaces pixels outright, clear ones
// included. Where arrStencil has no such pixel, GetColor's opaque black is written.
void PixelArray::SetAllColorsArraySegment(int xStart, int xEnd, int yStart, int yEnd, const PixelArray& arrStencil) {
  for (int x = xStart; x < xEnd; ++x)
    for (int y = yStart; y < yEnd; ++y) SetColor(x, y, arrStencil.GetColor(x, y));
}

void PixelArray::SetAllColorsSegmentHorizontal(int index, int factor, Color32 col) {
  if (!BandArgsOk(index, factor)) return;
  // n = 1024 and factor 8 give bands of 128 rows, so index 2 covers rows 256 to 383. When n does
  // not divide evenly, the leftover top rows belong to no band.
  int h = n / factor;
  SetAllColorsSegment(0, n, h * index, h * (index + 1), col);
}

void PixelArray::SetAllColorsSegmentVertical(int index, int factor, Color32 col) {
  if (!BandArgsOk(index, factor)) return;
  // Each index paints two strips half a texture apart. With n = 1024 and factor 8, w is 64 and
  // index 1 covers columns 64 to 127 and 576 to 639.
  int w = n / (2 * factor);
  SetAllColorsSegment(w * index, w * (index + 1), 0, n, col);
  SetAllColorsSegment(w * (index + factor), w * (index + factor + 1), 0, n, col);
}

// On false, start and end are left unset, so callers must not use them.
bool PixelArray::OffsetBand(float offset, int factor, int& start, int& end) const {
  if (offset < 0 || offset > 1) return false;
  if (factor <= 0) {
    eng::Log::Error("Band at offset: factor must be positive, not " + std::to_string(factor));
    return false;
  }
  // The offset is measured down from the top while rows count up. With n = 1024 and factor 8,
  // offset 0.25 gives rows 768 to 895. The band is cut at the top edge, not wrapped, so offset 0
  // gives an empty one.
  start = RoundHalfEven((1.0f - offset) * static_cast<float>(n));
  end = std::min(n, start + n / factor);
  return true;
}

void PixelArray::SetAllColorsSegmentHorizontalOffse(float offset, int factor, Color32 col) {
  int start, end;
  if (OffsetBand(offset, factor, start, end)) SetAllColorsSegment(0, n, start, end, col);
}

void PixelArray::SetAllStickerHorizontalOffse(float offset, int factor, const PixelArray& arrStencil) {
  int start, end;
  if (OffsetBand(offset, factor, start, end)) SetAllColorsArraySegment(0, n, start, end, arrStencil);
}

MyPoint PixelArray::GetMyPointOffSet(eng::Vector2 offset, eng::Vector2 pointCoord) const {
  if (n == 0) return MyPoint(0, 0);
  float fn = static_cast<float>(n);
  // The % operator keeps the sign, so a result may be negative: n = 1024, offset.x 0.25 and point
  // 64 give 64 - 256 = -192, which stands for column 832.
  int x = (RoundHalfEven(pointCoord.x) + RoundHalfEven((0.0f - offset.x) * fn)) % n;
  int y = (RoundHalfEven(pointCoord.y) + RoundHalfEven((1.0f - offset.y) * fn)) % n;
  return MyPoint(x, y);
}

// Returns a whole percentage from 0 to 100; one matching pixel in three gives 33. The log text
// says red whatever colour is asked for.
int PixelArray::TextureColorPercent(Color32 color) const {
  size_t total = size();
  size_t count = 0;
  if (total > 0)
    count = static_cast<size_t>(std::count(texPixels->begin(), texPixels->end(), color));
  eng::Log::Info("total - " + std::to_string(total) + " - red -" + std::to_string(count));
  if (total == 0) return 0;  // no pixels: no share of any colour
  return RoundHalfEven(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}
