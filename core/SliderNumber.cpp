// The sticker-count slider.
#include "core/SliderNumber.h"

#include <string>

#include "core/Aplikacija.h"
#include "paint/Farbanje.h"
#include "paint/Rounding.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace {
// Bounds the names Image_1 to Image_8, and is also the count GetSliderValue answers without a
// slider.
constexpr int kSteps = 8;
const eng::Color kLit = eng::Color::white();
const eng::Color kUnlit{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

SliderNumber::SliderNumber() {
  RegisterReferences(&SliderNumber::mySlider, &SliderNumber::holderSticker);
  Expose("ValueChangeCheck", &SliderNumber::ValueChangeCheck);
  Expose("OnSliderValueChange", &SliderNumber::OnSliderValueChange);
}

void SliderNumber::Start() {
  mySlider = GetComponent<eng::Slider>();
  holderSticker = gameObject()->FindChild("Fill Area/Panel");
  if (!mySlider) {
    eng::Log::Error("SliderNumber: no slider on \"" + gameObject()->name + "\"");
    return;
  }
  // The listener tests this reference before calling, so a slider change arriving after it has
  // gone empty does nothing.
  eng::Ref<SliderNumber> self(this);
  mySlider->onValueChanged.AddListener([self](float) {
    if (self) self->ValueChangeCheck();
  });
}

void SliderNumber::ValueChangeCheck() {
  Aplikacija* app = Aplikacija::Instance();
  if (app && app->farbanje) app->farbanje->RefreshSticker();
}

// Start does not attach this to the slider, only ValueChangeCheck; it is reached through its
// exposed name. Steps are looked up by name and a missing one is skipped. At a value of 5, images
// 1 to 5 turn white and 6 to 8 grey.
void SliderNumber::OnSliderValueChange() {
  if (!mySlider || !holderSticker) return;
  const int n = RoundHalfEven(mySlider->value());
  for (int i = 1; i <= kSteps; ++i)
    if (eng::GameObject* step = holderSticker->FindChild("Image_" + std::to_string(i)))
      if (auto* image = step->GetComponent<eng::Image>()) image->color = i <= n ? kLit : kUnlit;
}

int SliderNumber::GetSliderValue() const {
  // Asked before the first frame, the slider on this object answers all the same.
  const eng::Slider* slider = mySlider ? mySlider.get() : GetComponent<eng::Slider>();
  if (!slider) return kSteps;
  const int n = RoundHalfEven(slider->value());
  // Only the count changes here: at 3 the fill still lights three images while the stencil gets 1;
  // 2 and 4 pass through as they are.
  return n == 3 ? 1 : n;
}

// Goes by children rather than by step names, so any direct child with an image takes the sprite.
// Before Start has found the panel, the call does nothing.
void SliderNumber::SetStickerSprite(const eng::SpritePtr& sStiscker) {
  if (!holderSticker) return;
  for (eng::GameObject* child : holderSticker->children())
    if (auto* image = child->GetComponent<eng::Image>()) image->sprite = sStiscker;
}
