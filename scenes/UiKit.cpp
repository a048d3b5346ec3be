// Layout helpers: boxes, nodes, images, labels, buttons and by-name wiring.
#include "scenes/UiKit.h"

#include <algorithm>
#include <cmath>

#include "core/ScrollBarDisableRotOfModel.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ShapeLayout.h"

namespace kit {

// Turns a Box into the rectangle of an interface object and builds the small widgets on top of it.
// Node creates the object and copies the box over; the image, cover, label and button builders
// start from Node and add their components to what it returns. Sprites are found by sheet and
// name, and a failed lookup gives null, which the builders pass on to the image. Clicks are stored
// as a target object and a method name.
Box Box::At(float ax, float ay, float x, float y, float w, float h) {
  Box b;
  b.anchorMin = b.anchorMax = {ax, ay};
  b.pos = {x, y};
  b.size = {w, h};
  return b;
}

// The size adds to the stretched anchors, so the inset counts once for each side: 14 gives -28 by
// -28, kept central by the default pivot.
Box Box::Fill(float inset) {
  Box b;
  b.anchorMin = {0, 0};
  b.anchorMax = {1, 1};
  b.size = {-2 * inset, -2 * inset};
  return b;
}

// A width of 0 means the parent's full width, since the anchors span it. The pivot on the bottom
// edge makes y the height of that edge, not of the middle.
Box Box::Strip(float y, float height) {
  Box b;
  b.anchorMin = {0, 0};
  b.anchorMax = {1, 0};
  b.pivot = {0.5f, 0};
  b.pos = {0, y};
  b.size = {0, height};
  return b;
}

Box Box::TopStrip(float height) {
  Box b;
  b.anchorMin = {0, 1};
  b.anchorMax = {1, 1};
  b.pivot = {0.5f, 1};
  b.size = {0, height};
  return b;
}

// Searches the whole sheet on each call; the first sprite with the name wins.
eng::SpritePtr SheetSprite(const std::string& sheet, const std::string& name) {
  for (const eng::SpritePtr& s : eng::Resources::LoadAll<eng::Sprite>(sheet))
    if (s && s->name == name) return s;
  return nullptr;
}

eng::SpritePtr UiSprite(const std::string& name) { return SheetSprite("Texture/Interface", name); }

eng::SpritePtr PictureSprite(const std::string& path) {
  eng::TexturePtr t = eng::Resources::Load<eng::Texture2D>(path);
  if (!t) return nullptr;
  return eng::Sprite::Create(t, eng::Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())});
}

namespace {
eng::RectPlacement Placement(const Box& b) { return {b.anchorMin, b.anchorMax, b.pivot, b.pos, b.size}; }
}  // namespace

// Call this once the portrait placement is final: the first call records the present rectangle as
// portrait. Later calls replace only the landscape box, so a rectangle already turned to landscape
// is not mistaken for the portrait one.
void InLandscape(eng::GameObject* go, const Box& box) {
  if (!go) return;
  eng::RectTransform* rt = RectOf(go);
  auto* shapes = go->GetComponent<eng::ShapeLayout>();
  if (!shapes) {
    shapes = go->AddComponent<eng::ShapeLayout>();
    shapes->portrait = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition(), rt->sizeDelta};
  }
  shapes->landscape = Placement(box);
  // Applied at once, so an object built on a landscape screen does not wait for a turn.
  shapes->Apply(eng::CurrentScreenShape());
}

void InLandscape(eng::GameObject* screen, std::initializer_list<LandscapePlace> places) {
  for (const LandscapePlace& p : places) {
    eng::GameObject* go = *p.path ? screen->FindChild(p.path) : screen;
    if (!go) {
      // A path that matches nothing is logged and skipped; the remaining places still apply.
      eng::Log::Error(std::string("InLandscape: no ") + p.path + " under " + screen->name);
      continue;
    }
    InLandscape(go, p.box);
  }
}

// Adds the rectangle if it is missing, so only a null object gives null; Node relies on this.
eng::RectTransform* RectOf(eng::GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<eng::RectTransform>()) return rt;
  return go->AddComponent<eng::RectTransform>();
}

eng::GameObject* Node(const std::string& name, eng::GameObject* parent, const Box& box) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->layer = 5;  // the interface layer: drawn by the interface camera only
  eng::RectTransform* rt = RectOf(go);
  rt->anchorMin = box.anchorMin;
  rt->anchorMax = box.anchorMax;
  rt->pivot = box.pivot;
  rt->sizeDelta = box.size;
  rt->SetAnchoredPosition(box.pos);
  return go;
}

