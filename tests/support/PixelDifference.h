// How many pixels two pictures of one size differ in: the one comparison the painting, scene and
// journey tests share.
#pragma once
#include <span>

#include "platform/math/Color.h"

namespace eggtest {

// Pixels that differ between two equally long runs of pixels; -1 when their lengths differ (they
// cannot be compared). By default any change counts, alpha too; with rgbTolerance >= 0 a pixel
// counts only when its red, green and blue moved by more than that together (for pictures read
// back from a drawn frame, where edges may shift by a shade).
int DifferingPixels(std::span<const eng::Color32> a, std::span<const eng::Color32> b, int rgbTolerance = -1);

}  // namespace eggtest
