// The interface's triangles drawn into a picture in memory as the GL renderer's interface shader
// draws them into the window, to within a step of rounding: vertices snapped to 1/256 of a
// pixel, pixel centres sampled, texels filtered linearly and clamped at the texture's edges, the
// straight colour blended over what lies under it. A start shows its first frame this way while
// a software GL driver is still building the code for its drawing states.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

// Screen pixels from the bottom left; u, v as GL samples them; straight colour.
struct InterfaceVertex {
  float x, y, u, v;
  float r, g, b, a;
};

// What a triangle's pixels sample: RGBA texels (a picture), one byte of coverage per texel (the
// glyph atlas), or neither (plain colour). The first row is v = 0, as uploaded to GL.
struct InterfaceTexels {
  const Color32* rgba = nullptr;
  const uint8_t* coverage = nullptr;
  int width = 0, height = 0;
};

// Pixels [x0, x1) x [y0, y1), counted from the bottom left.
struct RasterBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class InterfaceRaster {
 public:
  // Large batches and fills are split into bands of rows drawn at once on this many threads
  // (the calling one among them); 1 draws everything on the calling thread.
  explicit InterfaceRaster(int bands = DefaultBands());
  static int DefaultBands();

  // A picture of width x height, every pixel the colour at full alpha (transparent black without).
  void Begin(int width, int height, std::optional<Color> clear = {});
  // The box filled with the colour at full alpha, as a GL clear of the window does.
  void Clear(RasterBox box, Color color);
  // Triangles (three vertices each) inside the scissor; opaque: written, not blended.
  void Triangles(const InterfaceVertex* vertices, size_t count, const InterfaceTexels& texels, bool opaque,
                 RasterBox scissor);

  int width() const { return width_; }
  int height() const { return height_; }
  // Each pixel's bytes are blue, green, red, alpha; rows from the top, as a window keeps them.
  const uint32_t* pixels() const { return pixels_.get(); }
  // The pixel x, y from the bottom left.
  Color32 At(int x, int y) const;

 private:
  void Triangle(const InterfaceVertex* v, const InterfaceTexels& texels, bool opaque, RasterBox box,
                std::vector<uint64_t>& blended);
  // work(band's rows, its scratch) for the bands of rows [y0, y1) at once; one band when fewer
  // than `pixels` are at stake.
  void Fill(RasterBox box, uint32_t pixel);
  template <typename Work>
  void InBands(int y0, int y1, size_t pixels, const Work& work);

  int bands_;
  int width_ = 0, height_ = 0;
  std::unique_ptr<uint32_t[]> pixels_;
  size_t size_ = 0;
  std::vector<std::vector<uint64_t>> blended_;  // per band: a row's texels, its two texel rows blended
};

}  // namespace eng