eng::Image* AddImage(eng::GameObject* go, eng::SpritePtr sprite, eng::Color color) {
  auto* img = go->AddComponent<eng::Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

eng::GameObject* ImageNode(const std::string& name, eng::GameObject* parent, const Box& box, eng::SpritePtr sprite,
                           eng::Color color) {
  eng::GameObject* go = Node(name, parent, box);
  eng::Image* img = AddImage(go, std::move(sprite), color);
  // Pictures let presses through to the control behind them; builders that need the press switch
  // this back on.
  img->raycastTarget = false;
  return go;
}

eng::GameObject* CoverImage(const std::string& name, eng::GameObject* parent, eng::SpritePtr sprite) {
  // Read before the sprite is moved away below. A 1080 x 1920 picture gives 0.5625; a missing
  // sprite or zero height counts as square.
  const float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1;
  eng::GameObject* go = ImageNode(name, parent, Box::Fill(), std::move(sprite));
  auto* fit = go->AddComponent<eng::AspectRatioFitter>();
  // The fitter grows the picture until no gap is left: at 0.5625 in a 1080 x 1350 parent it
  // becomes 1080 x 1920, overhanging by 570 in height.
  fit->aspectMode = eng::AspectMode::EnvelopeParent;
  fit->aspectRatio = aspect;
  return go;
}

eng::Text* Label(const std::string& name, eng::GameObject* parent, const Box& box, const std::string& text,
                 const LabelStyle& style) {
  eng::GameObject* go = Node(name, parent, box);
  auto* t = go->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = style.size;
  t->color = style.color;
  t->alignment = style.alignment;
  t->bestFit = true;
  // Size 46 gives 27.6, rounded to 28; size 26 gives 16, raised to 24. A positive minSize is used
  // as it is, even below 24.
  t->minFontSize = style.minSize > 0 ? style.minSize : std::max(24, static_cast<int>(std::lround(style.size * 0.6)));
  return t;
}

// Calling it again on a gated control adds nothing.
void Gate(eng::GameObject* control) {
  if (control && !control->GetComponent<ScrollBarDisableRotOfModel>()) control->AddComponent<ScrollBarDisableRotOfModel>();
}

eng::Button* IconButton(const std::string& name, eng::GameObject* parent, const Box& box, const std::string& sprite,
                        const std::string& tag) {
  eng::GameObject* go = Node(name, parent, box);
  go->tag = tag;
  AddImage(go, UiSprite(sprite));
  auto* b = go->AddComponent<eng::Button>();
  Gate(go);
  return b;
}

// box.size.y is used as the pill's real height, so the box needs equal vertical anchors.
eng::Button* PillButton(const std::string& name, eng::GameObject* parent, const Box& box, const Pill& pill) {
  eng::Button* b = IconButton(name, parent, box, pill.sprite, pill.tag);
  eng::Text* t = Label("Text", b->gameObject(), Box::Fill(8), pill.caption, {46, eng::Color::white()});
  // The caption keeps clear of the pill's rounded ends.
  const float end = box.size.y * 0.3f;
  t->rectTransform()->SetOffsetMin({end, 8});
  t->rectTransform()->SetOffsetMax({-end, -8});
  if (!pill.icon.empty()) {
    // For a pill 120 high the icon is 74.4 wide and spans 33.6 to 108 from the left; the caption
    // then starts at 110.4, just clear of it.
    const float side = box.size.y * 0.62f;
    ImageNode("Icon", b->gameObject(), Box::At(0, 0.5f, side * 0.5f + box.size.y * 0.28f, 0, side, side), UiSprite(pill.icon));
    t->rectTransform()->SetOffsetMin({side + box.size.y * 0.3f, 8});
  }
  return b;
}

eng::Text* CaptionOf(eng::Button* b) {
  eng::GameObject* t = b ? b->gameObject()->FindChild("Text") : nullptr;
  return t ? t->GetComponent<eng::Text>() : nullptr;
}

// With no button or no target nothing is wired, and nothing is logged.
void OnClick(eng::Button* b, eng::GameObject* target, const std::string& method, eng::MessageArg arg) {
  if (!b || !target) return;
  eng::PersistentCall c;
  c.targetObject = target;
  c.method = method;
  c.argument = std::move(arg);
  b->onClick.AddPersistentListener(std::move(c));
}

// The state is fixed when wired, so a second click repeats it and does not toggle.
void OnClickShow(eng::Button* b, eng::GameObject* target, bool show) { OnClick(b, target, "SetActive", show); }

}  // namespace kit
