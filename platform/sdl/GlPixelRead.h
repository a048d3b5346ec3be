// A late read-back of a block of the back buffer: glReadPixels into a pixel buffer on the frame
// whose picture is wanted (the GPU copies while the frame goes on), a fence behind it, and the
// rows handed over a frame or two later, when the copy is long done. RGBA, rows from the bottom.
#pragma once
#include <memory>

#include "platform/graphics/FrameCapture.h"

namespace eng {

class GlPixelRead : public PendingFrameRead {
 public:
  // Starts reading (x, y, w, h) of the framebuffer bound for reading; nothing when the block is
  // empty or the driver refuses the buffer.
  static std::unique_ptr<GlPixelRead> Begin(int x, int y, int w, int h);
  ~GlPixelRead() override;
  // The one copy: from the pixel buffer into dst's rows, alpha 255. False once the GL context it
  // was made in is gone, or when read already.
  bool Collect(Color32* dst, int stride) override;

 private:
  GlPixelRead() = default;
  unsigned buffer_ = 0;
  void* fence_ = nullptr;
  int w_ = 0, h_ = 0;
  int serial_ = 0;  // the GL context the buffer belongs to
};

}  // namespace eng
