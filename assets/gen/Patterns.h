// The pattern band motifs. A pattern picture is 128 x 128 and repeats left to right without a
// seam (column 127 runs on into column 0); where it is opaque the stencil opens and the brush
// paints, where it is transparent the stencil stays closed. Its colour only shows in previews.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace art {

constexpr int kPatternSize = 128;

int PatternCount();
const char* PatternTitle(int i);
// The motif in one colour, opaque shapes on a transparent ground.
Image PatternPicture(int i, uint32_t rgb);
// The list thumbnail: the motif in colour on a soft rounded tile.
Image PatternThumb(int i);

}  // namespace art
