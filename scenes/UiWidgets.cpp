// Panels, sliders and scroll lists.
#include "scenes/UiWidgets.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/Look.h"
#include "core/Menu.h"
#include "core/DisableObject.h"

namespace kit {

namespace {
// Builds animated panels, sliders and scroll lists from the nodes, images and buttons of the
// layout helpers. Screens and pop-ups pair a controller with a behaviour: the method name given to
// PanelController must belong to the component added beside it, or the close has nothing to call.
// MakeList nests holder, mask, content and one template item, ties them and a scrollbar to the
// scroll view, and returns the parts so that the caller can add the list behaviour. Child names
// are part of the contract, because children are looked up by name.
std::shared_ptr<eng::AnimatorController> PanelController(float seconds, const char* closeEnd) {
  return eng::MakePanelController(eng::FadePanelClips(seconds, closeEnd));
}
}  // namespace

// Gives null for a null object and also for a list holder built with animated off, so callers must
// check.
eng::Animator* AnimatorOf(eng::GameObject* go) { return go ? go->GetComponent<eng::Animator>() : nullptr; }

eng::GameObject* ScreenPanel(const std::string& name, eng::GameObject* parent) {
  eng::GameObject* go = Node(name, parent, Box::Fill());
  go->AddComponent<eng::CanvasGroup>();
  go->AddComponent<eng::Animator>()->controller = PanelController(kScreenFade, "ResetObject");
  go->AddComponent<Menu>();
  return go;
}

eng::GameObject* PopupPanel(const std::string& name, eng::GameObject* parent, const Box& box) {
  eng::GameObject* go = Node(name, parent, box);
  go->AddComponent<eng::CanvasGroup>();
  go->AddComponent<eng::Animator>()->controller = PanelController(kPopupFade, "DisableObjectFinction");
  // Owns the method named in the line above; the two must change together.
  go->AddComponent<DisableObject>();
  go->SetActive(false);
  return go;
}

eng::GameObject* Card(const std::string& name, eng::GameObject* parent, const Box& box, eng::Color tint) {
  eng::GameObject* go = ImageNode(name, parent, box, UiSprite("Panel"), tint);
  // Sliced drawing keeps the corners of the panel sprite in shape however large the card is.
  go->GetComponent<eng::Image>()->type = eng::ImageType::Sliced;
  return go;
}

eng::Slider* MakeSlider(const std::string& name, eng::GameObject* parent, const Box& box, const SliderOptions& cfg) {
  eng::GameObject* go = Node(name, parent, box);
  // A clear hit area over the whole control, so a thin track is still easy to grab.
  AddImage(go, nullptr, eng::Color(1, 1, 1, 0));
  const float thick = 26;
  // Background, fill area and handle area share this box, so they stay aligned. It stops 20 short
  // of the control at both ends: a control 500 long has a track of 460.
  Box track = cfg.vertical ? Box{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {thick, -40}}
                            : Box{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, thick}};
  ImageNode("Background", go, track, UiSprite("Slider_Track"), look::kTrack);
  eng::GameObject* fillArea = Node("Fill Area", go, track);
  eng::GameObject* fill = ImageNode("Fill", fillArea, Box::Fill(), UiSprite("Slider_Fill"), look::kPink);
  eng::GameObject* handleArea = Node("Handle Slide Area", go, track);
  // The handle stretches across the 26-unit track and adds 50 to it, which makes it 76 by 76.
  eng::GameObject* handle = ImageNode("Handle", handleArea, Box{{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {76, 50}},
                                      UiSprite("Slider_Handle"));
  // Here the stretch runs across the width, once the slider has set the handle's anchors for its
  // direction. Swapping the two numbers keeps the handle 76 by 76.
  if (cfg.vertical) kit::RectOf(handle)->sizeDelta = {50, 76};
  auto* s = go->AddComponent<eng::Slider>();
  s->direction = cfg.vertical ? eng::SliderDirection::BottomToTop : eng::SliderDirection::LeftToRight;
  s->minValue = cfg.min;
  s->maxValue = cfg.max;
  s->wholeNumbers = cfg.wholeNumbers;
  s->fillRect = RectOf(fill);
  s->handleRect = RectOf(handle);
  s->targetGraphic = handle->GetComponent<eng::Image>();
  // Comes after the range, the whole-number flag and the rectangles, which the value depends on.
  // Listeners are not told of a starting value.
  s->SetValueWithoutNotify(cfg.value);
  Gate(go);
  return s;
}

// With no slider or no target nothing is wired.
void OnValueChanged(eng::Slider* s, eng::GameObject* target, const std::string& method, bool passOwnObject) {
  if (!s || !target) return;
  eng::PersistentCall c;
  c.targetObject = target;
  c.method = method;
  // Either the argument is fixed now to the slider's object, or the flag below asks for the new
  // value at each change; never both.
  if (passOwnObject) c.argument = s->gameObject();
  else c.dynamicArgument = true;
  s->onValueChanged.AddPersistentListener(std::move(c));
}

namespace {
// Children every catalogue item kind switches on and off (swatch, glitter, sprite, thumbnail,
// no-face marker, id label).
void CatalogueTemplate(eng::GameObject* t, eng::Vector2 size) {
  const float w = size.x, h = size.y;
  // The pictures take the press (the item's own image is off for colours) and pass it up to the
  // item's button; the item kinds switch them on as they need them.
  auto picture = [&](const char* name, float share, eng::SpritePtr sprite, bool on) {
    // The share applies to both sides: 0.72 of a 170 x 170 item is a picture of 122.4 x 122.4,
    // centred.
    eng::GameObject* go = ImageNode(name, t, Box::At(0.5f, 0.5f, 0, 0, w * share, h * share), std::move(sprite));
    // ImageNode has just switched this off.
    go->GetComponent<eng::Image>()->raycastTarget = true;
    go->SetActive(on);
  };
  picture("ThumbColor", 0.72f, UiSprite("Swatch"), true);
  picture("Glitter", 0.72f, UiSprite("Swatch_Glitter"), false);
  picture("ThumbPattern", 0.8f, nullptr, false);
  picture("ThumbPattern126", 0.8f, nullptr, false);
  // Made without the helper above, so this marker does not take the press.
  ImageNode("NoneTex", t, Box::At(0.5f, 0.5f, 0, 0, w * 0.5f, h * 0.5f), UiSprite("Icon_No"), look::kMuted)->SetActive(false);
  // The caption spans 6 to 42 above the item's bottom edge. It starts empty, for the item to fill
  // in.
  Label("Text", t, Box::At(0.5f, 0, 0, 24, w, 36), "", {26, look::kInk});
  // Colour items switch the button's own image off; their swatch then takes the taps for it.
  for (const char* hit : {"ThumbColor", "ThumbPattern", "ThumbPattern126"})
    t->FindChild(hit)->GetComponent<eng::Image>()->raycastTarget = true;
}

// A gallery entry: the thumbnail with its loading ring, a Load pill and a Delete button.
void GalleryTemplate(eng::GameObject* t, eng::Vector2 size) {
  // A square with 15 free above and below and 25 at the left: in an entry 170 high it is 140 wide,
  // from 25 to 165.
  eng::GameObject* images = Node("Images", t, Box::At(0, 0.5f, size.y / 2 + 10, 0, size.y - 30, size.y - 30));
  ImageNode("Image", images, Box::Fill(), nullptr, eng::Color(0, 0, 0, 1));
  eng::GameObject* loading = ImageNode("Loading", images, Box::At(0.5f, 0.5f, 0, 0, 120, 120), UiSprite("Loading"));
  auto spin = std::make_shared<eng::AnimationClip>("Loading0-360", 1.0f, true);
  // The turn ends at -360, which looks the same as 0, so a repeat shows no jump.
  spin->Animate("", eng::AnimatedProperty::LocalEulerZ, {{0, 0}, {1, -360}});
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddState("Idle");
  c->AddState("Loading0-360", spin);
  // Idle has no clip, so the ring stands still until the spinning state is entered.
  c->defaultState = "Idle";
  loading->AddComponent<eng::Animator>()->controller = c;
  loading->SetActive(false);
  // In place of a thumbnail that cannot be loaded: the gallery's picture, soft on the dark square.
  eng::GameObject* none = ImageNode("NoThumbnail", images, Box::At(0.5f, 0.5f, 0, 0, 150, 150), UiSprite("Icon_Gallery"),
                                    eng::Color(1, 1, 1, 0.55f));
  none->SetActive(false);
  // The pill ends 180 from the right edge and the Delete button begins at 150, which leaves 30
  // between them.
  PillButton("Load", t, Box::At(1, 0.5f, -340, 0, 320, 120), {"Button_Pill_Mint", "Load", "Icon_Load"});
  IconButton("Delete", t, Box::At(1, 0.5f, -90, 0, 120, 120), "Btn_Delete");
}
}  // namespace

ListParts MakeList(const std::string& name, eng::GameObject* parent, const Box& box, const ListOptions& cfg,
                   bool animated) {
  ListParts p;
  if (animated) {
    p.holder = Node(name, parent, box);
    p.holder->AddComponent<eng::CanvasGroup>();
    p.holder->AddComponent<eng::Animator>()->controller = PanelController(kPopupFade, "");
  } else {
    p.holder = Node(name, parent, box);
  }
  // The clip and the scroll view, with room at the bottom (or side) for the scrollbar.
  Box maskBox = cfg.horizontal ? Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {-24, -40}}
                                : Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-14, 0}, {-52, -16}};
  // The shift off centre makes the room for the bar. In a horizontal list the mask starts 28 above
  // the bottom and the bar ends at 18; in a vertical one the mask stops 40 from the right and the
  // bar reaches 24.
  p.mask = Node("Mask", p.holder, maskBox);
  // The mask clips to the image on its own object. AddImage, unlike ImageNode, does not switch off
  // its presses, so a drag can also start in the gaps between items.
  AddImage(p.mask, nullptr, eng::Color(1, 1, 1, 0.01f));
  p.mask->AddComponent<eng::Mask>()->showMaskGraphic = false;
  p.view = p.mask->AddComponent<eng::ScrollRect>();
  Gate(p.mask);

  Box contentBox = cfg.horizontal ? Box{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}}
                                   : Box{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
  // The content starts with no length along the scroll axis and grows away from its pivot: to the
  // right, or downwards.
  p.content = Node("Scroll", p.mask, contentBox);
  // A vertical list gets neither layout nor fitter here, so its rows and height are left to the
  // list behaviour.
  if (cfg.horizontal) {
    auto* row = p.content->AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = cfg.spacing;
    row->padding = {cfg.spacing, cfg.spacing, 0, 0};
    row->childAlignment = eng::TextAnchor::MiddleLeft;
    auto* fit = p.content->AddComponent<eng::ContentSizeFitter>();
    // The width follows the items' preferred widths: three of 170 with spacing 18 give 3 x 170 + 4
    // x 18 = 582, the end padding included.
    fit->horizontalFit = eng::FitMode::PreferredSize;
  }
  p.view->content = RectOf(p.content);
  p.view->viewport = RectOf(p.mask);
  p.view->horizontal = cfg.horizontal;
  p.view->vertical = !cfg.horizontal;
  // Clamped stops the content dead at its ends, with no overshoot.
  p.view->movementType = eng::MovementType::Clamped;

  // The template: a button whose own image is the item's background.
  Box tBox = cfg.horizontal ? Box::At(0, 0.5f, cfg.itemSize.x / 2, 0, cfg.itemSize.x, cfg.itemSize.y)
                             : Box{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, cfg.itemSize.y}};
  // In a vertical list the item spans the content's width, and itemSize.x serves only as the
  // preferred width and in the inner layout.
  p.templ = Node("ButtonEmpty", p.content, tBox);
  AddImage(p.templ, UiSprite(cfg.look == ItemLook::Gallery ? "Panel" : "ListItem"));
  p.templ->AddComponent<eng::Button>();
  Gate(p.templ);
  // Without these the row layout would have to take the item's size from its image.
  auto* le = p.templ->AddComponent<eng::LayoutElement>();
  le->preferredWidth = cfg.itemSize.x;
  le->preferredHeight = cfg.itemSize.y;
  if (cfg.look == ItemLook::Gallery) GalleryTemplate(p.templ, cfg.itemSize);
  else CatalogueTemplate(p.templ, cfg.itemSize);

  // A slim scrollbar along the bottom (horizontal) or the right edge (vertical).
  Box barBox = cfg.horizontal ? Box{{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-60, 14}}
                               : Box{{1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {18, -40}};
  eng::GameObject* bar = ImageNode(cfg.horizontal ? "Scrollbar Horizontal" : "Scrollbar Vertical", p.holder, barBox,
                                   UiSprite("Slider_Track"), look::kTrack);
  // The track must take presses for the bar to work. The handle's own image stays off, so a press
  // on it lands on the track behind.
  bar->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* area = Node("Sliding Area", bar, Box::Fill());
  eng::GameObject* handle = ImageNode("Handle", area, Box::Fill(), UiSprite("Slider_Fill"), look::kPinkSoft);
  p.bar = bar->AddComponent<eng::Scrollbar>();
  // A vertical scroll view counts 1 as the top, so bottom to top puts the handle at the upper end
  // for the first items.
  p.bar->direction = cfg.horizontal ? eng::ScrollbarDirection::LeftToRight : eng::ScrollbarDirection::BottomToTop;
  p.bar->handleRect = RectOf(handle);
  Gate(bar);
  if (cfg.horizontal) p.view->horizontalScrollbar = p.bar;
  else p.view->verticalScrollbar = p.bar;
  return p;
}

}  // namespace kit
