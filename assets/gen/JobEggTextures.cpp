// The egg's start pictures and the stencil's base pictures (all opaque-free of surprises:
// exact pixel values, no filtering).
//   Texture/Egg/MainTexStart      1024 x 1024 eggshell white, opaque
//   Texture/Egg/GlitterMaskStart  1024 x 1024 transparent black (no glitter anywhere)
//   Texture/Egg/StencilBase       1024 x 1024 (255, 255, 255, 0): red 255 keeps the brush out,
//                                  alpha 0 keeps the stencil surface invisible
//   Texture/Egg/StencilBrushPreview 128 x 128 transparent; receives the stencil's brush
//   Texture/Egg/GlitterSparkle    256 x 256 tileable sparkle picture for the glitter shading
#include <cmath>

#include "Draw.h"
#include "Image.h"
#include "Jobs.h"

namespace art {

const Rgba kEggshell{250, 246, 238, 255};
const Rgba kStencilClosed{255, 255, 255, 0};

void JobEggTextures(const JobContext& ctx) {
  const std::string dir = ctx.out + "/Texture/Egg/";
  WritePng(dir + "MainTexStart.png", Image(1024, 1024, kEggshell));
  WritePng(dir + "GlitterMaskStart.png", Image(1024, 1024, Rgba{0, 0, 0, 0}));
  WritePng(dir + "StencilBase.png", Image(1024, 1024, kStencilClosed));
  WritePng(dir + "StencilBrushPreview.png", Image(128, 128, Rgba{0, 0, 0, 0}));

  // Sparkles: small soft four-point glints, placed on a torus so the picture tiles.
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  Hex(cr, 0x000000);
  cairo_paint(cr);
  Rng rng(20260401);
  for (int i = 0; i < 140; ++i) {
    double x = rng.Uniform(0, 256), y = rng.Uniform(0, 256), r = rng.Uniform(1.2, 4.5);
    double v = rng.Uniform(0.45, 1.0);
    for (int dx : {-256, 0, 256})
      for (int dy : {-256, 0, 256}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x + dx, y + dy, 0, x + dx, y + dy, r * 2.2);
        cairo_pattern_add_color_stop_rgba(g, 0, v, v, v, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, v, v, v, 0);
        cairo_set_source(cr, g);
        StarPath(cr, x + dx, y + dy, r * 2.2, r * 0.45, 4, i * 0.3);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      }
  }
  WritePng(dir + "GlitterSparkle.png", c.ToImage(), true);
}

}  // namespace art
