// Resizing over stb_image_resize with its triangle (bilinear) filter.
#include "platform/graphics/ImageResize.h"

#include <stb_image_resize.h>

#include <algorithm>

#include "platform/graphics/Texture2D.h"
#include "platform/log/Log.h"

namespace eng {

std::vector<Color32> ImageResize::Bilinear(const std::vector<Color32>& src, int srcW, int srcH, int dstW, int dstH) {
  if (srcW < 1 || srcH < 1 || dstW < 1 || dstH < 1 || src.size() < static_cast<size_t>(srcW) * srcH) return {};
  std::vector<Color32> dst(static_cast<size_t>(dstW) * dstH);
  // Row order does not matter to the filter, so bottom-first rows stay bottom-first. Colours are
  // weighted by alpha only when some pixel is see-through (screen captures are opaque; this
  // saves a pass over every pixel).
  const bool opaque = std::all_of(src.begin(), src.begin() + static_cast<size_t>(srcW) * srcH,
                                  [](Color32 c) { return c.a == 255; });
  int ok = stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(src.data()), srcW, srcH, 0,
                                      reinterpret_cast<unsigned char*>(dst.data()), dstW, dstH, 0, 4,
                                      opaque ? STBIR_ALPHA_CHANNEL_NONE : 3, 0,
                                      STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
  if (!ok) return {};
  return dst;
}

void ImageResize::Bilinear(Texture2D& texture, int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Resize: the new size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    return;
  }
  auto pixels = Bilinear(texture.GetPixels32(), texture.width(), texture.height(), width, height);
  if (pixels.empty()) {
    Log::Error("Resize: the texture could not be resized");
    return;
  }
  texture.Reinitialize(width, height);
  texture.SetPixels32(pixels);
}

}  // namespace eng
