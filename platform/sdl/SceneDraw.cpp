// Scene adapter for the GL renderer.
#include "platform/sdl/SceneDraw.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {
namespace {
// The binding carries a plain pointer and the shared one ends with this function, so
// CollectCameras keeps its own in keepTextures.
TexBinding Binding(const Material& m, const char* slot) {
  TexBinding b;
  TexturePtr t = m.GetTexture(slot);
  b.texture = t.get();
  b.offset = m.GetTextureOffset(slot);
  b.scale = m.GetTextureScale(slot);
  return b;
}

CameraView ViewOf(const Camera& c) {
  CameraView v;
  v.view = c.worldToCameraMatrix();
  v.projection = c.projectionMatrix();
  const Rect px = c.pixelRect();
  // Rounded to the nearest pixel, as a plain cast would turn 99.6 into 99.
  v.x = static_cast<int>(std::lround(px.x));
  v.y = static_cast<int>(std::lround(px.y));
  v.width = static_cast<int>(std::lround(px.width));
  v.height = static_cast<int>(std::lround(px.height));
  v.clear = c.clearFlags == CameraClearFlags::SolidColor ? ClearKind::Color
            : c.clearFlags == CameraClearFlags::Depth    ? ClearKind::Depth
                                                         : ClearKind::None;
  v.background = c.backgroundColor;
  return v;
}
}  // namespace

// The order of the tests decides: a material with a glitter mask or a face texture is an egg even
// if its shader is named as another kind. A shader no test knows falls back to Standard.
ShaderKind ShaderKindOf(const Material& m) {
  if (m.shader == shader::kEgg || m.HasTexture("_Maskazasljokice") || m.HasTexture("_EmoTex")) return ShaderKind::Egg;
  if (m.shader == shader::kUnlit || m.shader == shader::kBackdrop) return ShaderKind::Unlit;
  if (m.shader == shader::kTransparent || m.shader == shader::kStencil) return ShaderKind::Transparent;
  if (m.shader == shader::kWater) return ShaderKind::Water;
  return ShaderKind::Standard;
}

SceneFrame CollectCameras() {
  SceneFrame frame;
  // Fetched once and shared by all cameras; each camera then filters the list by its own culling
  // mask.
  std::vector<MeshRenderer*> renderers = Instances<MeshRenderer>::Enabled();
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    CameraPass pass;
    pass.camera = cam;
    pass.view = ViewOf(*cam);
    for (MeshRenderer* mr : renderers) {
      if (!mr->IsAlive() || !mr->isActiveAndEnabled()) continue;
      GameObject* go = mr->gameObject();
      // The mask with 31 keeps the shift within the int's bits: layer 5 tests the value 32, and
      // layer 33 would wrap round to layer 1.
      if (!(cam->cullingMask & (1 << (go->layer & 31)))) continue;
      auto* mf = go->GetComponent<MeshFilter>();
      if (!mf || !mf->sharedMesh || !mr->sharedMaterial) continue;
      const Mesh& mesh = *mf->sharedMesh;
      const Material& mat = *mr->sharedMaterial;
      // The item below points straight into this mesh's arrays, so the frame has to share
      // ownership of the mesh.
      frame.keepMeshes.push_back(mf->sharedMesh);
      MeshItem it;
      it.mesh.key = mesh.GetInstanceID();
      it.mesh.version = mesh.version;
      it.mesh.vertices = &mesh.vertices;
      it.mesh.normals = &mesh.normals;
      it.mesh.uv = &mesh.uv;
      it.mesh.triangles = &mesh.triangles;
      it.mesh.boundsMin = mesh.bounds().min();
      it.mesh.boundsMax = mesh.bounds().max();
      it.model = go->transform().localToWorldMatrix();
      it.shader = ShaderKindOf(mat);
      auto bind = [&](const char* slot) {
        TexBinding b = Binding(mat, slot);
        if (b.texture) frame.keepTextures.push_back(mat.GetTexture(slot));
        return b;
      };
      it.main = bind("_MainTex");
      // Other kinds leave mask and face empty, so the redraw record holds just a zero for each.
      if (it.shader == ShaderKind::Egg) {
        it.mask = bind("_Maskazasljokice");
        it.face = bind("_EmoTex");
      }
      it.color = mat.GetColor("_Color");
      it.queue = mat.renderQueue;
      // Blended kinds are lifted into the range drawn after the opaque ones, back to front: a
      // queue of 2000 becomes 3000, while 3100 stays.
      if (it.shader == ShaderKind::Transparent || it.shader == ShaderKind::Water) it.queue = std::max(it.queue, 3000);
      it.twoSided = it.shader == ShaderKind::Unlit;
      pass.items.push_back(it);
    }
    frame.passes.push_back(std::move(pass));
  }
  return frame;
}

bool DrawPass(GlRenderer& r, const CameraPass& pass) {
  if (!pass.camera || !pass.camera->isActiveAndEnabled()) return false;
  std::vector<MeshItem> items = pass.items;  // the renderer orders them in place
  r.DrawCamera(pass.view, items);
  return true;
}

void PostRender(const CameraPass& pass) {
  if (!pass.camera || !pass.camera->isActiveAndEnabled()) return;
  // Handles: an OnPostRender may destroy objects or switch cameras off.
  std::vector<Ref<Component>> parts;
  // The handles are gathered before the first call, because a callback that adds or removes
  // components would disturb a walk over the live list.
  for (auto& comp : pass.camera->gameObject()->components()) parts.emplace_back(comp.get());
  for (auto& comp : parts)
    if (comp && comp->isActiveAndEnabled()) comp->OnPostRender();
}

// The world is read once, before the first camera draws. What an OnPostRender moves or recolours
// therefore does not reach the later passes, but a camera it switches off is skipped.
int DrawCameras(GlRenderer& r, const std::function<void(const Camera&)>& afterCamera) {
  SceneFrame frame = CollectCameras();
  int drawn = 0;
  for (const CameraPass& pass : frame.passes) {
    // A skipped pass gets no afterCamera call, no OnPostRender and no place in the returned count.
    if (!DrawPass(r, pass)) continue;
    if (afterCamera) afterCamera(*pass.camera);
    ++drawn;
    // Comes after afterCamera, so the callbacks run once whatever that draws for this camera is
    // done. PostRender tests the camera again, since afterCamera may have switched it off.
    PostRender(pass);
  }
  return drawn;
}

}  // namespace eng
