// Whether a frame needs drawing: a record of everything the renderer reads (the drawable's size,
// the cameras, their meshes, materials and textures with their versions, the interface's draw
// commands) is compared with the record of the frame drawn last; a still screen is not drawn
// again. Shading that moves with the clock alone (glitter in a mask, water) asks for a frame at
// a lower rate while it is in view.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/sdl/GlitterScan.h"
#include "platform/ui/DrawList.h"

namespace eng {

struct SceneFrame;
struct CameraView;
struct MeshItem;
class Texture2D;

class RedrawGate {
 public:
  // Frames that change with the clock alone are drawn at most this often (seconds).
  static constexpr double kShimmerInterval = 1.0 / 20.0;

  // True when this frame must be drawn; the gate then takes it as the frame on screen.
  bool NeedsDrawing(const SceneFrame& scene, const DrawList& ui, int width, int height, Color clear, double time);
  // The picture on screen is gone or stale (the window was exposed or resized): draw the next.
  void Invalidate() { invalid_ = true; }


 private:
  void Record(const SceneFrame& scene, const DrawList& ui, int width, int height, Color clear);
  bool MovesWithTime(const SceneFrame& scene);

  std::vector<uint64_t> last_, now_;
  // The sprites and fonts the last record names by address stay alive with it, so no other
  // object can take over an address the record compares.
  DrawList lastList_;
  double lastDrawn_ = -1e9;
  bool invalid_ = true;
  GlitterScan glitter_;
};

// Whether any part of the mesh's bounds can be in the camera's view.
bool MaybeInView(const MeshItem& item, const CameraView& view);

}  // namespace eng
