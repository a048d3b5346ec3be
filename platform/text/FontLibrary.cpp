// Opening font faces at pixel sizes. The choice of face per character is the Font's.
#include "platform/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "platform/log/Log.h"
#include "platform/text/Font.h"

namespace eng {

// Faces are opened once per path, index and pixel size and stay in sized_ until the destructor, so
// returned pointers live as long as the library. FaceFor takes the Font's choice for a character
// and falls back to PrimaryFace when there is none or its file does not open. If FreeType did not
// start, ft_ stays null and Sized returns null for every request.
FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_) != 0) {
    ft_ = nullptr;
    Log::Error("FreeType could not start; text will not be drawn");
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, s] : sized_) {
    if (!s) continue;
    // The HarfBuzz font holds its own reference to the face, and the faces must go before the
    // library that made them.
    if (s->hb) hb_font_destroy(s->hb);
    if (s->face) FT_Done_Face(s->face);
  }
  if (ft_) FT_Done_FreeType(ft_);
}

SizedFace* FontLibrary::Sized(const std::string& path, int index, int px) {
  auto key = std::make_tuple(path, index, px);
  auto it = sized_.find(key);
  if (it != sized_.end()) return it->second.get();
  auto s = std::make_unique<SizedFace>();
  if (!ft_ || FT_New_Face(ft_, path.c_str(), index, &s->face) != 0) {
    Log::Error("Font file cannot be opened: " + path);
    sized_.emplace(key, nullptr);  // asked once, not every frame
    return nullptr;
  }
  FT_Set_Pixel_Sizes(s->face, 0, static_cast<FT_UInt>(px));
  s->hb = hb_ft_font_create_referenced(s->face);
  // The atlas loads glyphs with these same flags, so advances match the drawn shapes.
  hb_ft_font_set_load_flags(s->hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
  // Size metrics are in 26.6 fixed point: 1216 / 64 gives 19 pixels.
  s->ascender = static_cast<float>(s->face->size->metrics.ascender) / 64.0f;
  s->descender = static_cast<float>(s->face->size->metrics.descender) / 64.0f;
  s->lineHeight = static_cast<float>(s->face->size->metrics.height) / 64.0f;
  s->id = nextId_++;
  s->path = path;
  SizedFace* raw = s.get();
  sized_.emplace(key, std::move(s));
  return raw;
}

SizedFace* FontLibrary::PrimaryFace(const Font& font, int px) {
  if (font.faces().empty()) return nullptr;
  const FontFace& f = font.faces().front();
  return Sized(f.path, f.index, px);
}

SizedFace* FontLibrary::FaceFor(const Font& font, char32_t cp, int px) {
  const FontFace* f = font.FaceFor(cp);
  if (!f) return PrimaryFace(font, px);
  SizedFace* s = Sized(f->path, f->index, px);
  return s ? s : PrimaryFace(font, px);
}

}  // namespace eng
