// Screen read-back for Texture2D::ReadPixels in the window: the back buffer of the frame being
// drawn (read at the end of the frame, before it is shown), rows from the bottom, alpha 255.
#pragma once
#include <functional>

#include "platform/graphics/FrameCapture.h"

namespace eng {

class GlRenderer;

class GlFrameCapture : public FrameCapture {
 public:
  // ensureDrawn draws the frame first when the backend left it undrawn (it looked like the last).
  explicit GlFrameCapture(GlRenderer& renderer, std::function<void()> ensureDrawn = {})
      : renderer_(renderer), ensureDrawn_(std::move(ensureDrawn)) {}
  bool Read(int x, int y, int w, int h, std::vector<Color32>& out) override;
  bool ReadInto(int x, int y, int w, int h, Color32* dst, int stride) override;
  // Through a pixel buffer: the frame that asks does not wait for the renderer.
  std::unique_ptr<PendingFrameRead> BeginRead(int x, int y, int w, int h) override;

 private:
  GlRenderer& renderer_;
  std::function<void()> ensureDrawn_;
};

}  // namespace eng
