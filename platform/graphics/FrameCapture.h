// Read-back of the frame being drawn, for Texture2D::ReadPixels. Rows are counted from the
// bottom of the screen; out holds w * h colours, row by row from the bottom, alpha 255.
#pragma once
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

// A read of a block of the frame begun at the end of one frame and collected on a later one, so
// the frame that asks for it does not wait for the renderer to finish and hand the pixels over.
class PendingFrameRead {
 public:
  virtual ~PendingFrameRead() = default;
  // The block's rows into dst (row j at dst + j * stride colours), alpha 255; waits for the
  // renderer if it is still behind. Once only; false when nothing could be read.
  virtual bool Collect(Color32* dst, int stride) = 0;
};

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Reads the block (x, y, w, h) of the current frame; the block lies inside the screen.
  // False when nothing could be read (out is then left as it was).
  virtual bool Read(int x, int y, int w, int h, std::vector<Color32>& out) = 0;
  // The same block straight into rows of a picture: row j goes to dst + j * stride (colours).
  // A read-back that can write there itself saves the copy (the window's does).
  virtual bool ReadInto(int x, int y, int w, int h, Color32* dst, int stride);
  // Begins reading the block (x, y, w, h) of the current frame, which lies inside the screen; the
  // pixels are those of this frame whenever they are collected. Nothing when nothing can be read.
  // Without a late path of its own a read-back reads at once and keeps the block until collected.
  virtual std::unique_ptr<PendingFrameRead> BeginRead(int x, int y, int w, int h);

  // The active read-back; with none set, a headless one that gives the blank frame.
  static void Set(std::shared_ptr<FrameCapture> capture);
  static FrameCapture& Get();
};

// The no-window frame: the cameras' default clear colour everywhere, unless a test or a software renderer has
// put a picture in it with SetFrame.
class HeadlessFrameCapture : public FrameCapture {
 public:
  static constexpr Color32 kBackground{48, 77, 121, 255};

  bool Read(int x, int y, int w, int h, std::vector<Color32>& out) override;
  // A frame of width * height colours, rows from the bottom; an empty one returns to the blank.
  void SetFrame(int width, int height, std::vector<Color32> pixels);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace eng
