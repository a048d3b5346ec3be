// Glyph rasterising with FreeType (grey anti-aliasing, light hinting) and shelf packing.
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "platform/text/FontLibrary.h"

namespace eng {

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, 0) {
  dirtyFirst_ = 0;
  dirtyLast_ = size_ - 1;
}

void GlyphAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  dirtyFirst_ = 0;
  dirtyLast_ = size_ - 1;
  ++generation_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  constexpr int kPad = 1;
  if (w + kPad > size_ || h + kPad > size_) return false;
  if (shelfX_ + w + kPad > size_) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h + kPad);
  return true;
}

const AtlasGlyph* GlyphAtlas::Get(SizedFace& face, uint32_t glyphIndex) {
  uint64_t key = (static_cast<uint64_t>(face.id) << 32) | glyphIndex;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  if (FT_Load_Glyph(face.face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
  if (FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  const FT_Bitmap& bm = face.face->glyph->bitmap;
  AtlasGlyph g;
  g.w = static_cast<int>(bm.width);
  g.h = static_cast<int>(bm.rows);
  g.left = face.face->glyph->bitmap_left;
  g.top = face.face->glyph->bitmap_top;
  if (g.w > 0 && g.h > 0) {
    if (!Place(g.w, g.h, g.x, g.y)) {
      Reset();
      if (!Place(g.w, g.h, g.x, g.y)) return nullptr;
    }
    for (int row = 0; row < g.h; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * size_ + g.x], bm.buffer + row * bm.pitch,
                  static_cast<size_t>(g.w));
    dirtyFirst_ = std::min(dirtyFirst_, g.y);
    dirtyLast_ = std::max(dirtyLast_, g.y + g.h - 1);
  }
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
