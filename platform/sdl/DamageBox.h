// The box of the screen a frame must draw again when the picture drawn last is kept: what the
// texture rows changed since then reach on the screen, through the meshes that show them.
#pragma once
#include <optional>
#include <vector>

#include "platform/sdl/RenderItems.h"

namespace eng {

// A mesh slot whose texture changed while everything else stayed as drawn.
struct ChangedSlot {
  const MeshItem* item = nullptr;
  const CameraView* view = nullptr;
  const TexBinding* binding = nullptr;
  // Texture rows (from the bottom) that changed, inclusive; the whole mesh when the slot's
  // picture is not looked up by the mesh's texture coordinates (the face).
  int firstRow = 0, lastRow = -1;
  bool wholeMesh = false;
};

// The pixels of the width x height frame that the slots' changes can reach (with a pixel to
// spare), or nothing when they cannot be bounded (a vertex behind the camera). An empty box
// when no triangle shows a changed row.
std::optional<PixelBox> DamageOf(const std::vector<ChangedSlot>& slots, int width, int height);

}  // namespace eng
