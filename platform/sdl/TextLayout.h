// Lays a string out as glyph quads: font runs by coverage, HarfBuzz positions, left to right
// exactly in the order given (Arabic arrives shaped and in display order, so nothing is
// reordered or reshaped here), lines at '\n' and, when asked, wrapped at spaces.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class FontLibrary;
class GlyphAtlas;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

class Font;

struct TextStyle {
  const Font* font = nullptr;  // none: the default interface font
  float pixelSize = 32;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = false;
  float lineSpacing = 1.0f;
};

// A glyph on screen: pixel rectangle (origin bottom left, y up) and its atlas rectangle
// (pixels, y down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  int ax, ay, aw, ah;
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  float width = 0, height = 0;  // of the laid-out text, pixels
};

class TextLayout {
 public:
  TextLayout(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}
  // Places text inside rect (screen pixels, origin bottom left).
  TextBlock Layout(const std::string& utf8, const TextStyle& style, Rect rect);
  // Width and height the text needs on one line per '\n' (no wrapping).
  Vector2 Measure(const std::string& utf8, const TextStyle& style);

 private:
  struct Glyph;
  struct Line;
  void Shape(const std::u32string& text, const Font& font, int px, std::vector<Glyph>& out);
  std::vector<Line> BreakLines(const std::string& utf8, const TextStyle& style, const Font& font, int px,
                               float maxWidth);

  FontLibrary& fonts_;
  GlyphAtlas& atlas_;
};

}  // namespace eng
