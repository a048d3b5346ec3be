// Draws the interface's draw list with the GL renderer: the canvases of one camera (after that
// camera's meshes) or the overlay canvases (over everything).
#pragma once

namespace eng {

class Camera;
class GlRenderer;
struct DrawList;

// camera: draw the camera canvases bound to it; null: the overlays, and camera canvases that
// have no camera (they show as overlays).
void DrawInterface(GlRenderer& renderer, const DrawList& list, const Camera* camera);

}  // namespace eng
