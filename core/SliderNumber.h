// The numbered slider that sets how many sticker copies go around the egg. Its fill shows eight
// step images ("Fill Area/Panel/Image_1" .. "Image_8"), lit up to the chosen count and showing
// the chosen sticker.
#pragma once
#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"

namespace eng {
class Slider;
}

class SliderNumber : public eng::ComponentBase<SliderNumber> {
 public:
  SliderNumber();

  eng::Ref<eng::Slider> mySlider;          // the slider on the same object
  eng::Ref<eng::GameObject> holderSticker; // its child "Fill Area/Panel"

  void Start() override;

  // Rebuilds the sticker stencil for the new count.
  void ValueChangeCheck();
  // Lights the step images up to the rounded value.
  void OnSliderValueChange();
  // The repeat count of the sticker stencil and of sticker laying: the rounded value, where 3
  // counts as 1; 8 when there is no slider.
  int GetSliderValue() const;
  void SetStickerSprite(const eng::SpritePtr& sStiscker);
};
