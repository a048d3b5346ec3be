// The interface's drawing style: soft round buttons with a white glyph, pills, panels.
#pragma once
#include <cstdint>
#include <string>

#include "Image.h"

namespace art {

// A white-on-transparent glyph from an icon SVG (white shapes show, black shapes cut holes).
Image GlyphFromSvg(const std::string& svgText, int size);
// A glyph of text (Noto Sans, bold), white, centred.
Image TextGlyph(const std::string& text, int size, double fontSize);
// A round button of the given colour with the glyph on it.
Image RoundButton(uint32_t colour, const Image* glyph, int size = 128);
// A pill of the given size and colour with optional centred text (any script; fonts by family
// list, for example "Noto Sans CJK JP").
Image Pill(int w, int h, uint32_t colour, const std::string& text = "", const std::string& fonts = "",
           double fontSize = 0);
std::string XmlEscape(const std::string& s);

}  // namespace art
