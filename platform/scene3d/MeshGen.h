// Generated meshes: surfaces of revolution about the y axis (the egg, the bowl), the water disc
// and a quad. Around the axis u runs 0..1 starting at the back (-z) so that u = 0.5 faces +z (the
// default camera), increasing to the viewer's right; the seam column is doubled (u = 0 and u = 1)
// so the texture has no gap. v runs 0..1 along the profile by arc length, from its first point.
// At a pole (radius 0) each triangle gets its own pole vertex at the middle of its u span.
#pragma once
#include <vector>

#include "platform/scene3d/Mesh.h"

namespace eng {

struct EggShape {
  float height = 2.0f;       // bottom pole at -height/2, top pole at +height/2
  float width = 1.5f;        // widest diameter
  float asymmetry = 0.18f;   // 0: an ellipsoid; larger: narrower top, fuller bottom
  int segments = 64;         // columns around
  int rings = 48;            // rows from pole to pole
};

struct BowlShape {
  float radius = 1.6f;       // outer radius of the rim
  float depth = 1.0f;        // outer depth below the rim (y = 0 at the rim)
  float thickness = 0.08f;
  int segments = 64;
  int rings = 24;            // rows on each of the outer and inner walls
};

struct MeshGen {
  // A point of a profile: distance from the axis and height.
  struct ProfilePoint {
    float r, y;
  };
  // Revolves the profile (first to last point; the solid lies to the profile's left, so its
  // outside faces (dy, -dr)) with smooth normals. Points at r = 0 at either end become poles.
  static MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments, const char* name);

  // The egg's profile radius at height parameter t in 0..1 (bottom pole to top pole).
  static std::vector<ProfilePoint> EggProfile(const EggShape& s, int points);
  static MeshPtr Egg(const EggShape& s = {});
  // An open bowl with walls of the given thickness and a rounded rim; v runs from the outer bottom
  // pole over the rim to the inner bottom pole.
  static MeshPtr Bowl(const BowlShape& s = {});
  // A flat disc in the xz plane facing +y; uv maps x to u and -z to v over the disc's square.
  static MeshPtr Disc(float radius = 1.4f, int segments = 64);
  // A unit quad in the xy plane facing +z, centred on the origin, uv (0,0) at the lower left.
  static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace eng
