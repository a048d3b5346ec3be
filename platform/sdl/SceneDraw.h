// Turns the world's cameras and mesh renderers into render items and draws them: cameras by
// depth, each followed by what is drawn with it (its interface canvases) and then OnPostRender
// on that camera's components.
#pragma once
#include <functional>

namespace eng {

class Camera;
class GlRenderer;
class Material;
enum class ShaderKind;

ShaderKind ShaderKindOf(const Material& m);

// afterCamera(camera) runs once each camera's meshes are drawn, before its OnPostRender.
// Returns the number of cameras drawn.
int DrawCameras(GlRenderer& renderer, const std::function<void(const Camera&)>& afterCamera);

}  // namespace eng
