// Egg: material slots, the face from a record or a sprite, the tilt and the background.
#include "paint/Egg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paint/PaintHost.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/ui/Slider.h"

Egg::Egg() {
  RegisterReferences(&Egg::background);
  // The tilt slider's wiring passes its value.
  Expose("SetVerticalPosition", static_cast<void (Egg::*)(float)>(&Egg::SetVerticalPosition));
}

void Egg::Awake() {
  eng::GameObject* child = gameObject()->FindChild("Egg");
  eng::MeshRenderer* r = child ? child->GetComponent<eng::MeshRenderer>() : nullptr;
  if (r) {
    r->material();  // the egg's own copy, from now on also its shared material
    mat = r->sharedMaterial;
  } else {
    eng::Log::Error("Egg: no child \"Egg\" with a mesh renderer");
  }
  emoItem = EmoticonItem();
}

void Egg::SetTexMain(const eng::TexturePtr& tex) {
  if (mat) mat->SetTexture(kMainSlot, tex);
}

eng::TexturePtr Egg::GetTexMain() const { return mat ? mat->GetTexture(kMainSlot) : nullptr; }

void Egg::SetTexMaskaSljokice(const eng::TexturePtr& tex) {
  if (mat) mat->SetTexture(kGlitterSlot, tex);
}

eng::TexturePtr Egg::GetTexMaskaSljokice() const { return mat ? mat->GetTexture(kGlitterSlot) : nullptr; }

void Egg::SetTexEmoticon(const eng::TexturePtr& tex) {
  if (mat) mat->SetTexture(kFaceSlot, tex);
}

void Egg::SetTexEmoticon(const eng::SpritePtr& spriteEmoticon) {
  if (!spriteEmoticon || !spriteEmoticon->texture) return;
  const eng::Rect rc = spriteEmoticon->rect;
  const int x = static_cast<int>(std::ceil(rc.x)), y = static_cast<int>(std::ceil(rc.y));
  const int w = static_cast<int>(std::ceil(rc.width)), h = static_cast<int>(std::ceil(rc.height));
  if (!teksturaEmoticon) teksturaEmoticon = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32, false);
  teksturaEmoticon->wrapMode = eng::TextureWrapMode::Clamp;
  // A later face of another size does not fit the texture made for the first: the block write
  // reports it and the picture stays as it was.
  std::vector<eng::Color> block = spriteEmoticon->texture->GetPixels(x, y, w, h);
  teksturaEmoticon->SetPixels(0, 0, w, h, block);
  teksturaEmoticon->Apply();
  SetTexEmoticon(teksturaEmoticon);
}

void Egg::SetEmoItem(const EmoticonItem& emo) {
  emoItem.CopyFrom(emo);
  eng::SpritePtr sprite = PaintHost::GetSpriteByName(emoItem.IdEmoticon(), "Texture/" + emoItem.materialTextura);
  if (sprite) SetTexEmoticon(sprite);
}

void Egg::SetTexBackground(const eng::TexturePtr& texBack) {
  eng::MeshRenderer* r = background ? background->GetComponent<eng::MeshRenderer>() : nullptr;
  if (!r) {
    eng::Log::Error("Egg: the background has no mesh renderer");
    return;
  }
  r->material().SetTexture("_MainTex", texBack);
}

void Egg::SetVerticalPosition(float value) {
  eng::GameObject* parent = gameObject()->parent();
  if (!parent) return;
  const float t = std::clamp(value, 0.0f, 1.0f);
  parent->transform().localRotation = eng::Quaternion::identity();
  parent->transform().Rotate(eng::Vector3(12.0f + (-16.0f - 12.0f) * t, 0, 0));
}

void Egg::SetVerticalPosition(eng::Slider* slide) {
  if (slide) SetVerticalPosition(slide->value());
}
