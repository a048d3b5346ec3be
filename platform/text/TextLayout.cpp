// Text layout: UTF-8 to code points, runs per face, HarfBuzz shaping with the direction fixed
// left to right and a script that applies no joining, greedy wrapping at spaces and between
// CJK characters (in reading order), best-fit sizing, then alignment inside the rectangle.
#include "platform/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "platform/text/ArabicShaper.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Font.h"

namespace eng {

struct TextLayout::Glyph {
  SizedFace* face;
  uint32_t gid;
  float xOff, yOff, xAdv;
  char32_t cp;       // the first code point of the glyph's cluster
  uint32_t cluster;  // index of that code point in the shaped text
};

struct TextLayout::Line {
  std::vector<Glyph> glyphs;
  float width = 0;
  std::u32string text;  // as drawn, left to right
};

struct TextLayout::Placement {
  std::vector<Line> lines;
  int px = 1;
  SizedFace* primary = nullptr;
  float width = 0, height = 0;
};

namespace {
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

// Only lines with a letter of a right-to-left script need the reading-order pass.
bool MayReadFromRight(const std::u32string& s) {
  return std::any_of(s.begin(), s.end(), [](char32_t c) { return c >= 0x0590 && c < 0x0900; }) ||
         std::any_of(s.begin(), s.end(), [](char32_t c) { return c >= 0xFB1D && c <= 0xFEFC; });
}

// A range of glyphs that makes one line; width leaves out the spaces it ends with.
struct Span {
  size_t g0, g1;
  float width;
};

// Greedy breaking: words end after a space or at a CJK character; a word that does not fit starts
// a line; with breakWords a word wider than the whole line is cut between clusters.
template <class G>
std::vector<Span> BreakSpans(const std::vector<G>& glyphs, float maxWidth, bool breakWords) {
  std::vector<Span> spans;
  size_t start = 0, k = 0;
  float width = 0, trailing = 0;  // trailing: advance of the spaces that end the line so far
  while (k < glyphs.size()) {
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
    // The space ending the line so far would sit inside it: only this word's own one is left out.
    if (k > start && width + w - wordSpace > maxWidth) {
      spans.push_back({start, k, width - trailing});
      start = k;
      width = trailing = 0;
    }
    if (k == start && breakWords && w - wordSpace > maxWidth) {
      // Cut after the last '/' or '-' that fits (addresses), else where the line is full.
      size_t m = k, soft = k;
      float cut = 0, softCut = 0;
      while (m < e) {
        size_t m2 = m + 1;
        while (m2 < e && glyphs[m2].cluster == glyphs[m].cluster) ++m2;
        float cw = 0;
        for (size_t q = m; q < m2; ++q) cw += glyphs[q].xAdv;
        if (m > k && cut + cw > maxWidth) break;
        cut += cw;
        m = m2;
        if (glyphs[m - 1].cp == U'/' || glyphs[m - 1].cp == U'-') {
          soft = m;
          softCut = cut;
        }
      }
      if (m < e && soft > k) {
        m = soft;
        cut = softCut;
      }
      if (m < e) {
        spans.push_back({k, m, cut});
        start = k = m;
        continue;
      }
    }
    width += w;
    trailing = wordSpace;
    k = e;
  }
  spans.push_back({start, glyphs.size(), width - trailing});
  return spans;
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
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(i), static_cast<int>(j - i));
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, HB_SCRIPT_LATIN);
    hb_buffer_set_language(buf, hb_language_from_string("en", -1));
    hb_shape(face->hb, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    for (unsigned k = 0; k < n; ++k)
      out.push_back({face, info[k].codepoint, pos[k].x_offset / 64.0f, pos[k].y_offset / 64.0f,
                     pos[k].x_advance / 64.0f, text[info[k].cluster], info[k].cluster});
    i = j;
  }
  hb_buffer_destroy(buf);
}

