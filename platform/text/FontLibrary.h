// FreeType faces for the engine's fonts: a Font (family -> fontconfig chain of faces) picks the
// face that has a character; this opens that face at a pixel size, paired with a HarfBuzz font.
// So Latin, Arabic presentation forms, Korean and Chinese each find a face that draws them.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace eng {

class Font;

struct SizedFace {
  FT_FaceRec_* face = nullptr;   // set to this face's pixel size
  hb_font_t* hb = nullptr;       // positions in 26.6 pixels
  int id = 0;                    // stable key for the glyph atlas
  std::string path;
  float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  bool ok() const { return ft_ != nullptr; }

  // The face of the font at pixelSize that draws codepoint; the font's first face when none
  // does (the glyph is then the missing-glyph box). Null when the font has no faces at all.
  SizedFace* FaceFor(const Font& font, char32_t codepoint, int pixelSize);
  // The font's first face at pixelSize (for line metrics).
  SizedFace* PrimaryFace(const Font& font, int pixelSize);

 private:
  SizedFace* Sized(const std::string& path, int index, int pixelSize);

  FT_LibraryRec_* ft_ = nullptr;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<SizedFace>> sized_;  // (path, index, px)
  int nextId_ = 0;
};

}  // namespace eng
