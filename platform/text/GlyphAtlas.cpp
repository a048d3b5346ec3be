// Glyph rasterising with FreeType (grey anti-aliasing, light hinting) and shelf packing.
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/text/FontLibrary.h"

namespace eng {

// Get finds a glyph by face id and glyph index, or renders it, has Place find room, copies the
// pixels in and marks the rows for upload. Place fills shelves from left to right and stacks them
// downwards. When there is no room, Reset empties everything and raises the generation, which
// tells callers that coordinates and pointers they got earlier no longer hold.
GlyphAtlas::GlyphAtlas(int size)
    : size_(std::max(1, size)),
      pixels_(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size_) * size_, 1))) {
  if (!pixels_) throw std::bad_alloc();
  ClearDirty();
}

void GlyphAtlas::Reset() {
  // Only the rows glyphs reached hold anything.
  std::memset(pixels_.get(), 0, static_cast<size_t>(reportedRows_) * size_);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  reportedRows_ = 0;
  ClearDirty();
  ++generation_;
}

void GlyphAtlas::MarkDirty(int first, int last) {
  // Rows above that were never reported (cleared ones, a shelf's padding) go up with these.
  first = std::min(first, reportedRows_);
  dirtyFirst_ = std::min(dirtyFirst_, first);
  dirtyLast_ = std::max(dirtyLast_, last);
  reportedRows_ = std::max(reportedRows_, last + 1);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  constexpr int kPad = 1;
  if (w + kPad > size_ || h + kPad > size_) return false;
  // With size 2048 and shelfX_ at 2040, a glyph 10 wide would need 2051, so a new shelf starts
  // below the tallest glyph of this one.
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
  // The id fills the high 32 bits: face 2 with glyph 5 gives 0x200000005.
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
  // An empty bitmap, such as a space's, takes no room but is still cached below.
  if (g.w > 0 && g.h > 0) {
    if (!Place(g.w, g.h, g.x, g.y)) {
      Reset();
      if (!Place(g.w, g.h, g.x, g.y)) return nullptr;
    }
    for (int row = 0; row < g.h; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * size_ + g.x], bm.buffer + row * bm.pitch,
                  static_cast<size_t>(g.w));
    // With the padding row below: a glyph's lower edge samples it.
    MarkDirty(g.y, std::min(size_ - 1, g.y + g.h));
  }
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
