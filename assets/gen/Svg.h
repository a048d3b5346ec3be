// SVG rasterising with librsvg: a document scaled to fill a w x h picture.
#pragma once
#include <string>

#include "Image.h"

namespace art {

Image RenderSvgFile(const std::string& path, int w, int h);
Image RenderSvgText(const std::string& svg, int w, int h);
std::string ReadFile(const std::string& path);
// Draws the document into the rectangle (x, y, w, h) of an existing canvas.
void DrawSvgText(const Canvas& canvas, const std::string& svg, double x, double y, double w, double h);

}  // namespace art
