// The stencil controls of the pattern and sticker menus and the background buttons: scale and
// mirrors (process-wide settings of the painting engine, then a rebuild of the menu's stencil),
// the two menus' position sliders kept in step, and the picture behind the egg.
#include <string>
#include <utility>

#include "core/Aplikacija.h"
#include "lists/Scroll.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace {
int Toggled(int v, int a, int b) { return v == a ? b : a; }

// The pattern menu's own buttons carry these names; any other name is the sticker menu's twin.
void Rebuild(Aplikacija& app, const eng::GameObject* b, const char* patternButton) {
  if (!app.farbanje) return;
  if (b && b->name == patternButton)
    app.farbanje->RefreshPattern();
  else
    app.farbanje->RefreshSticker();
}

// Both previews mirror the same way, whichever menu the toggle came from.
void MirrorPreviews(Aplikacija& app) {
  const eng::Vector3 scale(static_cast<float>(Farbanje::rotateTexX), static_cast<float>(Farbanje::rotateTexY), 1.0f);
  for (eng::Image* preview : {app.patternImageThumb.get(), app.stickerImage.get()})
    if (preview) preview->transform().localScale = scale;
  // The catalogue lists mirror their item thumbnails at their next refresh.
  for (auto& list : app.listScrollToRefresh)
    if (list) list->refreshOrienationThumb = true;
}
}  // namespace

void Aplikacija::ChangeSizePattern(eng::GameObject* b) {
  Farbanje::scaleTex = Toggled(Farbanje::scaleTex, 1, 2);
  // Only the pressed button's label follows; the twin in the other menu keeps its text.
  if (eng::GameObject* label = b ? b->FindChild("Text") : nullptr)
    if (auto* text = label->GetComponent<eng::Text>()) text->text = "x" + std::to_string(Farbanje::scaleTex);
  Rebuild(*this, b, "PatternScale");
}

void Aplikacija::ChangeRotationPattern(eng::GameObject* b) {
  Farbanje::rotateTexY = Toggled(Farbanje::rotateTexY, -1, 1);
  Rebuild(*this, b, "PatternRotation");
  MirrorPreviews(*this);
}

void Aplikacija::ChangeRotationPatternX(eng::GameObject* b) {
  Farbanje::rotateTexX = Toggled(Farbanje::rotateTexX, -1, 1);
  Rebuild(*this, b, "PatternRotationX");
  MirrorPreviews(*this);
}

void Aplikacija::UpdateSlider(eng::GameObject* slide) {
  if (!slide) return;
  eng::Slider* changed = slide->GetComponent<eng::Slider>();
  if (!changed) return;
  const std::pair<eng::Slider*, eng::Slider*> twins[] = {
      {slidePatternH.get(), slideStickerH.get()},
      {slidePatternV.get(), slideStickerV.get()},
      {slideStickerH.get(), slidePatternH.get()},
      {slideStickerV.get(), slidePatternV.get()},
  };
  for (auto [from, to] : twins)
    if (from == changed) {
      // The twin reports back, but with the value it now has, which raises no further event.
      if (to) to->SetValue(changed->value());
      return;
    }
}

void Aplikacija::ChangeBackGround(eng::GameObject* b) {
  if (!b) return;
  eng::TexturePtr picture = eng::Resources::Load<eng::Texture2D>("Texture/Backgrounds/" + b->name);
  if (!picture) {
    eng::Log::Error("ChangeBackGround: no background picture \"" + b->name + "\"");
    return;
  }
  if (eggMain) eggMain->SetTexBackground(picture);
  Invoke("Unload", 0.1f);
}

void Aplikacija::SetBrushSize(eng::GameObject* button) {
  static const std::pair<const char*, int> kSizes[] = {{"BrushSmall", Farbanje::kBrushSizes[0]},
                                                       {"BrushMedium", Farbanje::kBrushSizes[1]},
                                                       {"BrushLarge", Farbanje::kBrushSizes[2]}};
  if (!button) return;
  int size = 0;
  for (const auto& [buttonName, half] : kSizes)
    if (button->name == buttonName) size = half;
  if (size == 0) {
    eng::Log::Error("SetBrushSize: \"" + button->name + "\" is no brush-size button");
    return;
  }
  if (farbanje) farbanje->SetBrushSize(size);
  if (eng::GameObject* row = button->parent())
    for (eng::GameObject* b : row->children())
      if (auto* image = b->GetComponent<eng::Image>()) image->color.a = b == button ? 1.0f : 0.45f;
}
