// Conversion between cairo surfaces and straight-alpha pictures, and deterministic PNG files.
#include "Image.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace art {

// Moves pictures between straight-alpha arrays and cairo's premultiplied surfaces, and stores them
// as PNG files. A Canvas owns a surface and its context; ToImage divides alpha out, ToSurface
// multiplies it in, and Draw uses ToSurface to paint a picture onto the canvas. Blit and
// BleedEdges work on the arrays directly. The PNG functions report failure by throwing.
Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Canvas::ToImage() const {
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface_);
  Image img(w_, h_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    // The stride is in bytes and may exceed 4 * w, so each row is located through it.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w_; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      Rgba& o = img.at(x, y);
      o.a = uint8_t(a);
      // Skipping clear pixels avoids dividing by zero and leaves their colour black.
      if (a == 0) continue;
      // Adding a / 2 rounds to nearest: a stored red of 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128.
      o.r = uint8_t((((p >> 16) & 255) * 255 + a / 2) / a);
      o.g = uint8_t((((p >> 8) & 255) * 255 + a / 2) / a);
      o.b = uint8_t(((p & 255) * 255 + a / 2) / a);
    }
  }
  return img;
}

cairo_surface_t* ToSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      uint32_t a = c.a;
      // Rounds to nearest, and the result cannot exceed a, as premultiplied pixels require.
      auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
      row[x] = a << 24 | pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
    }
  }
  // Tells cairo that the pixels were changed without its drawing calls.
  cairo_surface_mark_dirty(s);
  return s;
}

void Canvas::Draw(const Image& img, double x, double y, double sx, double sy) const {
  cairo_surface_t* s = ToSurface(img);
  cairo_save(cr_);
  // Translating before scaling keeps x and y in the canvas's own units, unaffected by sx and sy.
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, sx, sy);
  cairo_set_source_surface(cr_, s, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BEST);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(s);
}

void Blit(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      int dx = x0 + x, dy = y0 + y;
      // Parts of src that fall outside dst are dropped, so x0 and y0 may be negative.
      if (dx >= 0 && dy >= 0 && dx < dst.w && dy < dst.h) dst.at(dx, dy) = src.at(x, y);
    }
}

void BleedEdges(Image& img, int passes) {
  std::vector<uint8_t> known(img.px.size());
  for (size_t i = 0; i < img.px.size(); ++i) known[i] = img.px[i].a > 0;
  for (int pass = 0; pass < passes; ++pass) {
    // Newly coloured pixels are marked in a copy, so they count as neighbours only from the next
    // pass. Colour thus spreads exactly one pixel a pass, whatever the scan direction.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        size_t i = size_t(y) * img.w + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
            size_t j = size_t(ny) * img.w + nx;
            if (!known[j]) continue;
            r += img.px[j].r, g += img.px[j].g, b += img.px[j].b, ++n;
          }
        if (n == 0) continue;
        img.px[i] = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0};
        next[i] = 1;
      }
    known.swap(next);
  }
}

void EnsureParent(const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

void WritePng(const std::string& path, const Image& img, bool opaque) {
  EnsureParent(path);
  // The data goes to a temporary name and is renamed once complete, so a failed encoding leaves no
  // partial file under the final name.
  std::string tmp = path + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where its structures and the file are released
  // before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("PNG encoding failed for " + path);
  }
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  // Rows unfiltered: the app decodes these on every start (a 2048-wide sheet before the menu's
  // first frame), and unfiltered rows decode in about half the time of adaptively filtered ones;
  // the art's flat areas and transparent gaps compress as well or better so (within a few per
  // cent on the soft backgrounds).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, img.w, img.h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    size_t k = 0;
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      row[k++] = c.r, row[k++] = c.g, row[k++] = c.b;
      // Opaque files take three bytes a pixel and drop alpha without blending, so the row buffer
      // is then only partly used.
      if (!opaque) row[k++] = c.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  std::filesystem::rename(tmp, path);
}

Image ReadPng(const std::string& path) {
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) throw std::runtime_error("cannot read " + path);
  pi.format = PNG_FORMAT_RGBA;
  Image img(int(pi.width), int(pi.height));
  // A row stride of 0 means tightly packed rows from the top, which is how Image stores its
  // pixels.
  if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) throw std::runtime_error("cannot decode " + path);
  return img;
}

}  // namespace art
