// librsvg front end; any document that fails to parse stops the build with its name.
#include "Svg.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {
namespace {

// Parses SVG text with librsvg and draws it through cairo, either into a rectangle of a given
// canvas or onto a new one returned as an image. A document is parsed, rendered, and then its
// handle is released. When the library reports an error, its message is copied before the GError
// is freed, and the exception carries it along with the document's name.
void DrawHandle(RsvgHandle* handle, cairo_t* cr, double x, double y, double w, double h, const std::string& what) {
  RsvgRectangle viewport{x, y, w, h};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle, cr, &viewport, &err)) {
    std::string msg = err ? err->message : "unknown";
    if (err) g_error_free(err);
    throw std::runtime_error("cannot render " + what + ": " + msg);
  }
}

// The caller owns the returned handle and must release it with g_object_unref.
RsvgHandle* Parse(const std::string& svg, const std::string& what) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    std::string msg = err ? err->message : "unknown";
    if (err) g_error_free(err);
    throw std::runtime_error("cannot parse " + what + ": " + msg);
  }
  return handle;
}

}  // namespace

void DrawSvgText(const Canvas& canvas, const std::string& svg, double x, double y, double w, double h) {
  RsvgHandle* handle = Parse(svg, "inline SVG");
  DrawHandle(handle, canvas.cr(), x, y, w, h, "inline SVG");
  g_object_unref(handle);
}

Image RenderSvgText(const std::string& svg, int w, int h) {
  Canvas c(w, h);
  DrawSvgText(c, svg, 0, 0, w, h);
  return c.ToImage();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Image RenderSvgFile(const std::string& path, int w, int h) {
  Canvas c(w, h);
  // The path doubles as the document's name, so an error tells which file it came from.
  RsvgHandle* handle = Parse(ReadFile(path), path);
  DrawHandle(handle, c.cr(), 0, 0, w, h, path);
  g_object_unref(handle);
  return c.ToImage();
}

}  // namespace art
