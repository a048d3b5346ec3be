// Rendered glyphs packed into one coverage texture (8 bits a pixel, row 0 at the top), shelf by
// shelf. The renderer uploads the rows that changed; when the atlas is full it starts afresh.
// Rows below the last shelf are never sampled, so they are neither written nor uploaded: the
// atlas starts with nothing to upload, and its memory is only touched where glyphs go.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace eng {

struct SizedFace;

struct AtlasGlyph {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas, y down
  int left = 0, top = 0;           // bitmap offset from the pen: right, and up to the top row
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);
  int size() const { return size_; }
  const uint8_t* pixels() const { return pixels_.get(); }

  // The glyph, rendered on first use. Null when FreeType cannot render it.
  const AtlasGlyph* Get(SizedFace& face, uint32_t glyphIndex);

  // Rows written since the last upload (first > last: none): every row from the top through the
  // last shelf's lowest, padding included, is reported once at least, so whatever a glyph's
  // edges sample has been uploaded. generation grows on every reset.
  int dirtyFirst() const { return dirtyFirst_; }
  int dirtyLast() const { return dirtyLast_; }
  void ClearDirty() { dirtyFirst_ = size_; dirtyLast_ = -1; }
  int generation() const { return generation_; }

 private:
  void Reset();
  bool Place(int w, int h, int& x, int& y);

  int size_;
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> pixels_;  // zeroed by the system as first touched
  int reportedRows_ = 0;  // rows [0, reportedRows_) have been reported dirty since the last reset
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyFirst_ = 0, dirtyLast_ = -1;
  void MarkDirty(int first, int last);
  int generation_ = 0;
};

}  // namespace eng
