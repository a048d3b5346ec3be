// Shape paths for the code-drawn art.
#include "Draw.h"

#include <cmath>

namespace art {

// Builds shapes as cairo paths and sets the colours to fill them with. The path functions add to
// the context's current path and leave filling or stroking to the caller, so several shapes can be
// gathered first; Hex and VerticalGradient replace the source. EggShading is the exception, as it
// paints by itself.
void Hex(cairo_t* cr, uint32_t rgb, double alpha) {
  // 0xFF8000 gives red 255/255, green 128/255 (about 0.5) and blue 0.
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  // Cairo joins each arc to the one before with a straight line, which draws the sides. The radius
  // should not exceed half of w or h, or the corner centres cross over.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up when turn is 0. Five points make ten corners 36 degrees apart, outer and
    // inner in turn.
    double a = -kPi / 2 + turn + i * kPi / points;
    double r = (i % 2 == 0) ? rOut : rIn;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.15, cy + s * 0.1, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.15, cy + s * 0.1, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  // Points already in the path keep their place after the restore, so only the shape is stretched
  // and a later stroke keeps an even pen width. Both radii must be non-zero, since a zero scale
  // cannot be inverted.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void PetalsPath(cairo_t* cr, double cx, double cy, int petals, double reach, double width, double turn) {
  for (int i = 0; i < petals; ++i) {
    double a = turn + i * 2 * kPi / petals;
    // The ellipse's centre lies half the reach out, so a reach of 40 puts it at 20 and the petal
    // spans 0 to 40.
    EllipsePath(cr, cx + std::cos(a) * reach / 2, cy + std::sin(a) * reach / 2, reach / 2, width / 2, a);
  }
}

void DiamondPath(cairo_t* cr, double cx, double cy, double hw, double hh) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - hh);
  cairo_line_to(cr, cx + hw, cy);
  cairo_line_to(cr, cx, cy + hh);
  cairo_line_to(cr, cx - hw, cy);
  cairo_close_path(cr);
}

void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
  double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::hypot(dx, dy);
  // The normal is scaled to w, so the two ends must differ for len to be non-zero. Each side
  // bulges three quarters of w: 10 gives a leaf 15 across.
  double nx = -dy / len * w, ny = dx / len * w;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, mx + nx, my + ny, mx + nx, my + ny, x1, y1);
  cairo_curve_to(cr, mx - nx, my - ny, mx - nx, my - ny, x0, y0);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  auto stop = [g](double at, uint32_t c) {
    cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
  };
  stop(0, top);
  stop(1, bottom);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(g);
}

}  // namespace art

namespace art {

void EggPath(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 360; ++i) {
    double t = i * kPi / 180;
    // The sine term widens the half with larger y and narrows the other: the factor is about 1.09
    // at 45 degrees and 0.91 at 315.
    double x = std::cos(t) * (1 + 0.13 * std::sin(t)), y = std::sin(t);
    cairo_line_to(cr, cx + x * w / 2, cy + y * h / 2 + h * 0.04);
  }
  cairo_close_path(cr);
}

void EggShading(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_save(cr);
  EggPath(cr, cx, cy, w, h);
  // Clipping uses up the current path, and a path left pending by the caller would join the clip,
  // so start with none.
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - w * 0.18, cy - h * 0.2, w * 0.05, cx, cy, w * 0.72);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 0.25, 0.1, 0.2, 0.10);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.1, 0.2, 0.30);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace art
