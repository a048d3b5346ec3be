// The bigger pieces the screens are made of: animated panels, sliders, and scroll lists with
// their item template "ButtonEmpty" under "<holder>/Mask/Scroll".
#pragma once
#include <string>

#include "scenes/UiKit.h"

namespace eng {
class Animator;
class Scrollbar;
class ScrollRect;
class Slider;
}  // namespace eng

namespace kit {

// Timings of the panel animations (seconds): a fade with a slight zoom.
inline constexpr float kScreenFade = 0.3f;
inline constexpr float kPopupFade = 0.25f;

// A full-screen panel switched by the menu switcher: CanvasGroup, the panel animation whose
// close ends by hiding it (Menu.ResetObject), and the Menu behaviour.
eng::GameObject* ScreenPanel(const std::string& name, eng::GameObject* parent);
// A secondary panel (pop-up, side panel) opened and closed through "IsOpen"; its close ends with
// DisableObject.DisableObjectFinction. Starts hidden.
eng::GameObject* PopupPanel(const std::string& name, eng::GameObject* parent, const Box& box);
// The soft card behind a group of controls.
eng::GameObject* Card(const std::string& name, eng::GameObject* parent, const Box& box,
                      eng::Color tint = eng::Color::white());
eng::Animator* AnimatorOf(eng::GameObject* go);

struct SliderOptions {
  float min = 0, max = 1, value = 0.5f;
  bool wholeNumbers = false;
  bool vertical = false;
};
// A slider with "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
eng::Slider* MakeSlider(const std::string& name, eng::GameObject* parent, const Box& box, const SliderOptions& cfg);
// Wires the slider's value change to an operation by name; passOwnObject sends the slider's object
// (for commands that take "the slider that changed"), otherwise the new value.
void OnValueChanged(eng::Slider* s, eng::GameObject* target, const std::string& method, bool passOwnObject);

enum class ItemLook { Catalogue, Gallery };
struct ListOptions {
  bool horizontal = true;
  eng::Vector2 itemSize{170, 170};
  float spacing = 18;
  ItemLook look = ItemLook::Catalogue;
};
struct ListParts {
  eng::GameObject* holder = nullptr;   // the panel the list sits in
  eng::GameObject* mask = nullptr;     // "Mask": the scroll view and its clip
  eng::GameObject* content = nullptr;  // "Mask/Scroll": where the items go
  eng::GameObject* templ = nullptr;    // "Mask/Scroll/ButtonEmpty"
  eng::ScrollRect* view = nullptr;
  eng::Scrollbar* bar = nullptr;
};
// The holder is an animated panel (IsOpen) unless animated is false. The content carries the row
// layout and size fitter of a horizontal list; the scene adds the list behaviour.
ListParts MakeList(const std::string& name, eng::GameObject* parent, const Box& box, const ListOptions& cfg,
                   bool animated = true);

}  // namespace kit
