// Buttons: a slightly lighter top, a darker rim and a soft shadow below, all inside the sprite.
#include "Widgets.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Svg.h"

namespace art {
namespace {

// Draws buttons and pills as stacked cairo shapes and makes the white glyphs that go on them.
// Body, rim, text outline and glyph shadow take their tones from one base colour: a positive
// factor moves a channel that fraction of the way to white, a negative one scales it towards
// black. Text is escaped, built into an SVG string and rendered through the SVG helpers.
uint32_t Shade(uint32_t c, double f) {
  auto ch = [&](int s) {
    double v = ((c >> s) & 255) / 255.0;
    v = f >= 0 ? v + (1 - v) * f : v * (1 + f);
    return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

// A channel of 128 becomes 156 at y0 and 120 at y1.
void BodyFill(cairo_t* cr, double y0, double y1, uint32_t colour) {
  VerticalGradient(cr, y0, y1, Shade(colour, 0.22), Shade(colour, -0.06));
}

}  // namespace

// Works byte by byte in one pass, so an & it adds is not escaped again and the bytes of other
// UTF-8 characters pass unchanged.
std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

Image GlyphFromSvg(const std::string& svgText, int size) {
  Image img = RenderSvgText(svgText, size, size);
  for (Rgba& p : img.px) {
    // coverage of white: alpha times brightness, so black shapes inside cut clean holes
    int lum = (p.r * 3 + p.g * 6 + p.b) / 10;
    // The weights add up to 10, so opaque white keeps alpha 255, black gets 0 and pure red 76.
    p = {255, 255, 255, uint8_t(p.a * lum / 255)};
  }
  return img;
}

// The view box is 128 units whatever the size, so fontSize counts in those units. The baseline
// lies 0.36 of it below the middle to centre the letters by height: fontSize 50 puts it at 82.
Image TextGlyph(const std::string& text, int size, double fontSize) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 128 128\"><text x=\"64\" y=\"" +
                    std::to_string(64 + fontSize * 0.36) + "\" font-family=\"Noto Sans\" font-weight=\"bold\" font-size=\"" +
                    std::to_string(fontSize) + "\" text-anchor=\"middle\" fill=\"#FFFFFF\">" + XmlEscape(text) +
                    "</text></svg>";
  return GlyphFromSvg(svg, size);
}

Image RoundButton(uint32_t colour, const Image* glyph, int size) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  double s = size / 128.0;
  cairo_scale(cr, s, s);
  // shadow
  Hex(cr, 0x5A3550, 0.18);
  CirclePath(cr, 64, 68, 56);
  cairo_fill(cr);
  // rim and body
  Hex(cr, Shade(colour, -0.22));
  CirclePath(cr, 64, 64, 56);
  cairo_fill(cr);
  // The body's radius is 4 less than the rim's and its centre 3 higher, so the rim shows 1 unit at
  // the top and 7 at the bottom, like a thick edge.
  BodyFill(cr, 10, 110, colour);
  CirclePath(cr, 64, 61, 52);
  cairo_fill(cr);
  // gloss
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, 60);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  EllipsePath(cr, 64, 36, 38, 24);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // From here on positions are in pixels of the final size, so the 128 unit scale must go.
  cairo_identity_matrix(cr);
  if (glyph) {
    double gs = size * 0.62 / glyph->w;
    double off = (size - glyph->w * gs) / 2;
    // the glyph's own soft shadow in the rim colour
    Image shadow = *glyph;
    uint32_t d = Shade(colour, -0.35);
    for (Rgba& p : shadow.px) p = {uint8_t(d >> 16), uint8_t(d >> 8), uint8_t(d), uint8_t(p.a * 0.55)};
    c.Draw(shadow, off, off - size * 0.02 + size * 0.035, gs, gs);
    c.Draw(*glyph, off, off - size * 0.02, gs, gs);
  }
  return c.ToImage();
}

Image Pill(int w, int h, uint32_t colour, const std::string& text, const std::string& fonts, double fontSize) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Half the rim's height, so the ends are half circles.
  double r = (h - 10) / 2.0;
  Hex(cr, 0x5A3550, 0.18);
  RoundedRect(cr, 4, 7, w - 8, h - 10, r);
  cairo_fill(cr);
  Hex(cr, Shade(colour, -0.2));
  RoundedRect(cr, 4, 3, w - 8, h - 10, r);
  cairo_fill(cr);
  BodyFill(cr, 4, h - 6, colour);
  RoundedRect(cr, 7, 5, w - 14, h - 15, r - 3);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, h / 2.0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  RoundedRect(cr, 14, 7, w - 28, (h - 15) / 2.0, (h - 15) / 4.0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (!text.empty()) {
    char buf[64];
    // The baseline is the rim's middle plus 0.35 of the font size: h = 64 and fontSize 30 give
    // 40.5.
    std::snprintf(buf, sizeof buf, "%.1f", (h - 10) / 2.0 + 3 + fontSize * 0.35);
    // The document has the canvas's own size, so its units are pixels. The stroke is painted
    // before the fill and so does not thin the letters.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                      "\"><text x=\"" + std::to_string(w / 2) + "\" y=\"" + buf + "\" font-family=\"" + fonts +
                      "\" font-weight=\"bold\" font-size=\"" + std::to_string(fontSize) +
                      "\" text-anchor=\"middle\" fill=\"#FFFFFF\" stroke=\"#" + [&] {
                        char hex[8];
                        std::snprintf(hex, sizeof hex, "%06X", Shade(colour, -0.3));
                        return std::string(hex);
                      }() + "\" stroke-width=\"1.2\" paint-order=\"stroke\">" + XmlEscape(text) + "</text></svg>";
    DrawSvgText(c, svg, 0, 0, w, h);
  }
  return c.ToImage();
}

}  // namespace art
