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
  v.x = static_cast<int>(std::lround(c.rect.x * Screen::width()));
  v.y = static_cast<int>(std::lround(c.rect.y * Screen::height()));
  v.width = static_cast<int>(std::lround(c.pixelWidth()));
  v.height = static_cast<int>(std::lround(c.pixelHeight()));
  v.clear = c.clearFlags == CameraClearFlags::SolidColor ? ClearKind::Color
            : c.clearFlags == CameraClearFlags::Depth    ? ClearKind::Depth
                                                         : ClearKind::None;
  v.background = c.backgroundColor;
  return v;
}
}  // namespace

ShaderKind ShaderKindOf(const Material& m) {
  if (m.shader == shader::kEgg || m.HasTexture("_Maskazasljokice") || m.HasTexture("_EmoTex")) return ShaderKind::Egg;
  if (m.shader == shader::kUnlit || m.shader == shader::kBackdrop) return ShaderKind::Unlit;
  if (m.shader == shader::kTransparent || m.shader == shader::kStencil) return ShaderKind::Transparent;
  if (m.shader == shader::kWater) return ShaderKind::Water;
  return ShaderKind::Standard;
}

int DrawCameras(GlRenderer& r, const std::function<void(const Camera&)>& afterCamera) {
  // Handles: an OnPostRender may destroy objects or switch cameras off.
  std::vector<Ref<Camera>> cams;
  for (Camera* c : Camera::allCameras()) cams.emplace_back(c);
  std::vector<MeshRenderer*> renderers = GameObject::FindObjectsOfType<MeshRenderer>();
  int drawn = 0;
  for (auto& cam : cams) {
    if (!cam || !cam->isActiveAndEnabled()) continue;
    std::vector<MeshItem> items;
    for (MeshRenderer* mr : renderers) {
      if (!mr->IsAlive() || !mr->isActiveAndEnabled()) continue;
      GameObject* go = mr->gameObject();
      if (!(cam->cullingMask & (1 << (go->layer & 31)))) continue;
      auto* mf = go->GetComponent<MeshFilter>();
      if (!mf || !mf->sharedMesh || !mr->sharedMaterial) continue;
      const Mesh& mesh = *mf->sharedMesh;
      const Material& mat = *mr->sharedMaterial;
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
      it.main = Binding(mat, "_MainTex");
      if (it.shader == ShaderKind::Egg) {
        it.mask = Binding(mat, "_Maskazasljokice");
        it.face = Binding(mat, "_EmoTex");
      }
      it.color = mat.GetColor("_Color");
      it.queue = mat.renderQueue;
      if (it.shader == ShaderKind::Transparent || it.shader == ShaderKind::Water) it.queue = std::max(it.queue, 3000);
      it.twoSided = it.shader == ShaderKind::Unlit;
      items.push_back(it);
    }
    r.DrawCamera(ViewOf(*cam), items);
    if (afterCamera) afterCamera(*cam);
    ++drawn;
    if (!cam) continue;
    std::vector<Ref<Component>> parts;
    for (auto& comp : cam->gameObject()->components()) parts.emplace_back(comp.get());
    for (auto& comp : parts)
      if (comp && comp->isActiveAndEnabled()) comp->OnPostRender();
  }
  return drawn;
}

}  // namespace eng