TextLayout::Line TextLayout::MakeLine(const std::u32string& source, const std::vector<Glyph>& glyphs, size_t g0,
                                      size_t g1, bool rightToLeft, const Font& font, int px) {
  size_t c0 = g0 < glyphs.size() ? glyphs[g0].cluster : source.size();
  size_t c1 = g1 < glyphs.size() ? glyphs[g1].cluster : source.size();
  std::u32string piece = source.substr(c0, c1 > c0 ? c1 - c0 : 0);
  while (!piece.empty() && piece.back() == U' ') piece.pop_back();
  Line line;
  if (rightToLeft) {
    line.text = ArabicShaper::ToDisplayOrder(piece, true);
    Shape(line.text, font, px, line.glyphs);
  } else {
    line.text = std::move(piece);
    line.glyphs.assign(glyphs.begin() + static_cast<long>(g0), glyphs.begin() + static_cast<long>(g1));
    while (!line.glyphs.empty() && line.glyphs.back().cp == U' ') line.glyphs.pop_back();
  }
  for (auto& g : line.glyphs) line.width += g.xAdv;
  return line;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const std::string& utf8, bool wrap, const Font& font, int px,
                                                     float maxWidth, bool breakWords) {
  std::u32string all = DecodeUtf8(utf8);
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t nl = all.find(U'\n', start);
    std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    if (!para.empty() && para.back() == U'\r') para.pop_back();
    if (!wrap || maxWidth <= 0) {
      Line line;
      Shape(para, font, px, line.glyphs);
      for (auto& g : line.glyphs) line.width += g.xAdv;
      line.text = std::move(para);
      lines.push_back(std::move(line));
    } else {
      // The text is in display order; a line that reads from the right is broken in reading order,
      // so its beginning comes first, and each piece is turned back for drawing.
      ArabicShaper::ReadingLine reading{para, false};
      if (MayReadFromRight(para)) reading = ArabicShaper::ToReadingOrder(para);
      std::vector<Glyph> glyphs;
      Shape(reading.text, font, px, glyphs);
      for (const Span& s : BreakSpans(glyphs, maxWidth, breakWords))
        lines.push_back(MakeLine(reading.text, glyphs, s.g0, s.g1, reading.rightToLeft, font, px));
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextLayout::Placement TextLayout::Place(const std::string& utf8, const TextStyle& style, const Font& font,
                                        Vector2 box) {
  auto at = [&](int px, bool breakWords) {
    Placement p;
    p.px = px;
    p.primary = fonts_.PrimaryFace(font, px);
    if (!p.primary) return p;
    p.lines = BreakLines(utf8, style.wrap, font, px, box.x, breakWords);
    for (auto& l : p.lines) p.width = std::max(p.width, l.width);
    float step = p.primary->lineHeight * style.lineSpacing;
    p.height = p.lines.empty() ? 0 : (p.lines.size() - 1) * step + p.primary->ascender - p.primary->descender;
    return p;
  };
  int maxPx = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  Placement best = at(maxPx, false);
  if (!style.bestFit || !best.primary) return best;
  auto fits = [&](const Placement& p) { return p.width <= box.x + 0.01f && p.height <= box.y + 0.01f; };
  if (fits(best)) return best;
  // The largest size that fits, searched between lo (inclusive) and hi; sizes that fit form a
  // range from the smallest up, as a smaller size never needs more room.
  auto largest = [&](int lo, int hi, bool breakWords, Placement& out) {
    bool found = false;
    while (lo <= hi) {
      int mid = (lo + hi + 1) / 2;
      Placement p = at(mid, breakWords);
      if (fits(p)) {
        out = std::move(p);
        found = true;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  };
  int minPx = std::clamp(static_cast<int>(std::lround(style.minPixelSize)), 1, maxPx);
  Placement p;
  if (largest(minPx, maxPx - 1, false, p)) return p;
  if (style.wrap && largest(minPx, maxPx, true, p)) return p;
  if (largest(1, minPx - 1, style.wrap, p)) return p;
  return at(1, style.wrap);
}

TextBlock TextLayout::Arrange(const std::string& utf8, const TextStyle& style, Vector2 box) {
  FontPtr fallback = style.font ? nullptr : Font::Default();
  const Font& font = style.font ? *style.font : *fallback;
  Placement p = Place(utf8, style, font, box);
  TextBlock block;
  block.width = p.width;
  block.height = p.height;
  block.pixelSize = static_cast<float>(p.px);
  for (auto& l : p.lines) block.lines.push_back(std::move(l.text));
  return block;
}

TextBlock TextLayout::Layout(const std::string& utf8, const TextStyle& style, Rect rect) {
  FontPtr fallback = style.font ? nullptr : Font::Default();
  const Font& font = style.font ? *style.font : *fallback;
  TextBlock block;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int gen = atlas_ ? atlas_->generation() : 0;
    block = TextBlock{};
    Placement p = Place(utf8, style, font, {rect.width, rect.height});
    if (!p.primary) return block;
    block.width = p.width;
    block.height = p.height;
    block.pixelSize = static_cast<float>(p.px);
    float step = p.primary->lineHeight * style.lineSpacing;
    float top = style.alignV == TextAlignV::Top      ? rect.yMax()
                : style.alignV == TextAlignV::Bottom ? rect.y + block.height
                                                     : rect.y + (rect.height + block.height) / 2;
    float baseline = std::round(top - p.primary->ascender);
    for (auto& l : p.lines) {
      float x = style.alignH == TextAlignH::Left    ? rect.x
                : style.alignH == TextAlignH::Right ? rect.xMax() - l.width
                                                    : rect.x + (rect.width - l.width) / 2;
      x = std::round(x);
      for (auto& g : l.glyphs) {
        const AtlasGlyph* a = atlas_ ? atlas_->Get(*g.face, g.gid) : nullptr;
        if (a && a->w > 0 && a->h > 0) {
          float gx = std::round(x + g.xOff) + a->left;
          float gy = std::round(baseline + g.yOff) + a->top;
          block.quads.push_back({gx, gy - a->h, gx + a->w, gy, a->x, a->y, a->w, a->h});
        }
        x += g.xAdv;
      }
      baseline -= std::round(step);
      block.lines.push_back(std::move(l.text));
    }
    if (!atlas_ || atlas_->generation() == gen) break;  // the atlas was not reset under us
  }
  return block;
}

Vector2 TextLayout::Measure(const std::string& utf8, const TextStyle& style) {
  int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  FontPtr fallback = style.font ? nullptr : Font::Default();
  const Font& font = style.font ? *style.font : *fallback;
  SizedFace* primary = fonts_.PrimaryFace(font, px);
  if (!primary) return {};
  auto lines = BreakLines(utf8, false, font, px, 0, false);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  float h = lines.empty() ? 0 : (lines.size() - 1) * primary->lineHeight * style.lineSpacing + primary->ascender - primary->descender;
  return {w, h};
}

}  // namespace eng
