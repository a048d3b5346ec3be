// Back-buffer read-back.
#include "platform/sdl/GlFrameCapture.h"

#include "platform/sdl/GlPixelRead.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

// Reads a rectangle of the frame through the renderer, at once or as a pending read. Each entry
// point first runs ensureDrawn_, if set, then refuses negative sizes or a renderer without width.
// The immediate reads force alpha to 255.
bool GlFrameCapture::Read(int x, int y, int w, int h, std::vector<Color32>& out) {
  if (ensureDrawn_) ensureDrawn_();
  if (w < 0 || h < 0 || renderer_.width() <= 0) return false;
  out = renderer_.ReadPixels(x, y, w, h);
  for (auto& p : out) p.a = 255;
  return true;
}

bool GlFrameCapture::ReadInto(int x, int y, int w, int h, Color32* dst, int stride) {
  if (ensureDrawn_) ensureDrawn_();
  if (w < 0 || h < 0 || renderer_.width() <= 0) return false;
  if (!renderer_.ReadPixelsInto(x, y, w, h, dst, stride)) return false;
  // The stride counts pixels, not bytes; padding past w stays untouched by this loop.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) dst[static_cast<long>(j) * stride + i].a = 255;
  return true;
}

std::unique_ptr<PendingFrameRead> GlFrameCapture::BeginRead(int x, int y, int w, int h) {
  if (ensureDrawn_) ensureDrawn_();
  if (w < 0 || h < 0 || renderer_.width() <= 0) return nullptr;
  return renderer_.BeginReadPixels(x, y, w, h);
}

}  // namespace eng
