// Bilinear (tent-filtered) resize of pictures; straight (not premultiplied) alpha, values taken as
// stored (no sRGB conversion), edges clamped.
#pragma once
#include <vector>

#include "platform/math/Color.h"

namespace eng {

class Texture2D;

struct ImageResize {
  // src holds srcW * srcH colours; the result dstW * dstH. Sizes below 1 give an empty result.
  static std::vector<Color32> Bilinear(const std::vector<Color32>& src, int srcW, int srcH, int dstW, int dstH);
  // Resizes the texture in place (it keeps its format); logged and ignored for sizes below 1.
  static void Bilinear(Texture2D& texture, int width, int height);
};

}  // namespace eng
