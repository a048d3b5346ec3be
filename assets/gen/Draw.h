// Shape helpers shared by the code-drawn art (paths only; the caller fills or strokes).
#pragma once
#include <cairo.h>

#include <cstdint>

namespace art {

constexpr double kPi = 3.14159265358979323846;

// Sets the source colour from 0xRRGGBB and an opacity.
void Hex(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A star with its first point straight up.
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn = 0);
// A heart of width about size, centred on (cx, cy).
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
// Petals as ellipses around the centre.
void PetalsPath(cairo_t* cr, double cx, double cy, int petals, double reach, double width, double turn = 0);
void DiamondPath(cairo_t* cr, double cx, double cy, double hw, double hh);
// A pointed leaf from (x0, y0) to (x1, y1), width w at its middle.
void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double w);
// A vertical gradient from top colour to bottom colour over y0..y1.
void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);

// A small deterministic random generator (the same seed gives the same art everywhere).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Uniform(double lo = 0, double hi = 1) { return lo + (hi - lo) * (Next() % 1000000) / 1000000.0; }

 private:
  uint32_t s_;
};

}  // namespace art

namespace art {
// An egg outline centred on (cx, cy), w wide and h tall, narrower at the top.
void EggPath(cairo_t* cr, double cx, double cy, double w, double h);
// Soft light from the upper left and a shadowed rim, over whatever the egg path was filled with.
void EggShading(cairo_t* cr, double cx, double cy, double w, double h);
}  // namespace art
