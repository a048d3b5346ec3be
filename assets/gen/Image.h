// Straight-alpha RGBA pictures for the art generator, rows from the top as in PNG files, and the
// bridge to cairo's premultiplied surfaces. Build tool only: the app never links this.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // w * h, row 0 at the top

  Image() = default;
  Image(int width, int height, Rgba fill = {}) : w(width), h(height), px(size_t(width) * height, fill) {}
  Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// A cairo image surface with its context; freed on destruction.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // The picture drawn so far, un-premultiplied.
  Image ToImage() const;
  // Paints img (straight alpha) at (x, y) with cairo's filtering, scaled by sx, sy.
  void Draw(const Image& img, double x, double y, double sx = 1, double sy = 1) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A premultiplied surface holding img; the caller destroys it.
cairo_surface_t* ToSurface(const Image& img);

// Copies src into dst with its top-left corner at (x, y), replacing the pixels.
void Blit(Image& dst, const Image& src, int x, int y);
// Gives fully transparent pixels the colour of their visible neighbours (alpha stays 0), so that
// filtered drawing shows no dark fringe at shape edges.
void BleedEdges(Image& img, int passes = 3);

// Writes an 8-bit RGBA (or RGB when opaque is set) PNG; the same image gives the same bytes.
void WritePng(const std::string& path, const Image& img, bool opaque = false);
// Reads a PNG written by WritePng (used by the contact sheet tool and the tests).
Image ReadPng(const std::string& path);

// Creates the folder of path (and its parents).
void EnsureParent(const std::string& path);

}  // namespace art
