// Pysanka-style band motifs drawn with cairo; each is drawn three times, shifted a tile to
// either side, so shapes that cross the left or right edge wrap around.
#include "Patterns.h"

#include <cmath>
#include <functional>

#include "Draw.h"

namespace art {
namespace {

using Motif = std::function<void(cairo_t*)>;

// Adds bars at y 4 to 4 + w and 124 - w to 124, mirrored about y = 64: w = 6 gives 4..10 and
// 118..124. The fill paints the whole current path, so a motif has to stroke or fill its own
// shapes before calling this.
void Borders(cairo_t* cr, double w = 6) {
  cairo_rectangle(cr, -2, 4, 132, w);
  cairo_rectangle(cr, -2, 124 - w, 132, w);
  cairo_fill(cr);
}

// Consumes the current path, so whatever is added next starts fresh. Round caps reach width / 2
// past each open end. The line settings stay in force until DrawWrapped restores the state.
void Stroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Only appends to the path; the caller strokes it. The phase is a shift in x units, not radians:
// 32 with a period of 64 is half a wave. The period has to divide 128, or the line's height at x =
// 0 and x = 128 differs and the tile shows a step.
void SineLine(cairo_t* cr, double y, double amp, double period, double phase) {
  cairo_move_to(cr, -4, y + amp * std::sin(2 * kPi * (-4 + phase) / period));
  for (double x = -4; x <= 132; x += 1) cairo_line_to(cr, x, y + amp * std::sin(2 * kPi * (x + phase) / period));
}

struct PatternDef {
  const char* title;
  Motif draw;
};

// Built once, on the first call, and kept for the whole run. A motif's position here is its index,
// which JobPatterns puts into the sprite names and grid cells, so inserting or reordering entries
// renumbers the pictures after them.
const std::vector<PatternDef>& Defs() {
  static const std::vector<PatternDef> defs = {
      {"zigzag",
       [](cairo_t* cr) {
         Borders(cr);
         for (int row = 0; row < 2; ++row) {
           double y0 = row == 0 ? 34 : 66, y1 = y0 + 28;
           cairo_move_to(cr, -16, y1);
           // Odd k are the peaks (y0), even k the valleys (y1). x = 0 is k = 1 and x = 128 is k =
           // 9, both peaks, so the zigzag meets itself at the edge.
           for (int k = 0; k <= 9; ++k) cairo_line_to(cr, -16 + k * 16, (k % 2) ? y0 : y1);
           Stroke(cr, 8);
         }
       }},
      {"waves",
       [](cairo_t* cr) {
         SineLine(cr, 52, 16, 64, 0);
         Stroke(cr, 9);
         SineLine(cr, 80, 16, 64, 0);
         Stroke(cr, 5);
         for (int k = 0; k < 2; ++k) {
           // The beads sit at the waves' extremes. y grows downwards, so at x = 16 and 80, where
           // the sine is +1, the waves are at their lowest and the bead goes below; at x = 48 and
           // 112 it goes above.
           CirclePath(cr, 16 + 64 * k, 104, 6);
           CirclePath(cr, 48 + 64 * k, 24, 6);
         }
         cairo_fill(cr);
       }},
      {"dots",
       [](cairo_t* cr) {
         for (int k = 0; k < 4; ++k) {
           CirclePath(cr, 16 + 32 * k, 36, 11);
           // For k = 0 the dot is centred on the left edge; its missing half appears at the right
           // edge from the copy shifted by a tile.
           CirclePath(cr, 32 * k, 92, 11);
           CirclePath(cr, 32 * k, 36, 4.5);
           CirclePath(cr, 16 + 32 * k, 92, 4.5);
           CirclePath(cr, 8 + 16 * k * 2, 64, 3.5);
           CirclePath(cr, 24 + 16 * k * 2, 64, 3.5);
         }
         cairo_fill(cr);
       }},
      {"diamonds",
       [](cairo_t* cr) {
         // Under the even-odd rule the three nested diamonds, filled as one path, come out as ink,
         // gap, ink. Filling them one by one would give a solid diamond.
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         for (int k = 0; k < 2; ++k) {
           DiamondPath(cr, 32 + 64 * k, 64, 28, 46);
           DiamondPath(cr, 32 + 64 * k, 64, 17, 28);
           DiamondPath(cr, 32 + 64 * k, 64, 8, 13);
         }
         cairo_fill(cr);
         for (int k = 0; k < 3; ++k) DiamondPath(cr, 64 * k, 64, 7, 11);
         cairo_fill(cr);
         Borders(cr, 5);
       }},
      {"hearts",
       [](cairo_t* cr) {
         HeartPath(cr, 32, 60, 46);
         HeartPath(cr, 96, 68, 46);
         cairo_fill(cr);
         for (int k = 0; k < 2; ++k) {
           CirclePath(cr, 64 * k, 30, 5);
           CirclePath(cr, 64 * k, 98, 5);
         }
         cairo_fill(cr);
       }},
      {"stars",
       [](cairo_t* cr) {
         StarPath(cr, 32, 46, 26, 11, 5);
         StarPath(cr, 96, 84, 26, 11, 5);
         StarPath(cr, 96, 28, 10, 4.5, 5);
         StarPath(cr, 32, 100, 10, 4.5, 5);
         cairo_fill(cr);
       }},
      {"flowers",
       [](cairo_t* cr) {
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k;
           // The second flower is turned by 30 degrees, half the 60 degree step between six
           // petals.
           PetalsPath(cr, cx, 64, 6, 27, 15, kPi / 6 * k);
           cairo_fill(cr);
           CirclePath(cr, cx, 64, 9);
           // Erases a disc of radius 9 down to transparency, then a 5.5 disc is inked inside it,
           // leaving a clear ring 3.5 wide. The operator has to go back to OVER first, or the
           // later fills would erase too.
           cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
           cairo_fill(cr);
           cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
           CirclePath(cr, cx, 64, 5.5);
           cairo_fill(cr);
         }
         for (int k = 0; k < 3; ++k) {
           CirclePath(cr, 64 * k, 24, 5);
           CirclePath(cr, 64 * k, 104, 5);
         }
         cairo_fill(cr);
       }},
      {"vine",
       [](cairo_t* cr) {
         SineLine(cr, 64, 12, 128, 0);
         Stroke(cr, 5);
         for (int k = 0; k < 4; ++k) {
           double x = 16 + 32 * k;
           // Repeats the formula of the SineLine above so each leaf grows out of the stem; at x =
           // 16, y is about 72.5. The 12 and 128 have to change in both places.
           double y = 64 + 12 * std::sin(2 * kPi * x / 128);
           double dir = (k % 2) ? 1 : -1;
           LeafPath(cr, x, y, x + 14, y + dir * 34, 9);
         }
         cairo_fill(cr);
         for (int k = 0; k < 4; ++k) {
           double x = 32 * k;
           CirclePath(cr, x, (k % 2) ? 26 : 102, 5);
         }
         cairo_fill(cr);
       }},
      {"spirals",
       [](cairo_t* cr) {
         for (int k = 0; k < 4; ++k) {
           double cx = 16 + 32 * k, cy = 64;
           // Flip negates both x and y, which turns every second spiral by half a turn rather than
           // mirroring it, so all wind the same way.
           double flip = k % 2 ? -1 : 1;
           // With no current point the first cairo_line_to acts as a move, so the spiral starts at
           // its own centre. It makes 1.8 turns and ends at a radius of about 14.5.
           cairo_new_path(cr);
           for (double t = 0; t <= 3.6 * kPi; t += 0.04) {
             double r = 1.5 + t * 1.15;
             cairo_line_to(cr, cx + flip * r * std::cos(t), cy + r * std::sin(t) * flip);
           }
           Stroke(cr, 4.5);
         }
         for (int k = 0; k < 4; ++k) {
           CirclePath(cr, 32 * k, 36, 4);
           CirclePath(cr, 32 * k, 92, 4);
         }
         cairo_fill(cr);
         Borders(cr, 5);
       }},
      {"wolf teeth",
       [](cairo_t* cr) {
         for (int k = -1; k < 9; ++k) {
           double x = k * 16;
           cairo_move_to(cr, x, 12);
           cairo_line_to(cr, x + 16, 12);
           cairo_line_to(cr, x + 8, 52);
           cairo_close_path(cr);
           // The lower teeth are shifted by 8, half a tooth, against the upper ones. The tips stop
           // at y = 52 and 76, leaving a band for the dots at y = 64, which line up with the upper
           // tips.
           cairo_move_to(cr, x + 8, 116);
           cairo_line_to(cr, x + 24, 116);
           cairo_line_to(cr, x + 16, 76);
           cairo_close_path(cr);
         }
         cairo_fill(cr);
         for (int k = 0; k < 8; ++k) CirclePath(cr, 8 + 16 * k, 64, 3.5);
         cairo_fill(cr);
         Borders(cr, 5);
       }},
      {"crosses",
       [](cairo_t* cr) {
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k, cy = 64;
           for (int a = 0; a < 4; ++a) {
             // Points are transformed as they are added and the path is not part of the saved
             // state, so the restore drops the rotation but keeps the arm. All four arms then go
             // into one fill.
             cairo_save(cr);
             cairo_translate(cr, cx, cy);
             cairo_rotate(cr, a * kPi / 2);
             cairo_move_to(cr, -5, 0);
             cairo_line_to(cr, -4, -18);
             cairo_line_to(cr, -11, -27);
             cairo_line_to(cr, 11, -27);
             cairo_line_to(cr, 4, -18);
             cairo_line_to(cr, 5, 0);
             cairo_close_path(cr);
             cairo_restore(cr);
           }
           cairo_fill(cr);
         }
         for (int k = 0; k < 3; ++k) {
           DiamondPath(cr, 64 * k, 64, 6, 6);
           CirclePath(cr, 64 * k, 26, 4);
           CirclePath(cr, 64 * k, 102, 4);
         }
         cairo_fill(cr);
       }},
      {"rosette",
       [](cairo_t* cr) {
         auto star8 = [cr](double cx, double cy, double r) {
           for (int a = 0; a < 8; ++a) {
             cairo_save(cr);
             cairo_translate(cr, cx, cy);
             cairo_rotate(cr, a * kPi / 4);
             // rhombi with a hairline gap between them, as drawn with a wax stylus
             cairo_move_to(cr, 0, -r * 0.12);
             cairo_line_to(cr, r * 0.30, -r * 0.42);
             cairo_line_to(cr, 0, -r);
             cairo_line_to(cr, -r * 0.30, -r * 0.42);
             cairo_close_path(cr);
             cairo_restore(cr);
           }
           cairo_fill(cr);
           // The rhombi start 0.12 r from the centre, so this disc of 0.07 r stands free: for r =
           // 50, a dot of radius 3.5 in an opening of radius 6.
           CirclePath(cr, cx, cy, r * 0.07);
           cairo_fill(cr);
         };
         star8(64, 64, 50);
         // This star and the one at x = 128 are the same star once the tile wraps, half of it
         // showing at each edge.
         star8(0, 64, 22);
         star8(128, 64, 22);
       }},
      {"scallops",
       [](cairo_t* cr) {
         for (int row = 0; row < 3; ++row) {
           double y = 30 + row * 34, off = (row % 2) * 16;
           for (int k = -1; k < 5; ++k) {
             // Starts each arc on its own; otherwise cairo would draw a straight line from the end
             // of the previous one.
             cairo_new_sub_path(cr);
             // Going from pi down to 0 passes through pi / 2, which points down the image, so the
             // arcs hang like cups. Their ends are 4 apart, and the round caps of the 6 wide
             // stroke close that gap.
             cairo_arc_negative(cr, off + 32 * k + 16, y, 14, kPi, 0);
           }
           Stroke(cr, 6);
         }
       }},
      {"checks",
       [](cairo_t* cr) {
         // Each 13 unit square sits 1.5 inside its 16 unit cell. The even number of columns keeps
         // the alternation going across the wrapped edge.
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 8; ++c)
             if ((r + c) % 2 == 0) RoundedRect(cr, c * 16 + 1.5, 32 + r * 16 + 1.5, 13, 13, 3);
         cairo_fill(cr);
         Borders(cr, 8);
       }},
      {"tulips",
       [](cairo_t* cr) {
         // dir = 1 grows the flower up from base, -1 grows it down. The first call runs from y =
         // 118 to petal tips at 42, the second from 10 to 86, each the other turned upside down.
         auto tulip = [cr](double cx, double base, double dir) {
           cairo_move_to(cr, cx, base);
           cairo_line_to(cr, cx, base - dir * 40);
           Stroke(cr, 4);
           double top = base - dir * 40;
           cairo_move_to(cr, cx - 14, top);
           cairo_curve_to(cr, cx - 16, top - dir * 22, cx - 10, top - dir * 30, cx - 8, top - dir * 34);
           cairo_line_to(cr, cx - 3, top - dir * 24);
           cairo_line_to(cr, cx, top - dir * 36);
           cairo_line_to(cr, cx + 3, top - dir * 24);
           cairo_line_to(cr, cx + 8, top - dir * 34);
           cairo_curve_to(cr, cx + 10, top - dir * 30, cx + 16, top - dir * 22, cx + 14, top);
           cairo_curve_to(cr, cx + 8, top + dir * 6, cx - 8, top + dir * 6, cx - 14, top);
           cairo_close_path(cr);
           LeafPath(cr, cx, base - dir * 10, cx - 16, base - dir * 30, 6);
           LeafPath(cr, cx, base - dir * 10, cx + 16, base - dir * 30, 6);
           cairo_fill(cr);
         };
         tulip(32, 118, 1);
         tulip(96, 10, -1);
       }},
      {"suns",
       [](cairo_t* cr) {
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k, cy = k ? 76 : 52, r = 15;
           CirclePath(cr, cx, cy, r);
           cairo_fill(cr);
           for (int a = 0; a < 12; ++a) {
             double t = a * kPi / 6;
             // Each ray is a thin triangle, 30 degrees from the next, from 4 units outside the
             // disc to 14. With r = 15 the tips reach 29 from the centre, so the suns, 64 apart,
             // don't touch.
             cairo_move_to(cr, cx + std::cos(t - 0.13) * (r + 4), cy + std::sin(t - 0.13) * (r + 4));
             cairo_line_to(cr, cx + std::cos(t) * (r + 14), cy + std::sin(t) * (r + 14));
             cairo_line_to(cr, cx + std::cos(t + 0.13) * (r + 4), cy + std::sin(t + 0.13) * (r + 4));
             cairo_close_path(cr);
           }
           cairo_fill(cr);
         }
       }},
      {"meander",
       [](cairo_t* cr) {
         for (int k = -1; k < 3; ++k) {
           double x = k * 64;
           cairo_move_to(cr, x, 96);
           cairo_line_to(cr, x + 40, 96);
           cairo_line_to(cr, x + 40, 40);
           cairo_line_to(cr, x + 12, 40);
           cairo_line_to(cr, x + 12, 72);
           cairo_line_to(cr, x + 26, 72);
           cairo_line_to(cr, x + 26, 58);
           // The baseline resumes from the foot of the hook as a separate subpath; a plain line
           // here would run from the hook's inner end. It stops at x + 64, where the next unit
           // begins.
           cairo_move_to(cr, x + 40, 96);
           cairo_line_to(cr, x + 64, 96);
         }
         // Set by hand instead of through Stroke, which would round the corners. Square caps add 4
         // units, half the line width, so the separate pieces overlap where they meet.
         cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
         cairo_set_line_width(cr, 8);
         cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
         cairo_stroke(cr);
         Borders(cr, 6);
       }},
      {"pine",
       [](cairo_t* cr) {
         cairo_move_to(cr, -4, 64);
         cairo_line_to(cr, 132, 64);
         Stroke(cr, 5);
         for (int k = 0; k < 8; ++k) {
           double x = k * 16 + 4;
           cairo_move_to(cr, x, 64);
           cairo_line_to(cr, x + 12, 38);
           cairo_move_to(cr, x, 64);
           cairo_line_to(cr, x + 12, 90);
         }
         Stroke(cr, 5);
         for (int k = 0; k < 4; ++k) {
           CirclePath(cr, 16 + 32 * k, 20, 4);
           CirclePath(cr, 16 + 32 * k, 108, 4);
         }
         cairo_fill(cr);
       }},
      {"berries",
       [](cairo_t* cr) {
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k, cy = k ? 72 : 60;
           CirclePath(cr, cx - 10, cy + 2, 10);
           CirclePath(cr, cx + 10, cy + 2, 10);
           CirclePath(cr, cx, cy + 18, 10);
           cairo_fill(cr);
           // stems from one twig, and a leaf off to the side
           cairo_move_to(cr, cx - 10, cy - 6);
           // The stems start 2 units inside the upper berries, whose tops are at cy - 8, so no gap
           // shows between them.
           cairo_line_to(cr, cx + 2, cy - 24);
           cairo_move_to(cr, cx + 10, cy - 6);
           cairo_line_to(cr, cx + 2, cy - 24);
           Stroke(cr, 3.5);
           LeafPath(cr, cx + 2, cy - 24, cx + 26, cy - 30, 7);
           cairo_fill(cr);
         }
         Borders(cr, 4);
       }},
      {"stripes",
       [](cairo_t* cr) {
         cairo_rectangle(cr, -2, 14, 132, 12);
         cairo_rectangle(cr, -2, 102, 132, 12);
         cairo_rectangle(cr, -2, 36, 132, 5);
         cairo_rectangle(cr, -2, 87, 132, 5);
         cairo_fill(cr);
         for (int k = 0; k < 8; ++k) CirclePath(cr, 8 + 16 * k, 64, 6);
         cairo_fill(cr);
       }},
      {"heart chain",
       [](cairo_t* cr) {
         for (int k = 0; k < 4; ++k) HeartPath(cr, 16 + 32 * k, 64, 22);
         cairo_fill(cr);
         for (int k = 0; k < 4; ++k) {
           CirclePath(cr, 32 * k, 40, 4);
           CirclePath(cr, 32 * k, 88, 4);
         }
         cairo_fill(cr);
         SineLine(cr, 22, 5, 32, 8);
         Stroke(cr, 4);
         // Phases 8 and 24 are half of the 32 period apart, so the lower line mirrors the upper
         // about y = 64: at x = 0 they are at 101 and 27.
         SineLine(cr, 106, 5, 32, 24);
         Stroke(cr, 4);
       }},
      {"braid",
       [](cairo_t* cr) {
         // two strands crossing at every x = 32k; the top strand alternates, the lower one
         // leaves a gap around the upper
         SineLine(cr, 64, 26, 64, 0);
         Stroke(cr, 9);
         cairo_save(cr);
         // Windows around the odd crossings (x = 32, 96), where the second strand goes over.
         // Inside them a 17 wide path of that strand is erased from the first, leaving 4 clear
         // units on each side of the 9 wide strand drawn later.
         for (int k = -1; k < 6; k += 2) cairo_rectangle(cr, 32 * k - 12, 20, 24, 88);
         cairo_clip(cr);
         SineLine(cr, 64, 26, 64, 32);
         cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
         Stroke(cr, 17);
         cairo_restore(cr);
         cairo_save(cr);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         // With the even-odd rule the big rectangle minus the windows becomes the clip, so the
         // second strand breaks off around the even crossings and passes under the first. x = 0
         // and x = 128 are both even, so the weave agrees at the edge.
         cairo_rectangle(cr, -40, 0, 208, 128);
         for (int k = -2; k < 6; k += 2) cairo_rectangle(cr, 32 * k - 11, 20, 22, 88);
         cairo_clip(cr);
         SineLine(cr, 64, 26, 64, 32);
         Stroke(cr, 9);
         cairo_restore(cr);
         Borders(cr, 4);
       }},
      {"tree of life",
       [](cairo_t* cr) {
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k;
           cairo_move_to(cr, cx, 112);
           cairo_line_to(cr, cx, 22);
           for (int b = 0; b < 3; ++b) {
             double y = 92 - b * 24;
             cairo_move_to(cr, cx, y);
             cairo_curve_to(cr, cx - 8, y - 4, cx - 16, y - 10, cx - 20, y - 20);
             cairo_move_to(cr, cx, y);
             cairo_curve_to(cr, cx + 8, y - 4, cx + 16, y - 10, cx + 20, y - 20);
           }
           Stroke(cr, 5);
           for (int b = 0; b < 3; ++b) {
             // Has to match the branch loop above: the berries sit 2 units above the branch tips
             // at y - 20. They need their own loop because Stroke has to consume the branches
             // before anything is filled.
             double y = 92 - b * 24;
             CirclePath(cr, cx - 20, y - 22, 5);
             CirclePath(cr, cx + 20, y - 22, 5);
           }
           CirclePath(cr, cx, 18, 7);
           cairo_fill(cr);
         }
       }},
      {"clover",
       [](cairo_t* cr) {
         for (int k = 0; k < 2; ++k) {
           double cx = 32 + 64 * k, cy = 64;
           for (int a = 0; a < 4; ++a) {
             cairo_save(cr);
             cairo_translate(cr, cx, cy);
             // The first clover's leaves lie on the diagonals; k = 1 adds another 45 degrees and
             // sets them upright. The heart is placed 13 units out after the rotation, so each
             // moves along its own direction.
             cairo_rotate(cr, a * kPi / 2 + kPi / 4 + k * kPi / 4);
             HeartPath(cr, 0, -13, 24);
             cairo_restore(cr);
           }
           cairo_fill(cr);
         }
         for (int k = 0; k < 3; ++k) {
           CirclePath(cr, 64 * k, 30, 4);
           CirclePath(cr, 64 * k, 98, 4);
         }
         cairo_fill(cr);
       }},
  };
  return defs;
}

