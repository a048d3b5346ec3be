// The two bundled designs' pictures, as a saved design stores them:
//   Designs/MainTex<n>          1024 x 1024 colour texture, opaque
//   Designs/Maskazasljokice<n>  1024 x 1024 glitter mask: opaque white under glitter paint,
//                               transparent black elsewhere
//   Designs/thumbScreenShoot<n> 270 x 270 RGB gallery thumbnail
// Bands are painted the way the brush paints through the pattern stencil: eight copies of a
// pattern side by side, in one colour.
#include "Draw.h"
#include "Faces.h"
#include "Jobs.h"
#include "Patterns.h"
#include "Scenery.h"

namespace art {
namespace {

struct Band {
  int pattern;
  int row;  // top row of the band in the picture
  uint32_t colour;
  bool glitter;
};

struct Design {
  uint32_t dye;
  std::vector<Band> bands;
  int face;
  int background;
};

void PaintBand(const Canvas& colour, const Canvas& mask, const Band& b) {
  Image motif = PatternPicture(b.pattern, b.colour);
  Image white = PatternPicture(b.pattern, 0xFFFFFF);
  for (int k = 0; k < 8; ++k) {
    colour.Draw(motif, k * kPatternSize, b.row);
    if (b.glitter) mask.Draw(white, k * kPatternSize, b.row);
  }
}

}  // namespace

void JobDesigns(const JobContext& ctx) {
  const Design designs[] = {
      {0xF4A6C6, {{11, 690, 0xFFFFFF, false}, {0, 200, 0xD6518F, false}, {2, 830, 0xE8B64C, true}}, 0, 0},
      {0x8FDCC0, {{6, 700, 0xFFFFFF, false}, {5, 190, 0xF7C948, true}, {20, 840, 0xD94452, false}}, 3, 4},
  };
  for (int n = 0; n < 2; ++n) {
    const Design& d = designs[n];
    Canvas colour(1024, 1024), mask(1024, 1024);
    Hex(colour.cr(), d.dye);
    cairo_paint(colour.cr());
    for (const Band& b : d.bands) PaintBand(colour, mask, b);
    Image tex = colour.ToImage();
    Image glitter = mask.ToImage();
    // the brush writes glitter whole or not at all
    for (Rgba& p : glitter.px) p = p.a > 0 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
    const std::string dir = ctx.out + "/Designs/";
    WritePng(dir + "MainTex" + std::to_string(n) + ".png", tex, true);
    WritePng(dir + "Maskazasljokice" + std::to_string(n) + ".png", glitter);

    Canvas thumb(270, 270);
    thumb.Draw(BackgroundPicture(d.background, 540, 960), 0, -180, 0.5, 0.5);
    Image face = FacePicture(d.face);
    DrawTexturedEgg(thumb, tex, &face, 135, 140, 150, 200);
    WritePng(dir + "thumbScreenShoot" + std::to_string(n) + ".png", thumb.ToImage(), true);
  }
}

}  // namespace art
