// Texture2D pixel access and change tracking.
#include "platform/graphics/Texture2D.h"

#include <algorithm>

#include "platform/graphics/FrameCapture.h"
#include "platform/graphics/PixelPool.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace eng {

// Keeps a picture's pixels in main memory and tracks which rows an upload has to cover. The
// setters change pixels_ and widen one dirty range through MarkRowsChanged; Apply then settles the
// range and raises version_, and ClearDirty empties it again. Code that sets the size also sets
// pixels_ to width_ * height_ colours, because the index arithmetic depends on it. Screen reads
// share one clipping step and one finishing step, whether they run in one call or as a begin and
// an end.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), mipChain_(mipChain),
      pixels_(static_cast<size_t>(width_) * height_,
              format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0}) {
  ClearDirty();
}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::vector<Color32>&& pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format), mipChain_(false) {
  // The vector is taken over only when its count matches, so a 4x2 texture needs exactly 8
  // colours. Any other count would break the y * width_ + x indexing, hence the blank picture
  // instead.
  if (pixels.size() == static_cast<size_t>(width_) * height_) {
    pixels_ = std::move(pixels);
    if (format_ == TextureFormat::RGB24)
      for (auto& p : pixels_) p.a = 255;
  } else {
    Log::Error("Texture2D: " + std::to_string(pixels.size()) + " colours for a " + std::to_string(width_) + "x" +
               std::to_string(height_) + " texture");
    pixels_.assign(static_cast<size_t>(width_) * height_,
                   format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0});
  }
  ClearDirty();
}

Texture2D::Texture2D(const Texture2D& o)
    : Object(o), wrapMode(o.wrapMode), width_(o.width_), height_(o.height_), format_(o.format_),
      mipChain_(o.mipChain_), pixels_(o.pixels_), version_(o.version_) {
  // rowsKnown_ starts out false in the copy, so an Apply with no marked rows covers the whole
  // picture.
  ClearDirty();
}

Texture2D::~Texture2D() {
  if (recyclePixels) PixelPool::Give(std::move(pixels_));
}

Texture2D& Texture2D::operator=(const Texture2D& o) {
  // Without this check, assigning a texture to itself would raise its version and drop its
  // gpuHandle for nothing.
  if (this == &o) return *this;
  Object::operator=(o);
  wrapMode = o.wrapMode;
  width_ = o.width_;
  height_ = o.height_;
  format_ = o.format_;
  mipChain_ = o.mipChain_;
  pixels_ = o.pixels_;
  version_ = o.version_ + 1;  // whatever was uploaded for this texture is stale now
  rowsKnown_ = false;
  // Must follow the new height_, because ClearDirty uses it as the empty range's first row.
  ClearDirty();
  gpuHandle.reset();
  return *this;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("SetPixels32: the array has " + std::to_string(pixels.size()) + " colours, the texture " +
               std::to_string(pixels_.size()));
    return;
  }
  pixels_ = pixels;
  if (format_ == TextureFormat::RGB24) for (auto& p : pixels_) p.a = 255;
  MarkRowsChanged(0, height_ - 1);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    Log::Error("Texture rectangle is out of bounds (" + std::to_string(x) + "," + std::to_string(y) + " " +
               std::to_string(w) + "x" + std::to_string(h) + ")");
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(w) * h);
  // On a texture 10 wide, a block at x=2, y=3 starts at index 3 * 10 + 2 = 32, and its second row
  // at 42.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.emplace_back(pixels_[static_cast<size_t>(y + j) * width_ + x + i]);
  return out;
}

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
  // A longer array than w * h is accepted and its tail ignored, unlike SetPixels32, which wants
  // the exact count.
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_ ||
      colors.size() < static_cast<size_t>(w) * h) {
    Log::Error("SetPixels: the block does not fit the texture or the array is too small");
    return;
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Color32 c(colors[static_cast<size_t>(j) * w + i]);
      if (format_ == TextureFormat::RGB24) c.a = 255;
      pixels_[static_cast<size_t>(y + j) * width_ + x + i] = c;
    }
  MarkRowsChanged(y, y + h - 1);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Outside coordinates give a default colour without a log line, whereas GetPixels logs them.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
  MarkRowsChanged(y, y);
}

bool Texture2D::ClipScreenBlock(Rect source, int destX, int destY, ScreenBlock& block) const {
  // The casts cut off fractions, so a source x of 10.9 reads from column 10.
  int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // Clip to the screen, then to this texture, keeping source and destination aligned.
  int x0 = std::max({x, 0, x - destX}), y0 = std::max({y, 0, y - destY});
  // With x=0, w=100, destX=30 on a texture 100 wide and a wider screen, x1 is min(100, screen, 70)
  // = 70, so 70 columns are kept. With destX=-10, x0 becomes 10 and the block lands at column 0.
  int x1 = std::min({x + w, Screen::width(), x + (width_ - destX)});
  int y1 = std::min({y + h, Screen::height(), y + (height_ - destY)});
  if (x0 != x || y0 != y || x1 != x + w || y1 != y + h)
    Log::Error("ReadPixels: reading pixels out of bounds (" + std::to_string(x) + "," + std::to_string(y) + " " +
               std::to_string(w) + "x" + std::to_string(h) + ")");
  if (x1 <= x0 || y1 <= y0) return false;
  block = {x0, y0, x1 - x0, y1 - y0, destX + (x0 - x), destY + (y0 - y)};
  return true;
}