// Save and restore keep a motif's line width, fill rule, operator and clip from leaking into the
// next copy; the path is not covered by them, hence cairo_new_path. The ink is the source colour
// the caller set. Only left and right wrap, so a motif has to stay within the tile's height.
void DrawWrapped(cairo_t* cr, const Motif& motif) {
  for (int off : {-kPatternSize, 0, kPatternSize}) {
    cairo_save(cr);
    cairo_translate(cr, off, 0);
    cairo_new_path(cr);
    motif(cr);
    cairo_restore(cr);
  }
}

}  // namespace

int PatternCount() { return int(Defs().size()); }
// The index is not checked here or in PatternPicture, so it has to be within 0 to PatternCount() -
// 1.
const char* PatternTitle(int i) { return Defs()[i].title; }

Image PatternPicture(int i, uint32_t rgb) {
  Canvas c(kPatternSize, kPatternSize);
  Hex(c.cr(), rgb);
  DrawWrapped(c.cr(), Defs()[i].draw);
  return c.ToImage();
}

Image PatternThumb(int i) {
  Canvas c(kPatternSize, kPatternSize);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 3, 3, 122, 122, 22);
  VerticalGradient(cr, 0, 128, 0xFFF8EE, 0xFBE9D7);
  // Keeps the outline in the path so the same shape can be stroked as the card's rim.
  cairo_fill_preserve(cr);
  Hex(cr, 0xE9C9A8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Drawn on a canvas of its own because some motifs erase with CLEAR; drawn straight onto the
  // card they would punch holes in it.
  Image motif = PatternPicture(i, 0xC2457A);
  RoundedRect(cr, 6, 6, 116, 116, 19);
  cairo_clip(cr);
  // 128 units shrink to 112 and cover 8..120, centred on the card. The clip, 6..122, therefore
  // trims only the rounded corners.
  c.Draw(motif, 8, 8, 112.0 / 128, 112.0 / 128);
  return c.ToImage();
}

}  // namespace art
