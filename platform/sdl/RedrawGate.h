// Whether a frame needs drawing: a record of everything the renderer reads (the drawable's size,
// the cameras, their meshes, materials and textures with their versions, the interface's draw
// commands) is compared with the record of the frame drawn last; a still screen is not drawn
// again. Shading that moves with the clock alone (glitter in a mask, water) asks for a frame at
// a lower rate while it is in view.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/sdl/GlitterScan.h"
#include "platform/sdl/RenderItems.h"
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

  // Scans masks with the renderer's scan (one pass per mask version for both); nullptr: its own.
  void ShareGlitterScan(GlitterScan* scan) { glitter_ = scan ? scan : &ownScan_; }

  // Where the picture drawn last stays in the framebuffer for the next frame: the version of a
  // texture's GPU copy (-1 for none), which lets the gate bound what a frame must draw again.
  std::function<int(const Texture2D&)> uploadedVersion;
  // After NeedsDrawing said yes: the box to draw again over the kept picture, or nothing for the
  // whole frame. Set only when uploadedVersion is, and the frame differs from the last drawn in
  // texture changes (rows known) and shading that moves with the clock.
  const std::optional<PixelBox>& damage() const { return damage_; }


 private:
  void Record(const SceneFrame& scene, const DrawList& ui, int width, int height, Color clear);
  bool MovesWithTime(const SceneFrame& scene);
  bool ItemMovesWithTime(const MeshItem& item, const CameraView& view);
  std::optional<PixelBox> Damage(const SceneFrame& scene, int width, int height, bool recordChanged);

  // Where each mesh slot's texture word lies in the record, in record order.
  struct SlotWord {
    size_t at;
    int pass, item, slot;  // slot: 0 main, 1 mask, 2 face
  };
  std::vector<SlotWord> slots_, lastSlots_;
  std::optional<PixelBox> damage_;

  std::vector<uint64_t> last_, now_;
  // The sprites and fonts the last record names by address stay alive with it, so no other
  // object can take over an address the record compares.
  DrawList lastList_;
  double lastDrawn_ = -1e9;
  bool invalid_ = true;
  GlitterScan ownScan_;
  GlitterScan* glitter_ = &ownScan_;
};

// Whether any part of the mesh's bounds can be in the camera's view.
bool MaybeInView(const MeshItem& item, const CameraView& view);

}  // namespace eng
