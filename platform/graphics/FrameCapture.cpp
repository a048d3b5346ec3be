// The active frame read-back and the headless blank frame.
#include "platform/graphics/FrameCapture.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace eng {
namespace {
// A block read at once, handed over when collected.
class ReadAtOnce : public PendingFrameRead {
 public:
  ReadAtOnce(int w, int h, std::vector<Color32> block) : w_(w), h_(h), block_(std::move(block)) {}
  bool Collect(Color32* dst, int stride) override {
    // Collecting empties block_, so a second call fails this size check; only a block of zero area
    // still passes.
    if (block_.size() != static_cast<size_t>(w_) * h_ || !dst || stride < w_) return false;
    for (int j = 0; j < h_; ++j)
      std::copy_n(block_.begin() + static_cast<long>(j) * w_, w_, dst + static_cast<long>(j) * stride);
    block_ = {};
    return true;
  }

 private:
  int w_, h_;
  std::vector<Color32> block_;
};

// Built on first use, so a capture exists even before any Set. Returned by reference so that Set
// can replace the pointer itself.
std::shared_ptr<FrameCapture>& Active() {
  static std::shared_ptr<FrameCapture> active = std::make_shared<HeadlessFrameCapture>();
  return active;
}
}  // namespace

bool FrameCapture::ReadInto(int x, int y, int w, int h, Color32* dst, int stride) {
  std::vector<Color32> block;
  // dst is written only after the whole block has been read, so a failed read leaves it untouched.
  if (!Read(x, y, w, h, block) || block.size() != static_cast<size_t>(w) * h) return false;
  for (int j = 0; j < h; ++j)
    std::copy_n(block.begin() + static_cast<long>(j) * w, w, dst + static_cast<long>(j) * stride);
  return true;
}

std::unique_ptr<PendingFrameRead> FrameCapture::BeginRead(int x, int y, int w, int h) {
  std::vector<Color32> block;
  // Reading here rather than in Collect is what ties the pixels to this frame.
  if (w < 0 || h < 0 || !Read(x, y, w, h, block) || block.size() != static_cast<size_t>(w) * h) return nullptr;
  return std::make_unique<ReadAtOnce>(w, h, std::move(block));
}

void FrameCapture::Set(std::shared_ptr<FrameCapture> capture) {
  // Null installs a fresh headless capture, so Get can dereference without a check. A reference
  // taken from Get earlier dangles once the last owner of the old capture lets go.
  Active() = capture ? std::move(capture) : std::make_shared<HeadlessFrameCapture>();
}

FrameCapture& FrameCapture::Get() { return *Active(); }

bool HeadlessFrameCapture::Read(int x, int y, int w, int h, std::vector<Color32>& out) {
  if (w < 0 || h < 0) return false;
  // Pixels the loops skip keep this colour: with a stored frame 4 wide, x = 2 and w = 4 copy
  // columns 2 and 3, then leave two of background.
  out.assign(static_cast<size_t>(w) * h, kBackground);
  if (pixels_.empty()) return true;
  for (int j = 0; j < h; ++j) {
    int sy = y + j;
    if (sy < 0 || sy >= height_) continue;
    for (int i = 0; i < w; ++i) {
      int sx = x + i;
      if (sx < 0 || sx >= width_) continue;
      out[static_cast<size_t>(j) * w + i] = pixels_[static_cast<size_t>(sy) * width_ + sx];
    }
  }
  return true;
}

void HeadlessFrameCapture::SetFrame(int width, int height, std::vector<Color32> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    // An empty vector is the quiet way back to the blank frame; only real pixels of the wrong
    // count are logged.
    if (!pixels.empty()) Log::Error("HeadlessFrameCapture: the frame does not match its size");
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  for (auto& p : pixels_) p.a = 255;
}

}  // namespace eng
