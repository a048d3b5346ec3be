// Screen read-back for Texture2D::ReadPixels in the window: the back buffer of the frame being
// drawn (read at the end of the frame, before it is shown), rows from the bottom, alpha 255.
#pragma once
#include "platform/graphics/FrameCapture.h"

namespace eng {

class GlRenderer;

class GlFrameCapture : public FrameCapture {
 public:
  explicit GlFrameCapture(GlRenderer& renderer) : renderer_(renderer) {}
  bool Read(int x, int y, int w, int h, std::vector<Color32>& out) override;

 private:
  GlRenderer& renderer_;
};

}  // namespace eng
