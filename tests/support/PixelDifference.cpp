// Counting differing pixels.
#include "tests/support/PixelDifference.h"

#include <cstdlib>

namespace eggtest {

// Compares the runs index by index; the tolerance applies to the summed channel changes, so with
// 3, changes of 1, 1 and 2 make a pixel count.
int DifferingPixels(std::span<const eng::Color32> a, std::span<const eng::Color32> b, int rgbTolerance) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const eng::Color32 p = a[i], q = b[i];
    if (rgbTolerance < 0) {
      n += !(p == q);
    } else {
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > rgbTolerance;
    }
  }
  return n;
}

}  // namespace eggtest
