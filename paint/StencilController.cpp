// StencilController's creation and the lookup through which the brush reads the stencil picture.
#include "paint/StencilController.h"

#include "paint/Farbanje.h"
#include "platform/scene3d/MeshRenderer.h"

void StencilController::Awake() {
  arrayFarbe = PixelArray();
  eng::GameObject* child = gameObject()->FindChild("Egg");
  if (eng::MeshRenderer* r = child ? child->GetComponent<eng::MeshRenderer>() : nullptr) {
    r->material();
    eggMaterial = r->sharedMaterial;
  } else {
    eng::Log::Error("StencilController: no child \"Egg\" with a mesh renderer");
  }
  if (eng::GameObject* go = eng::GameObject::Find("Farbanje")) farbanje = go->GetComponent<Farbanje>();
  if (farbanje) farbanje->stencil = this;
  else eng::Log::Error("StencilController: no painting engine on \"Farbanje\"");
  if (emptyTex)
    tex = std::make_shared<eng::Texture2D>(emptyTex->width(), emptyTex->height(), eng::TextureFormat::RGBA32, false);
}

void StencilController::Start() {
  offSet = LiveOffset();
  arrayCetkice = PixelArray();
  // The first pattern picture is built once the painting engine has its brush texture.
  Invoke("SetBrush", 0.3f);
  Invoke("SetTexturePattern", 0.4f);
}

// The material's offset is what the stencil surface draws with, so it is what gates the paint.
eng::Vector2 StencilController::LiveOffset() const {
  return eggMaterial ? eggMaterial->GetTextureOffset("_MainTex") : offSet;
}

StencilLookup StencilController::Lookup() const {
  StencilLookup l;
  l.picture = &arrayFarbe;
  l.width = emptyTex ? emptyTex->width() : 0;
  const eng::Vector2 o = LiveOffset();
  l.shiftX = static_cast<int>(o.x * static_cast<float>(l.width));
  l.shiftY = static_cast<int>(o.y * static_cast<float>(l.width));
  return l;
}

eng::Color32 StencilController::GetColorStencil(int x, int y) const { return Lookup().Get(x, y); }
