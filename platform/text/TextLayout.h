// Lays a string out as glyph quads: font runs by coverage, HarfBuzz positions, left to right in
// the order given (Arabic arrives shaped and in display order, so nothing is reshaped here), lines
// at '\n' and, when asked, wrapped at spaces. A right-to-left line is wrapped in reading order and
// each wrapped line then put back in display order. Best fit picks the largest size that fits.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class FontLibrary;
class GlyphAtlas;
struct SizedFace;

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
  // Best fit: pixelSize is the largest size. The text takes the largest whole pixel size, down to
  // minPixelSize, at which it fits its rectangle (wrapped at spaces when wrap is set); when none
  // does, words are broken as well; only when even that overflows does it go below minPixelSize.
  bool bestFit = false;
  float minPixelSize = 1;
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
  float pixelSize = 0;          // the size it was laid out at (best fit: the size chosen)
  // Each line's characters as drawn, left to right, top line first.
  std::vector<std::u32string> lines;
};

class TextLayout {
 public:
  // Without an atlas the layout measures only (Arrange); Layout then gives no quads.
  TextLayout(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(&atlas) {}
  explicit TextLayout(FontLibrary& fonts) : fonts_(fonts), atlas_(nullptr) {}
  // Places text inside rect (screen pixels, origin bottom left).
  TextBlock Layout(const std::string& utf8, const TextStyle& style, Rect rect);
  // The lines, size and chosen pixel size of the text in a box of that size, without glyph quads.
  TextBlock Arrange(const std::string& utf8, const TextStyle& style, Vector2 box);
  // Width and height the text needs on one line per '\n' (no wrapping).
  Vector2 Measure(const std::string& utf8, const TextStyle& style);

 private:
  struct Glyph;
  struct Line;
  struct Placement;
  void Shape(const std::u32string& text, const Font& font, int px, std::vector<Glyph>& out);
  std::vector<Line> BreakLines(const std::string& utf8, bool wrap, const Font& font, int px, float maxWidth,
                               bool breakWords);
  Line MakeLine(const std::u32string& source, const std::vector<Glyph>& glyphs, size_t g0, size_t g1, bool rightToLeft,
                const Font& font, int px);
  Placement Place(const std::string& utf8, const TextStyle& style, const Font& font, Vector2 box);

  FontLibrary& fonts_;
  GlyphAtlas* atlas_;
};

}  // namespace eng
