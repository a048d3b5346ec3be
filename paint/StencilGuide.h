// What the stencil surface shows, made from the stencil picture the brush reads. A pattern shows
// as a soft outline around its holes (the paint under it keeps its own colour); stickers show as
// a faint preview of the copies a press will lay.
#pragma once
#include "paint/PixelArray.h"

namespace stencil_guide {

// Outline pixels lie on the closed side of every edge between open (red not 255, alpha under
// 128) and closed pixels: a light ring next to the hole, then two fading dark rings, so it shows
// on a light and on a dark egg. Everything else is fully transparent. Rows wrap around the egg;
// the bottom and top rows do not wrap. out takes the picture's size.
void PatternOutline(const PixelArray& picture, PixelVector& out);

// The picture with its alpha scaled to kStickerPreviewAlpha / 255.
void StickerPreview(const PixelArray& picture, PixelVector& out);
inline constexpr int kStickerPreviewAlpha = 102;  // 40%

}  // namespace stencil_guide
