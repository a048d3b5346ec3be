// The 2-D egg and the background scenes (portrait, soft and calm behind a bright egg).
#include "Scenery.h"

#include <cmath>
#include <functional>
#include <vector>

#include "Draw.h"

namespace art {

// Draws with cairo a flat egg wearing a colour texture, and holds a table of scene painters that
// each fill a whole picture. The egg goes down in layers: shadow, then texture and optional face
// clipped to the outline, then shading over both. A scene paints from back to front with shared
// helpers for flowers, clouds, glows and hills. Index, name and painter come from the same table
// and so stay in step. Scattered items use generators with fixed seeds, so a changed, added or
// reordered draw moves whatever follows it.
void DrawTexturedEgg(const Canvas& canvas, const Image& texture, const Image* face, double cx, double cy, double w,
                     double h) {
  cairo_t* cr = canvas.cr();
  // contact shadow
  cairo_pattern_t* s = cairo_pattern_create_radial(cx, cy + h * 0.53, 0, cx, cy + h * 0.53, w * 0.5);
  cairo_pattern_add_color_stop_rgba(s, 0, 0.2, 0.1, 0.15, 0.35);
  cairo_pattern_add_color_stop_rgba(s, 1, 0.2, 0.1, 0.15, 0);
  cairo_set_source(cr, s);
  EllipsePath(cr, cx, cy + h * 0.53, w * 0.5, h * 0.07);
  cairo_fill(cr);
  cairo_pattern_destroy(s);

  // The clip keeps texture and face inside the outline; the restore lifts it again, so the shading
  // and the caller's later drawing are not cut.
  cairo_save(cr);
  EggPath(cr, cx, cy, w, h);
  cairo_clip(cr);
  // Half the texture's width spans the egg and its middle lands on cx. For a texture 1024 wide and
  // w = 256, sx is 0.5 and the left edge sits at cx - 256, so columns 256 to 767 show and the clip
  // drops the rest.
  double sx = w / (texture.w / 2.0), sy = h / double(texture.h);
  canvas.Draw(texture, cx - w / 2 - texture.w / 4.0 * sx, cy - h / 2 + h * 0.04, sx, sy);
  if (face) {
    double fs = w * 0.95 / face->w;
    canvas.Draw(*face, cx - face->w * fs / 2, cy - face->h * fs / 2 + h * 0.06, fs, fs);
  }
  cairo_restore(cr);
  EggShading(cr, cx, cy, w, h);
}

namespace {

void Flower(cairo_t* cr, double x, double y, double r, uint32_t petal, uint32_t centre, double turn) {
  Hex(cr, petal);
  PetalsPath(cr, x, y, 5, r * 2, r * 1.1, turn);
  cairo_fill(cr);
  Hex(cr, centre);
  CirclePath(cr, x, y, r * 0.42);
  cairo_fill(cr);
}

// The four shapes form one path with one fill, so a translucent cloud has no brighter patches
// where they overlap. It spans x - 30 s to x + 100 s.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  Hex(cr, 0xFFFFFF, alpha);
  CirclePath(cr, x, y, 30 * s);
  CirclePath(cr, x + 34 * s, y - 16 * s, 38 * s);
  CirclePath(cr, x + 72 * s, y, 28 * s);
  RoundedRect(cr, x - 10 * s, y - 4 * s, 100 * s, 34 * s, 17 * s);
  cairo_fill(cr);
}

// Paints the whole canvas, not a disc: past r the gradient keeps its last stop, which has alpha 0,
// so nothing changes there.
void Glow(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  double cr_ = ((rgb >> 16) & 255) / 255.0, cg = ((rgb >> 8) & 255) / 255.0, cb = (rgb & 255) / 255.0;
  cairo_pattern_add_color_stop_rgba(g, 0, cr_, cg, cb, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, cr_, cg, cb, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// The crest is a sine closed along the bottom edge. y grows downwards, so base - amp is the
// highest point and the gradient starts there: base 550 and amp 30 give a crest between 520 and
// 580.
void Hill(cairo_t* cr, double w, double h, double base, double amp, double period, double phase, uint32_t top,
          uint32_t bottom) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 4) cairo_line_to(cr, x, base + amp * std::sin(2 * kPi * x / period + phase));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  VerticalGradient(cr, base - amp, h, top, bottom);
  cairo_fill(cr);
}

using Scene = std::function<void(cairo_t*, double w, double h)>;

struct Background {
  const char* name;
  Scene draw;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<Background>& Scenes() {
  static const std::vector<Background> scenes = {
      {"Meadow",
       [](cairo_t* cr, double w, double h) {
         VerticalGradient(cr, 0, h * 0.6, 0x9FD8F5, 0xE8F6FB);
         cairo_paint(cr);
         Glow(cr, w * 0.8, h * 0.12, w * 0.35, 0xFFF3B0, 0.9);
         Hex(cr, 0xFFE68A);
         CirclePath(cr, w * 0.8, h * 0.12, w * 0.08);
         cairo_fill(cr);
         Cloud(cr, w * 0.1, h * 0.18, w / 540, 0.85);
         Hill(cr, w, h, h * 0.55, h * 0.03, w * 1.3, 0.5, 0xB8E08A, 0x9CCF6E);
         Hill(cr, w, h, h * 0.64, h * 0.025, w * 0.9, 2.0, 0x9BD272, 0x6FB454);
         Rng rng(7);
         const uint32_t petals[] = {0xFFFFFF, 0xFFD1E0, 0xFFF0A0, 0xE6D5FF};
         for (int i = 0; i < 70; ++i) {
           // The near hill's crest is at most 0.665 h down, so from 0.68 h on the flowers stand on
           // grass. The radius grows from 3 there to 10 at the bottom edge, which gives depth.
           double y = rng.Uniform(h * 0.68, h);
           double r = 3 + (y - h * 0.68) / (h * 0.32) * 7;
           // One draw a statement: within a call's arguments the order is the compiler's choice.
           // Turn before place, as the first art was drawn.
           double turn = rng.Uniform(0, 1);
           double x = rng.Uniform(0, w);
           Flower(cr, x, y, r, petals[i % 4], 0xF5B942, turn);
         }
       }},
      {"Sky",
       [](cairo_t* cr, double w, double h) {
         VerticalGradient(cr, 0, h, 0x7CC4F0, 0xDDF1FB);
         cairo_paint(cr);
         Glow(cr, w * 0.5, h * 0.45, w * 0.8, 0xFFFFFF, 0.35);
         Rng rng(11);
         for (int i = 0; i < 9; ++i) {
           // Last argument first, as the first art was drawn (see Meadow).
           double alpha = rng.Uniform(0.55, 0.95);
           double size = rng.Uniform(0.6, 1.5);
           double y = rng.Uniform(20, h - 80);
           double x = rng.Uniform(-60, w - 40);
           Cloud(cr, x, y, size * w / 540, alpha);
         }
       }},
      {"WoodTable",
       [](cairo_t* cr, double w, double h) {
         double edge = h * 0.62;
         VerticalGradient(cr, 0, edge, 0xFBF1E4, 0xF3E1CC);
         cairo_paint(cr);
         for (double x = 0; x < w; x += 36) {
           Hex(cr, 0xEFD9C0, 0.6);
           cairo_rectangle(cr, x, 0, 12, edge);
           cairo_fill(cr);
         }
         Rng rng(3);
         const uint32_t planks[] = {0xC98E5E, 0xBF8455, 0xD29A69, 0xC48A5A};
         int p = 0;
         // Planks are 0.085 h high, so five of them cover the 0.38 h below the edge and the last
         // runs off the bottom. A plank shades into the colour the next one starts with.
         for (double y = edge; y < h; y += h * 0.085, ++p) {
           double ph = h * 0.085;
           VerticalGradient(cr, y, y + ph, planks[p % 4], planks[(p + 1) % 4]);
           cairo_rectangle(cr, 0, y, w, ph);
           cairo_fill(cr);
           for (int g = 0; g < 5; ++g) {
             double gy = y + rng.Uniform(6, ph - 6);
             cairo_move_to(cr, 0, gy);
             // The wavelength is drawn anew for each point, which makes the line waver. A width of
             // 540 takes 55 draws a line, so another width or step also moves the later grain.
             for (double x = 0; x <= w; x += 10)
               cairo_line_to(cr, x, gy + 2.5 * std::sin(x / rng.Uniform(40, 90) + g));
             Hex(cr, 0x8F5A35, 0.22);
             cairo_set_line_width(cr, 1.6);
             cairo_stroke(cr);
           }
           Hex(cr, 0x7A4A2B, 0.45);
           cairo_rectangle(cr, 0, y, w, 2);
           cairo_fill(cr);
         }
         // Comes after the planks so that the lip covers the first plank's seam line.
         VerticalGradient(cr, edge, edge + 14, 0xE0AC7A, 0xC98E5E);
         cairo_rectangle(cr, 0, edge, w, 14);
         cairo_fill(cr);
       }},
      {"Pastel",
       [](cairo_t* cr, double w, double h) {
         cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
         cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.90);
         cairo_pattern_add_color_stop_rgb(g, 0.5, 0.90, 0.86, 1.0);
         cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.96, 0.91);
         cairo_set_source(cr, g);
         cairo_paint(cr);
         cairo_pattern_destroy(g);
         Glow(cr, w * 0.15, h * 0.2, w * 0.6, 0xFFFFFF, 0.5);
         Rng rng(29);
         for (int i = 0; i < 14; ++i) {
           // Declarators in one declaration are evaluated left to right, so these three draws have
           // a fixed order.
           double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(30, 90) * w / 540;
           Glow(cr, x, y, r, i % 2 ? 0xFFFFFF : 0xFFE0EC, 0.35);
         }
         Glow(cr, w * 0.9, h * 0.7, w * 0.6, 0xFFF6D8, 0.45);
         Glow(cr, w * 0.3, h * 0.9, w * 0.5, 0xD9F7EC, 0.5);
       }},
      {"SpringFlowers",
       [](cairo_t* cr, double w, double h) {
         VerticalGradient(cr, 0, h, 0xF4FBE6, 0xD7EFC0);
         cairo_paint(cr);
         Rng rng(19);
         const uint32_t petals[] = {0xF7B6C8, 0xFFE08A, 0xC9B8F2, 0xFFFFFF, 0xFFC39E};
         for (int i = 0; i < 46; ++i) {
           double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(10, 22) * w / 540;
           Hex(cr, 0x9CCB7C, 0.8);
           LeafPath(cr, x, y, x + r * 1.8, y + r * 1.4, r * 0.45);
           cairo_fill(cr);
           Flower(cr, x, y, r, petals[i % 5], 0xF2A93B, rng.Uniform(0, 1));
         }
         Glow(cr, w * 0.5, h * 0.5, w * 0.6, 0xFFFFFF, 0.55);
       }},
      {"Dots",
       [](cairo_t* cr, double w, double h) {
         VerticalGradient(cr, 0, h, 0xFFE3D3, 0xFFD3C4);
         cairo_paint(cr);
         double step = w / 6;
         for (int row = 0; row * step * 0.87 < h + step; ++row)
           for (int col = -1; col * step < w + step; ++col) {
             // Rows lie 0.87 of a step apart, about the height of an equilateral triangle, and odd
             // rows shift by half a step, so dots are nearly evenly spaced. At w = 540 the step is
             // 90, the rows are 78.3 apart and the shift is 45.
             double x = col * step + (row % 2) * step / 2, y = row * step * 0.87;
             Hex(cr, row % 3 == 0 ? 0xFFFFFF : 0xFFB9A6, row % 3 == 0 ? 0.9 : 0.55);
             CirclePath(cr, x, y, step * 0.18);
             cairo_fill(cr);
           }
         Glow(cr, w * 0.5, h * 0.45, w * 0.7, 0xFFF8F2, 0.6);
       }},
      {"Twilight",
       [](cairo_t* cr, double w, double h) {
         VerticalGradient(cr, 0, h, 0x9C8FD6, 0xF3C6D9);
         cairo_paint(cr);
         Rng rng(23);
         for (int i = 0; i < 60; ++i) {
           double x = rng.Uniform(0, w), y = rng.Uniform(0, h * 0.7), r = rng.Uniform(2, 6);
           Hex(cr, 0xFFFFFF, rng.Uniform(0.5, 0.95));
           StarPath(cr, x, y, r, r * 0.45, 4, 0);
           cairo_fill(cr);
         }
         Hex(cr, 0xFFF6D6);
         CirclePath(cr, w * 0.22, h * 0.14, w * 0.07);
         cairo_fill(cr);
         // A disc in the sky's top colour bites into the pale one and leaves a crescent; it has to
         // follow the gradient if that colour changes.
         Hex(cr, 0x9C8FD6);
         CirclePath(cr, w * 0.25, h * 0.125, w * 0.06);
         cairo_fill(cr);
         Hill(cr, w, h, h * 0.8, h * 0.02, w * 1.1, 1.0, 0xE7B3CF, 0xD79CC0);
       }},
  };
  return scenes;
}

}  // namespace

int BackgroundCount() { return int(Scenes().size()); }
// There is no range check: i must lie between 0 and BackgroundCount() - 1, here and in
// BackgroundPicture.
std::string BackgroundName(int i) { return Scenes()[i].name; }

Image BackgroundPicture(int i, int w, int h) {
  Canvas c(w, h);
  Scenes()[i].draw(c.cr(), w, h);
  return c.ToImage();
}

}  // namespace art