void Texture2D::FinishScreenRows(const ScreenBlock& b) {
  Color32* dst = pixels_.data() + static_cast<size_t>(b.destY) * width_ + b.destX;
  // The frame's pixels were written straight into the rows, so opaque alpha is restored here, for
  // the copied block only.
  if (format_ == TextureFormat::RGB24)
    for (int j = 0; j < b.h; ++j)
      for (int i = 0; i < b.w; ++i) dst[static_cast<size_t>(j) * width_ + i].a = 255;
  MarkRowsChanged(b.destY, b.destY + b.h - 1);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  ScreenBlock b;
  if (!ClipScreenBlock(source, destX, destY, b)) return;
  // Straight into this texture's rows: one copy of the frame, no blocks in between.
  Color32* dst = pixels_.data() + static_cast<size_t>(b.destY) * width_ + b.destX;
  if (!FrameCapture::Get().ReadInto(b.x, b.y, b.w, b.h, dst, width_)) {
    Log::Error("ReadPixels: the frame could not be read");
    return;
  }
  FinishScreenRows(b);
}

Texture2D::ScreenRead Texture2D::BeginReadPixels(Rect source, int destX, int destY) {
  ScreenRead pending;
  ScreenBlock b;
  // A result whose read is null means nothing was started; EndReadPixels returns quietly on it, so
  // callers may pass it on unchecked.
  if (!ClipScreenBlock(source, destX, destY, b)) return pending;
  pending.read = FrameCapture::Get().BeginRead(b.x, b.y, b.w, b.h);
  if (!pending.read) {
    Log::Error("ReadPixels: the frame could not be read");
    return pending;
  }
  pending.destX = b.destX;
  pending.destY = b.destY;
  pending.width = b.w;
  pending.height = b.h;
  return pending;
}

void Texture2D::EndReadPixels(ScreenRead& pending) {
  // Moving the read out first makes a second call find null, and frees the read on every way out
  // of this method.
  std::unique_ptr<PendingFrameRead> read = std::move(pending.read);
  if (!read) return;
  // The screen position was used up when the read began; from here on only the size and the
  // destination matter, so x and y are 0.
  const ScreenBlock b{0, 0, pending.width, pending.height, pending.destX, pending.destY};
  // The block fitted when the read began, but Reinitialize, Destroy or an assignment may have
  // shrunk the texture since, and Collect would then write past the pixels. A texture that has
  // grown still passes.
  if (b.destX < 0 || b.destY < 0 || b.destX + b.w > width_ || b.destY + b.h > height_) {
    Log::Error("ReadPixels: the texture changed its size while its pixels were read");
    return;
  }
  if (!read->Collect(pixels_.data() + static_cast<size_t>(b.destY) * width_ + b.destX, width_)) {
    Log::Error("ReadPixels: the frame could not be read");
    return;
  }
  FinishScreenRows(b);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  format_ = format;
  mipChain_ = mipChain;
  pixels_.assign(static_cast<size_t>(width_) * height_,
                 format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0});
  // Drops earlier row marks, which belong to the old picture, so the next Apply covers every row
  // unless new ones are marked.
  rowsKnown_ = false;
  ClearDirty();
}

void Texture2D::MarkRowsChanged(int firstRow, int lastRow) {
  rowsKnown_ = true;
  // There is one range, not a list: marking rows 2..3 and then 10..12 gives 2..12, untouched rows
  // included. The empty state (height_, -1) lets the first call set both ends.
  dirtyFirst_ = std::min(dirtyFirst_, std::max(0, firstRow));
  dirtyLast_ = std::max(dirtyLast_, std::min(height_ - 1, lastRow));
}

void Texture2D::Apply() {
  // Without a record of which rows changed, upload them all.
  if (!rowsKnown_ || dirtyFirst_ > dirtyLast_) { dirtyFirst_ = 0; dirtyLast_ = height_ - 1; }
  // The range itself stays until ClearDirty, so changes applied twice before an upload add up:
  // 2..3 and then 8..9 give 2..9. Clearing the flag makes a later Apply without marks, as after
  // writes through data(), cover every row.
  rowsKnown_ = false;
  ++version_;
}

void Texture2D::Destroy() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  gpuHandle.reset();
  // With both sizes at 0 the bounds checks in the pixel accessors turn away every coordinate, now
  // that there are no pixels behind them.
  width_ = height_ = 0;
  MarkDestroyed();
}

}  // namespace eng
