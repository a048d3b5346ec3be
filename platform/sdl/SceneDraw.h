// Turns the world's cameras and mesh renderers into render items and draws them: cameras by
// depth, each followed by what is drawn with it (its interface canvases) and then OnPostRender
// on that camera's components.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/sdl/RenderItems.h"

namespace eng {

class Camera;
class GlRenderer;
class Material;
class Mesh;
class Texture2D;

ShaderKind ShaderKindOf(const Material& m);

// One enabled camera and what it draws, read from the world.
struct CameraPass {
  Ref<Camera> camera;
  CameraView view;
  std::vector<MeshItem> items;
};

// What the cameras draw this frame. The items point into meshes and textures; `keep` holds
// them, so the frame can still be drawn later in the same frame (a late read-back) even if a
// routine let go of one meanwhile.
struct SceneFrame {
  std::vector<CameraPass> passes;
  std::vector<std::shared_ptr<const Mesh>> keepMeshes;
  std::vector<std::shared_ptr<Texture2D>> keepTextures;
};

// The enabled cameras by depth, each with the mesh renderers it sees.
SceneFrame CollectCameras();

// Draws one pass unless its camera was switched off or destroyed meanwhile (by an earlier
// pass's OnPostRender); returns whether it drew.
bool DrawPass(GlRenderer& renderer, const CameraPass& pass);

// OnPostRender on the enabled components of the pass's camera (if it is still on).
void PostRender(const CameraPass& pass);

// Collect, then draw with OnPostRender.
int DrawCameras(GlRenderer& renderer, const std::function<void(const Camera&)>& afterCamera);

}  // namespace eng
