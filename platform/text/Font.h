// Fonts by family name. A Font resolves (through fontconfig, or the web page's bundled fonts) to
// the font files the family asks for followed by a fallback chain covering other scripts; text
// elements keep the Font they use and the window backend turns it into glyphs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {

struct FontFace {
  std::string path;     // font file
  int index = 0;        // face within the file (collections)
  std::string family;   // the family the file really holds
  std::string style;    // "Regular", "Bold", ...
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class FaceCoverage;

class Font : public Object {
 public:
  // The font for a family and style, cached; never null. When no installed font matches the
  // family, the chain starts at fontconfig's best substitute (logged once).
  static std::shared_ptr<Font> Get(const std::string& family, FontStyle style = FontStyle::Normal);
  // Looks these families up on helper threads (the font configuration's first look-ups take
  // tens of milliseconds), so that a later Get finds them done; Get waits for one still going.
  // Frame thread only, as Get.
  static void Prefetch(const std::vector<std::string>& families, FontStyle style = FontStyle::Normal);
  // The app's interface font.
  static std::shared_ptr<Font> Default() { return Get(kDefaultFamily); }
  static constexpr const char* kDefaultFamily = "Noto Sans";

  const std::string& family() const { return family_; }  // as asked for
  FontStyle style() const { return style_; }
  // The best match first, then fallbacks in fontconfig's order (may be empty without fonts).
  const std::vector<FontFace>& faces() const { return faces_; }
  // The first face of the chain that has a glyph for the character, or null.
  const FontFace* FaceFor(char32_t character) const;
  // True when the first face belongs to the asked family (not a substitute).
  bool exactMatch() const { return exact_; }

  ~Font() override;

 private:
  Font() = default;
  std::string family_;
  FontStyle style_ = FontStyle::Normal;
  std::vector<FontFace> faces_;
  std::vector<std::shared_ptr<const FaceCoverage>> coverage_;  // one per face
  bool exact_ = false;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng
