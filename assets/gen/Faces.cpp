// The faces, built from a few parts (eyes, brows, mouths, cheeks) in cocoa ink.
#include "Faces.h"

#include <cmath>
#include <functional>
#include <vector>

#include "Draw.h"

namespace art {
namespace {

// Draws the cartoon faces with cairo and returns each one as a picture. Small helpers paint single
// features at fixed canvas positions, and a table of lambdas combines them, with some shapes of
// their own, into expressions. FacePicture runs one table entry on a new transparent canvas and
// converts the result. The helpers share the context's current path, source colour, line width and
// clip, so a later call paints over an earlier one and inherits whatever state it left.
constexpr uint32_t kInk = 0x3E2C2E;
constexpr uint32_t kTongue = 0xEE6F86;
constexpr uint32_t kMouth = 0x7E2A3E;
// The eyes stand 32 units either side of the centre line x = 128, and y grows downward, so the
// mouth lies below them. Mouth shapes use literal x values around 128 and do not follow a change
// to the eye positions.
constexpr double kEyeL = 96, kEyeR = 160, kEyeY = 110, kMouthY = 160;

// Strokes the path built just before the call and uses it up, since cairo_stroke clears the path.
// The source is left at ink, so a caller must set its own colour again before any coloured fill
// that follows.
void Line(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Hex(cr, kInk);
  cairo_stroke(cr);
}

void Cheeks(cairo_t* cr, double alpha = 0.55, double size = 1) {
  for (double x : {kEyeL - 22, kEyeR + 22}) {
    // The gradient is a circle of radius 20 but the ellipse filled with it is 22 by 15. Sideways
    // the blush fades to nothing before the edge, while above and below it is cut at 15 of 20,
    // where about half of alpha remains.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, kMouthY - 10, 0, x, kMouthY - 10, 20 * size);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.96, 0.56, 0.66, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.96, 0.56, 0.66, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.96, 0.56, 0.66, 0);
    cairo_set_source(cr, g);
    EllipsePath(cr, x, kMouthY - 10, 22 * size, 15 * size);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping this one right after the
    // fill does not disturb the drawing.
    cairo_pattern_destroy(g);
  }
}

// An open eye: ink oval with two highlights; look shifts the pupil's highlights.
void OvalEye(cairo_t* cr, double cx, double cy, double scale = 1, double lookX = 0, double lookY = 0) {
  // The look offset is added to the ink oval and to both highlights alike, so the eye moves as a
  // whole.
  Hex(cr, kInk);
  EllipsePath(cr, cx + lookX, cy + lookY, 11 * scale, 15 * scale);
  cairo_fill(cr);
  Hex(cr, 0xFFFFFF);
  CirclePath(cr, cx + lookX + 4 * scale, cy + lookY - 6 * scale, 4.2 * scale);
  cairo_fill(cr);
  CirclePath(cr, cx + lookX - 3 * scale, cy + lookY + 6 * scale, 2 * scale);
  cairo_fill(cr);
}

// A closed happy eye (an upward arch).
void ArchEye(cairo_t* cr, double cx, double cy, double w = 14) {
  // Starting a new sub-path drops any current point. Otherwise cairo_arc would join that point to
  // the start of the arc with a straight line.
  cairo_new_sub_path(cr);
  // With y downward, cairo's angles run clockwise on screen. Going from 207 to 333 degrees
  // therefore passes 270, the top of the circle, and gives an upward arch.
  cairo_arc(cr, cx, cy + 6, w, kPi * 1.15, kPi * 1.85);
  Line(cr, 6.5);
}

// A closed sleepy eye (a downward arch with lashes).
void SleepEye(cairo_t* cr, double cx, double cy) {
  cairo_new_sub_path(cr);
  // From 27 to 153 degrees the arc passes 90, the bottom of the circle, so the lid curves down.
  cairo_arc(cr, cx, cy - 6, 14, kPi * 0.15, kPi * 0.85);
  Line(cr, 6);
  for (int i = -1; i <= 1; ++i) {
    // The lashes point straight down and 0.5 radians to each side, running from radius 15 to 22
    // about the centre of the lid's arc.
    double a = kPi / 2 + i * 0.5;
    cairo_move_to(cr, cx + std::cos(a) * 15, cy - 6 + std::sin(a) * 15);
    cairo_line_to(cr, cx + std::cos(a) * 22, cy - 6 + std::sin(a) * 22);
  }
  Line(cr, 3.5);
}

// The heart is about 34 wide against 22 for an unscaled oval eye, and its size is fixed.
void HeartEye(cairo_t* cr, double cx, double cy) {
  Hex(cr, 0xE8475F);
  HeartPath(cr, cx, cy + 2, 34);
  cairo_fill(cr);
  Hex(cr, 0xFFFFFF, 0.85);
  CirclePath(cr, cx - 7, cy - 5, 3.5);
  cairo_fill(cr);
}

void StarEye(cairo_t* cr, double cx, double cy) {
  Hex(cr, 0xF2B134);
  StarPath(cr, cx, cy, 20, 9, 5);
  // Keeping the path lets the same star be outlined. The stroke is made here and not through Line,
  // which would turn the outline to ink.
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  Hex(cr, 0xD88A1C);
  cairo_stroke(cr);
  Hex(cr, 0xFFFFFF, 0.9);
  CirclePath(cr, cx - 4, cy - 4, 3);
  cairo_fill(cr);
}

// w is the radius of the arc and depth sets how far it reaches round the circle. With the defaults
// the centre is at y = 145.7, the arc runs from about 38 to 142 degrees, and its lowest point is
// near y = 172.
void Smile(cairo_t* cr, double w = 26, double depth = 0.9) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 128, kMouthY - w * 0.55, w, kPi * (0.5 - 0.32 * depth), kPi * (0.5 + 0.32 * depth));
  Line(cr, 6.5);
}

// An open laughing mouth: flat top, round bottom, tongue.
void OpenMouth(cairo_t* cr, double w = 28, double h = 26, bool tongue = true) {
  // Fill, clip and stroke each consume the path, so the outline is rebuilt for every use. The
  // curve's control points lie 1.3 h below the flat top, which brings the mouth's lowest point to
  // about 0.975 h.
  auto shape = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 128 - w, kMouthY - 6);
    cairo_curve_to(cr, 128 - w, kMouthY - 6 + h * 1.3, 128 + w, kMouthY - 6 + h * 1.3, 128 + w, kMouthY - 6);
    cairo_close_path(cr);
  };
  shape();
  Hex(cr, kMouth);
  cairo_fill(cr);
  if (tongue) {
    // The tongue ellipse reaches 1.4 h below the flat top, past the lip, so it is clipped to the
    // mouth. Save and restore are needed because a clip can otherwise only shrink.
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    Hex(cr, kTongue);
    EllipsePath(cr, 128, kMouthY - 6 + h * 0.95, w * 0.6, h * 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Outlining last covers the edges of both the mouth and the tongue.
  shape();
  Line(cr, 5.5);
}

// lift raises both brows. A positive tilt lowers a brow's left end and raises its right end, on
// either side of the face, so equal tilts are parallel and not mirrored.
void Brows(cairo_t* cr, double lift, double tiltL = 0, double tiltR = 0) {
  for (int side = 0; side < 2; ++side) {
    double cx = side ? kEyeR : kEyeL, t = side ? tiltR : tiltL;
    double y = kEyeY - 32 - lift;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 12, y + 3 + t);
    cairo_curve_to(cr, cx - 4, y - 3, cx + 4, y - 3, cx + 12, y + 3 - t);
    Line(cr, 5);
  }
}

// (cx, cy) is the middle of the top edge and w is half the width. The sides run straight for half
// of h, then a curve closes the tip slightly below cy + h.
void Tongue(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w, cy);
  cairo_line_to(cr, cx - w, cy + h * 0.5);
  cairo_curve_to(cr, cx - w, cy + h * 1.2, cx + w, cy + h * 1.2, cx + w, cy + h * 0.5);
  cairo_line_to(cr, cx + w, cy);
  cairo_close_path(cr);
  Hex(cr, kTongue);
  cairo_fill_preserve(cr);
  Line(cr, 4.5);
  cairo_move_to(cr, cx, cy + 3);
  cairo_line_to(cr, cx, cy + h * 0.55);
  // The crease needs its own colour, so it is stroked directly. It still has the round caps that
  // Line set just above.
  Hex(cr, 0xC9485F);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// One expression. draw works in the 256 x 256 coordinates of the constants above and may leave any
// colour or line style behind.
struct FaceDef {
  const char* title;
  std::function<void(cairo_t*)> draw;
};

// Built on the first call and shared afterwards. The position in this list is the face's number:
// JobFaces puts it in the sprite name, and the designs and the logo pick faces by it. Add new
// faces at the end, since inserting or reordering would change which face those numbers mean.
const std::vector<FaceDef>& Defs() {
  static const std::vector<FaceDef> defs = {
      {"happy", [](cairo_t* cr) { Cheeks(cr); OvalEye(cr, kEyeL, kEyeY); OvalEye(cr, kEyeR, kEyeY); Smile(cr); }},
      {"laughing",
       [](cairo_t* cr) { Cheeks(cr, 0.65); ArchEye(cr, kEyeL, kEyeY); ArchEye(cr, kEyeR, kEyeY); OpenMouth(cr); }},
      {"winking",
       [](cairo_t* cr) {
         Cheeks(cr);
         OvalEye(cr, kEyeL, kEyeY);
         ArchEye(cr, kEyeR, kEyeY);
         Smile(cr, 24);
         Tongue(cr, 140, kMouthY + 4, 9, 16);
       }},
      {"in love", [](cairo_t* cr) { Cheeks(cr, 0.7); HeartEye(cr, kEyeL, kEyeY); HeartEye(cr, kEyeR, kEyeY); Smile(cr); }},
      {"surprised",
       [](cairo_t* cr) {
         Cheeks(cr, 0.4);
         Brows(cr, 8);
         OvalEye(cr, kEyeL, kEyeY, 1.15);
         OvalEye(cr, kEyeR, kEyeY, 1.15);
         Hex(cr, kMouth);
         EllipsePath(cr, 128, kMouthY + 2, 11, 14);
         // The ellipse is kept after filling so that Line can outline it.
         cairo_fill_preserve(cr);
         Line(cr, 5);
       }},
      {"sleepy",
       [](cairo_t* cr) {
         Cheeks(cr, 0.45);
         SleepEye(cr, kEyeL, kEyeY);
         SleepEye(cr, kEyeR, kEyeY);
         Hex(cr, kMouth);
         EllipsePath(cr, 128, kMouthY, 7, 6);
         cairo_fill(cr);
         // little z's drifting up
         double zs[3][3] = {{176, 80, 8}, {198, 58, 6.5}, {216, 40, 5}};
         for (auto& z : zs) {
           // Each row holds the centre x, centre y and half size of one z. The first spans x 168
           // to 184 and y 72 to 88, and the three strokes form one connected path.
           cairo_move_to(cr, z[0] - z[2], z[1] - z[2]);
           cairo_line_to(cr, z[0] + z[2], z[1] - z[2]);
           cairo_line_to(cr, z[0] - z[2], z[1] + z[2]);
           cairo_line_to(cr, z[0] + z[2], z[1] + z[2]);
           Line(cr, 3.2);
         }
       }},
      {"silly",
       [](cairo_t* cr) {
         Cheeks(cr);
         // The eyes differ in size and their look offsets point towards each other, which gives
         // the crossed look.
         OvalEye(cr, kEyeL, kEyeY, 1.1, 3, -2);
         OvalEye(cr, kEyeR, kEyeY + 4, 0.8, -2, 2);
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 98, kMouthY - 4);
         cairo_curve_to(cr, 112, kMouthY + 12, 144, kMouthY + 12, 158, kMouthY - 4);
         Line(cr, 6);
         // The mouth curve is lowest near kMouthY + 8, so the tongue's top edge at + 7 hangs from
         // it.
         Tongue(cr, 128, kMouthY + 7, 12, 22);
       }},
      {"cool",
       [](cairo_t* cr) {
         Hex(cr, 0x2B2230);
         // Both lenses go into one path and one fill. They span x 69 to 121 and 135 to 187,
         // mirrored about 128, and the bridge below joins their inner edges.
         RoundedRect(cr, kEyeL - 27, kEyeY - 18, 52, 34, 13);
         RoundedRect(cr, kEyeR - 25, kEyeY - 18, 52, 34, 13);
         cairo_fill(cr);
         cairo_move_to(cr, kEyeL + 25, kEyeY - 10);
         cairo_line_to(cr, kEyeR - 25, kEyeY - 10);
         Line(cr, 5);
         Hex(cr, 0xFFFFFF, 0.55);
         // The highlight colour is set once before the loop because cairo_stroke uses up the path
         // but keeps the source. Line would reset it to ink.
         for (double x : {kEyeL, kEyeR}) {
           cairo_move_to(cr, x - 16, kEyeY - 2);
           cairo_line_to(cr, x - 6, kEyeY - 12);
           cairo_set_line_width(cr, 4);
           cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
           cairo_stroke(cr);
         }
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 110, kMouthY + 2);
         cairo_curve_to(cr, 124, kMouthY + 10, 142, kMouthY + 6, 152, kMouthY - 6);
         Line(cr, 6);
       }},
      {"shy",
       [](cairo_t* cr) {
         Cheeks(cr, 0.85, 1.2);
         OvalEye(cr, kEyeL, kEyeY + 4, 0.85, -3, 4);
         OvalEye(cr, kEyeR, kEyeY + 4, 0.85, -3, 4);
         cairo_move_to(cr, 114, kMouthY);
         cairo_curve_to(cr, 120, kMouthY - 6, 124, kMouthY - 6, 128, kMouthY);
         cairo_curve_to(cr, 132, kMouthY + 6, 136, kMouthY + 6, 142, kMouthY);
         Line(cr, 5);
       }},
      {"kiss",
       [](cairo_t* cr) {
         Cheeks(cr, 0.7);
         ArchEye(cr, kEyeL, kEyeY);
         OvalEye(cr, kEyeR, kEyeY);
         // Two bulges to the right meet at (128, kMouthY), so the lips read as a 3.
         cairo_move_to(cr, 124, kMouthY - 12);
         cairo_curve_to(cr, 142, kMouthY - 12, 142, kMouthY, 128, kMouthY);
         cairo_curve_to(cr, 142, kMouthY, 142, kMouthY + 12, 124, kMouthY + 12);
         Line(cr, 6);
         Hex(cr, 0xE8475F);
         HeartPath(cr, 168, kMouthY - 22, 22);
         cairo_fill(cr);
       }},
      {"starstruck",
       [](cairo_t* cr) { Cheeks(cr); StarEye(cr, kEyeL, kEyeY); StarEye(cr, kEyeR, kEyeY); OpenMouth(cr, 24, 22); }},
      {"kitten",
       [](cairo_t* cr) {
         Cheeks(cr, 0.5);
         OvalEye(cr, kEyeL, kEyeY);
         OvalEye(cr, kEyeR, kEyeY);
         Hex(cr, 0xE87A92);
         cairo_move_to(cr, 120, kMouthY - 20);
         cairo_line_to(cr, 136, kMouthY - 20);
         cairo_line_to(cr, 128, kMouthY - 12);
         cairo_close_path(cr);
         cairo_fill(cr);
         // The two halves of the mouth meet at y = 150, just under the nose tip at 148.
         cairo_move_to(cr, 110, kMouthY - 6);
         cairo_curve_to(cr, 114, kMouthY + 4, 126, kMouthY + 4, 128, kMouthY - 10);
         cairo_curve_to(cr, 130, kMouthY + 4, 142, kMouthY + 4, 146, kMouthY - 6);
         Line(cr, 5);
         // Whiskers start 6 apart and end 12 apart, so they fan outward. side mirrors them, and
         // all six are stroked as one path.
         for (int side = -1; side <= 1; side += 2)
           for (int i = -1; i <= 1; ++i) {
             cairo_move_to(cr, 128 + side * 34, kMouthY - 12 + i * 6);
             cairo_line_to(cr, 128 + side * 62, kMouthY - 16 + i * 12);
           }
         Line(cr, 3);
       }},
      {"giggle",
       [](cairo_t* cr) {
         Cheeks(cr, 0.7);
         ArchEye(cr, kEyeL, kEyeY, 12);
         ArchEye(cr, kEyeR, kEyeY, 12);
         OpenMouth(cr, 16, 18, true);
       }},
      {"grin",
       [](cairo_t* cr) {
         Cheeks(cr);
         OvalEye(cr, kEyeL, kEyeY);
         OvalEye(cr, kEyeR, kEyeY);
         auto shape = [cr] {
           cairo_new_path(cr);
           cairo_move_to(cr, 96, kMouthY - 8);
           cairo_curve_to(cr, 104, kMouthY + 26, 152, kMouthY + 26, 160, kMouthY - 8);
           cairo_close_path(cr);
         };
         shape();
         Hex(cr, 0xFFFFFF);
         cairo_fill(cr);
         // The clip keeps the tooth lines inside the mouth. It must be lifted before the outline
         // is drawn, or the outer half of that stroke would be cut away.
         cairo_save(cr);
         shape();
         cairo_clip(cr);
         for (double x : {112.0, 128.0, 144.0}) {
           cairo_move_to(cr, x, kMouthY - 8);
           cairo_line_to(cr, x, kMouthY + 4);
         }
         Hex(cr, 0xD9C9C2);
         cairo_set_line_width(cr, 2.5);
         cairo_stroke(cr);
         cairo_restore(cr);
         shape();
         Line(cr, 5.5);
       }},
      {"cheeky",
       [](cairo_t* cr) {
         Cheeks(cr, 0.5);
         // Only the right brow tilts: with y = 76 its inner end drops to 89 and its outer end
         // rises to 69.
         Brows(cr, 2, 0, 10);
         OvalEye(cr, kEyeL, kEyeY, 0.9);
         OvalEye(cr, kEyeR, kEyeY, 1.05);
         cairo_move_to(cr, 106, kMouthY);
         cairo_curve_to(cr, 122, kMouthY + 8, 140, kMouthY + 4, 152, kMouthY - 10);
         Line(cr, 6);
         Tongue(cr, 146, kMouthY - 2, 8, 12);
       }},
      {"moustache",
       [](cairo_t* cr) {
         Cheeks(cr, 0.45);
         OvalEye(cr, kEyeL, kEyeY);
         OvalEye(cr, kEyeR, kEyeY);
         Smile(cr, 18);
         Hex(cr, 0x5A3B2E);
         // side flips the sign of the horizontal offsets, so one set of curves gives both halves.
         // They are collected in one path and filled together.
         for (int side = -1; side <= 1; side += 2) {
           cairo_move_to(cr, 128, kMouthY - 18);
           cairo_curve_to(cr, 128 + side * 14, kMouthY - 30, 128 + side * 34, kMouthY - 22, 128 + side * 40, kMouthY - 14);
           cairo_curve_to(cr, 128 + side * 46, kMouthY - 8, 128 + side * 54, kMouthY - 14, 128 + side * 52, kMouthY - 22);
           cairo_curve_to(cr, 128 + side * 56, kMouthY - 6, 128 + side * 40, kMouthY - 2, 128 + side * 28, kMouthY - 8);
           cairo_curve_to(cr, 128 + side * 18, kMouthY - 12, 128 + side * 8, kMouthY - 10, 128, kMouthY - 14);
           cairo_close_path(cr);
         }
         cairo_fill(cr);
       }},
      {"calm",
       [](cairo_t* cr) {
         Cheeks(cr, 0.6);
         for (double cx : {kEyeL, kEyeR}) {
           cairo_new_sub_path(cr);
           cairo_arc(cr, cx, kEyeY - 4, 13, kPi * 0.15, kPi * 0.85);
           Line(cr, 5.5);
           // Picks the outer corner for the lash. For the left eye it runs from (84, 112) to (77,
           // 107).
           double side = cx < 128 ? -1 : 1;
           cairo_move_to(cr, cx + side * 12, kEyeY + 2);
           cairo_line_to(cr, cx + side * 19, kEyeY - 3);
           Line(cr, 3.5);
         }
         Smile(cr, 16);
       }},
      {"yummy",
       [](cairo_t* cr) {
         Cheeks(cr, 0.65);
         ArchEye(cr, kEyeL, kEyeY);
         ArchEye(cr, kEyeR, kEyeY);
         Smile(cr, 26);
         cairo_save(cr);
         // Moving the origin to the corner of the mouth makes the rotation turn the tongue about
         // its root and not about the canvas corner. The negative angle swings its tip to the
         // right.
         cairo_translate(cr, 150, kMouthY + 2);
         cairo_rotate(cr, -0.5);
         Tongue(cr, 0, -4, 9, 14);
         cairo_restore(cr);
       }},
  };
  return defs;
}

}  // namespace

int FaceCount() { return int(Defs().size()); }
// i must lie in 0 to FaceCount() - 1, as the index is not checked. The same holds for FacePicture.
const char* FaceTitle(int i) { return Defs()[i].title; }

// A new canvas for each call keeps the state one face leaves behind from reaching the next.
Image FacePicture(int i) {
  Canvas c(kFaceSize, kFaceSize);
  Defs()[i].draw(c.cr());
  return c.ToImage();
}

}  // namespace art
