// Text layout: UTF-8 to code points, runs per face, HarfBuzz shaping with the direction fixed
// left to right and a script that applies no joining, greedy wrapping at spaces and between
// CJK characters, then alignment inside the rectangle.
#include "platform/sdl/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/text/Font.h"

namespace eng {

// Turns a UTF-8 string into positioned glyph quads, or only measures it. BreakLines decodes the
// text, cuts it at newlines and has Shape turn each paragraph into glyphs before looking for
// places to wrap, so wrapping works on shaped advances. Layout then aligns the lines and fetches
// each glyph from the atlas; Measure stops at the line widths and never touches the atlas. Both
// return an empty result when the font has no primary face.
struct TextLayout::Glyph {
  SizedFace* face;
  uint32_t gid;
  float xOff, yOff, xAdv;
  char32_t cp;  // the first code point of the glyph's cluster
};

struct TextLayout::Line {
  std::vector<Glyph> glyphs;
  float width = 0;
};

namespace {
// Never rejects a string: a bad lead byte, a cut-off sequence or a wrong continuation byte gives
// U+FFFD and moves on one byte, so decoding picks up again at the next valid lead.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9, n is 2 and the mask is 0x1F, so 0x03 shifted
    // by 6 and joined with 0x29 gives U+00E9.
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(bad ? 0xFFFD : cp);
    i += bad ? 1 : n;
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
}  // namespace

void TextLayout::Shape(const std::u32string& text, const Font& font, int px, std::vector<Glyph>& out) {
  hb_buffer_t* buf = hb_buffer_create();
  size_t i = 0;
  while (i < text.size()) {
    SizedFace* face = fonts_.FaceFor(font, text[i], px);
    size_t j = i + 1;
    // Spaces and marks stay with the run before them, so a run breaks only where a face must change.
    while (j < text.size() && (text[j] == ' ' || fonts_.FaceFor(font, text[j], px) == face)) ++j;
    if (!face) {
      i = j;
      continue;
    }
    hb_buffer_clear_contents(buf);
    // The whole text goes in with the run as a slice, so HarfBuzz sees the neighbouring characters
    // and its cluster values index text itself; the lookup of cp below depends on that.
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(i), static_cast<int>(j - i));
    // Clearing the buffer also drops these properties, so they are set again for each run.
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, HB_SCRIPT_LATIN);
    hb_buffer_set_language(buf, hb_language_from_string("en", -1));
    hb_shape(face->hb, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    // After shaping, codepoint holds a glyph index. Positions are in 64ths of a pixel: an advance
    // of 640 is 10.
    for (unsigned k = 0; k < n; ++k)
      out.push_back({face, info[k].codepoint, pos[k].x_offset / 64.0f, pos[k].y_offset / 64.0f,
                     pos[k].x_advance / 64.0f, text[info[k].cluster]});
    i = j;
  }
  hb_buffer_destroy(buf);
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const std::string& utf8, const TextStyle& style,
                                                     const Font& font, int px, float maxWidth) {
  std::u32string all = DecodeUtf8(utf8);
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t nl = all.find(U'\n', start);
    // After a final newline, start equals the text's length, which substr accepts. So "a" plus a
    // newline gives two lines, and an empty string gives one empty line.
    std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    if (!para.empty() && para.back() == U'\r') para.pop_back();
    std::vector<Glyph> glyphs;
    Shape(para, font, px, glyphs);
    Line line;
    if (!style.wrap || maxWidth <= 0) {
      line.glyphs = std::move(glyphs);
      for (auto& g : line.glyphs) line.width += g.xAdv;
      lines.push_back(std::move(line));
    } else {
      // Words end after a space or at a CJK character; a word that does not fit starts a line.
      size_t k = 0;
      float trailing = 0;  // advance of the spaces that end the line so far
      while (k < glyphs.size()) {
        // Glyphs k to e - 1 form one word, which has at least one glyph, so the loop moves on. Two
        // Latin letters followed by two CJK characters make three words.
        size_t e = k;
        float w = 0;
        while (e < glyphs.size()) {
          w += glyphs[e].xAdv;
          bool cjk = IsCjk(glyphs[e].cp);
          bool space = glyphs[e].cp == U' ';
          ++e;
          if (space || cjk) break;
          if (e < glyphs.size() && IsCjk(glyphs[e].cp)) break;
        }
        float wordSpace = glyphs[e - 1].cp == U' ' ? glyphs[e - 1].xAdv : 0;
        if (!line.glyphs.empty() && line.width - trailing + w - wordSpace > maxWidth) {
          line.width -= trailing;
          lines.push_back(std::move(line));
          line = Line{};
        }
        // An empty line takes any word, so one wider than maxWidth sticks out rather than being
        // split.
        line.glyphs.insert(line.glyphs.end(), glyphs.begin() + static_cast<long>(k), glyphs.begin() + static_cast<long>(e));
        line.width += w;
        trailing = wordSpace;
        k = e;
      }
      line.width -= trailing;
      lines.push_back(std::move(line));
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextBlock TextLayout::Layout(const std::string& utf8, const TextStyle& style, Rect rect) {
  int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  FontPtr fallback = style.font ? nullptr : Font::Default();
  const Font& font = style.font ? *style.font : *fallback;
  SizedFace* primary = fonts_.PrimaryFace(font, px);
  TextBlock block;
  if (!primary) return block;
  // Fetching glyphs can reset the atlas, which leaves quads placed earlier with stale atlas
  // rectangles. A changed generation brings a second pass; the limit of two keeps a text too big
  // for the atlas from looping.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int gen = atlas_.generation();
    block = TextBlock{};
    std::vector<Line> lines = BreakLines(utf8, style, font, px, rect.width);
    float step = primary->lineHeight * style.lineSpacing;
    float ascent = primary->ascender, descent = -primary->descender;
    block.height = lines.empty() ? 0 : (lines.size() - 1) * step + ascent + descent;
    for (auto& l : lines) block.width = std::max(block.width, l.width);
    // The block's top edge, with y up. Middle leaves equal gaps: a block of 120 in a rectangle at
    // y 100, 200 high, has its top at 260 and its bottom at 140.
    float top = style.alignV == TextAlignV::Top      ? rect.yMax()
                : style.alignV == TextAlignV::Bottom ? rect.y + block.height
                                                     : rect.y + (rect.height + block.height) / 2;
    float baseline = std::round(top - ascent);
    for (auto& l : lines) {
      float x = style.alignH == TextAlignH::Left    ? rect.x
                : style.alignH == TextAlignH::Right ? rect.xMax() - l.width
                                                    : rect.x + (rect.width - l.width) / 2;
      x = std::round(x);
      for (auto& g : l.glyphs) {
        const AtlasGlyph* a = atlas_.Get(*g.face, g.gid);
        if (a && a->w > 0 && a->h > 0) {
          // Only the drawn position is rounded; x keeps its fractions, so rounding errors do not
          // add up along the line.
          float gx = std::round(x + g.xOff) + a->left;
          float gy = std::round(baseline + g.yOff) + a->top;
          block.quads.push_back({gx, gy - a->h, gx + a->w, gy, a->x, a->y, a->w, a->h});
        }
        x += g.xAdv;
      }
      baseline -= std::round(step);
    }
    if (atlas_.generation() == gen) break;  // the atlas was not reset under us
  }
  return block;
}

Vector2 TextLayout::Measure(const std::string& utf8, const TextStyle& style) {
  int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  FontPtr fallback = style.font ? nullptr : Font::Default();
  const Font& font = style.font ? *style.font : *fallback;
  SizedFace* primary = fonts_.PrimaryFace(font, px);
  if (!primary) return {};
  TextStyle oneLine = style;
  oneLine.wrap = false;
  // With wrap off, the closing space of a line counts towards its width, whereas BreakLines leaves
  // it out of a wrapped line.
  auto lines = BreakLines(utf8, oneLine, font, px, 0);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  float h = lines.empty() ? 0 : (lines.size() - 1) * primary->lineHeight * style.lineSpacing + primary->ascender - primary->descender;
  return {w, h};
}

}  // namespace eng
