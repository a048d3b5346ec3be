// What each catalogue item kind shows and does. The dye colour's tap is with the dye bath.
#include "core/CatalogueItems.h"

#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "core/SliderNumber.h"
#include "lists/ScrollItemKinds.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "platform/ui/Graphic.h"

namespace {
// Each instantiation is a plain function with one shared signature, so the registry can hold all
// kinds alike; the new component's pointer converts to its ScrollItemBase.
template <class T> ScrollItemBase* AddKind(eng::GameObject& go) { return go.AddComponent<T>(); }
}  // namespace

void RegisterCatalogueItemKinds() {
  // The registrations sit in the initialiser of a function-local static, which the language runs
  // once, on the first call; later calls skip the lambda.
  static const bool registered = [] {
    ScrollItemKinds::Register("ScrolItemBrushColor", &AddKind<ScrolItemBrushColor>);
    ScrollItemKinds::Register("ScrolItemColorAll", &AddKind<ScrolItemColorAll>);
    ScrollItemKinds::Register("ScrolItemPatern", &AddKind<ScrolItemPatern>);
    ScrollItemKinds::Register("ScrolItemSticker", &AddKind<ScrolItemSticker>);
    ScrollItemKinds::Register("ScrolItemEmoticon", &AddKind<ScrolItemEmoticon>);
    return true;
  }();
  (void)registered;
}

// ---- view helpers ----

void CatalogueItemView::SetChildActive(eng::GameObject& item, const char* child, bool on) {
  if (eng::GameObject* c = item.FindChild(child)) c->SetActive(on);
}

// Null when the child is missing and also when it carries no Image, so callers test one pointer
// for both cases.
eng::Image* CatalogueItemView::ChildImage(eng::GameObject& item, const char* child) {
  eng::GameObject* c = item.FindChild(child);
  return c ? c->GetComponent<eng::Image>() : nullptr;
}

// Switches only the Image component on the item's root; the item and its children stay active.
void CatalogueItemView::SetOwnImage(eng::GameObject& item, bool on) {
  if (auto* img = item.GetComponent<eng::Image>()) img->SetEnabled(on);
}

void CatalogueItemView::ShowColor(eng::GameObject& item, const ColorID& color) {
  SetChildActive(item, "ThumbColor", true);
  if (eng::Image* swatch = ChildImage(item, "ThumbColor")) swatch->color = color.color;
  // Written for plain colours too, so an item that showed a glitter colour before loses the
  // overlay.
  SetChildActive(item, "Glitter", color.isGlitter);
}

eng::SpritePtr CatalogueItemView::Sprite(const std::string& name, const std::string& sheet) {
  return GlobalVariables::GetSpriteByName(name, "Texture/" + sheet);
}

// Thumbnails mirror with the stencil.
void CatalogueItemView::MirrorWithStencil(eng::GameObject& item, const char* child) {
  // The mirror settings are -1 or 1 and serve directly as scale factors: rotateTexX = -1 with
  // rotateTexY = 1 gives (-1, 1, 1), a left-right flip at unchanged size.
  if (eng::GameObject* c = item.FindChild(child))
    c->transform().localScale = eng::Vector3{static_cast<float>(Farbanje::rotateTexX), static_cast<float>(Farbanje::rotateTexY), 1.0f};
}

using V = CatalogueItemView;

// ---- brush colour ----

void ScrolItemBrushColor::ShowData() {
  // The record must be set before this call, because data is dereferenced below without a test.
  eng::GameObject& go = *gameObject();
  V::SetOwnImage(go, false);
  V::ShowColor(go, *data);
  V::SetChildActive(go, "ThumbPattern", false);
  V::SetChildActive(go, "ThumbPattern126", false);
}

void ScrolItemBrushColor::OnClick() { SetBrushColor(data); }

namespace {
// A colour indicator: tinted with the colour, its child "Glitter" shown for a glitter colour.
void ShowIndicator(eng::Image* indicator, const ColorID& record) {
  if (!indicator) return;
  indicator->color = record.color;
  V::SetChildActive(*indicator->gameObject(), "Glitter", record.isGlitter);
}
}  // namespace

// Shared by the item's tap, AfterStart's first colour and DifferentColorOnBrush. A null record
// changes nothing. The glitter flags are static and are set even when there is no controller; the
// engine and the indicators are reached only through it.
void ScrolItemBrushColor::SetBrushColor(const std::shared_ptr<ColorID>& record) {
  if (!record) return;
  Farbanje::isGlitter = record->isGlitter;
  Farbanje::lastIsGlitter = record->isGlitter;
  Aplikacija* app = Aplikacija::Instance();
  if (!app) return;
  if (Farbanje* engine = app->farbanje) {
    eng::Color32 col(record->color);
    engine->lastBojaCetkice = col;
    engine->SetBrushColor(col);
  }
  // The indicator takes the record's own colour, not the Color32 made for the engine.
  // DifferentColorOnBrush compares colorSelectImage's colour exactly with the dye's, so a rounded
  // value here could make that match fail.
  ShowIndicator(app->colorSelectImage, *record);
  ShowIndicator(app->colorAllStencilImage, *record);
}

// ---- dye colour ----

void ScrolItemColorAll::ShowData() {
  eng::GameObject& go = *gameObject();
  V::SetOwnImage(go, false);
  V::ShowColor(go, *data);
  V::SetChildActive(go, "ThumbPattern", false);
  if (eng::GameObject* t = go.FindChild("Text"))
    if (auto* text = t->GetComponent<eng::Text>()) text->text = data->idColor;
}

// ---- pattern ----

namespace {
// What the "no pattern" entry and the pattern preview show for free painting.
eng::SpritePtr FreePaintSprite() { return V::Sprite("Btn_FreePaint", "Interface"); }
}  // namespace

// Two images share the work: "ThumbPattern126" is the visible thumbnail, while "ThumbPattern"
// stays inactive and only stores the full sprite that OnClick reads back.
void ScrolItemPatern::ShowData() {
  eng::GameObject& go = *gameObject();
  V::SetOwnImage(go, true);
  V::SetChildActive(go, "ThumbColor", false);
  V::SetChildActive(go, "Glitter", false);
  V::SetChildActive(go, "ThumbPattern", false);
  V::SetChildActive(go, "ThumbPattern126", true);
  if (data->IsNoPattern()) {
    // Cleared so that an item which held a real pattern before does not keep its full sprite.
    if (eng::Image* full = V::ChildImage(go, "ThumbPattern")) full->sprite = nullptr;
    if (eng::Image* thumb = V::ChildImage(go, "ThumbPattern126")) thumb->sprite = FreePaintSprite();
    return;
  }
  // The hidden full sprite is what a tap hands to the painting engine.
  if (eng::Image* full = V::ChildImage(go, "ThumbPattern")) full->sprite = V::Sprite(data->IdPatern(), data->materialTextura);
  // The thumbnail lies in the same sheet as the full sprite, under the same id with "Thumb" in
  // front.
  if (eng::Image* thumb = V::ChildImage(go, "ThumbPattern126"))
    thumb->sprite = V::Sprite("Thumb" + data->IdPatern(), data->materialTextura);
  // Applies the current mirror settings at once, as they may have been toggled since this item was
  // last filled.
  RefreshOrientationThumb();
}

void ScrolItemPatern::OnClick() {
  eng::GameObject& go = *gameObject();
  if (data && data->IsNoPattern()) {
    // The preview's pattern picture keeps the last pattern: the mirrors and the way back from the
    // sticker screen hand it on, and free painting ignores it.
    Aplikacija* app = Aplikacija::Instance();
    if (!app) return;
    if (app->farbanje) app->farbanje->SetFreePaint();
    if (app->patternImageThumb) app->patternImageThumb->sprite = FreePaintSprite();
    return;
  }
  eng::Image* full = V::ChildImage(go, "ThumbPattern");
  eng::Image* thumb = V::ChildImage(go, "ThumbPattern126");
  // Taken from the item's own image, so ShowData must have run first; if the child or its image is
  // missing, a null sprite is passed on.
  eng::SpritePtr sprite = full ? full->sprite : nullptr;
  Aplikacija* app = Aplikacija::Instance();
  if (!app) return;
  if (app->farbanje) app->farbanje->SetPatternSprite(sprite);
  if (app->patternImage) app->patternImage->sprite = sprite;
  // Only the sprite is replaced. The preview's mirroring lies in its transform, set by
  // MirrorPreviews, and so carries over to the new pattern.
  if (app->patternImageThumb) app->patternImageThumb->sprite = thumb ? thumb->sprite : nullptr;
}

void ScrolItemPatern::RefreshOrientationThumb() {
  if (data && data->IsNoPattern()) return;  // the free-painting icon does not mirror
  V::MirrorWithStencil(*gameObject(), "ThumbPattern126");
}

// ---- sticker ----

void ScrolItemSticker::ShowData() {
  eng::GameObject& go = *gameObject();
  V::SetOwnImage(go, true);
  V::SetChildActive(go, "ThumbColor", false);
  V::SetChildActive(go, "Glitter", false);
  V::SetChildActive(go, "ThumbPattern", true);
  // Unlike a pattern, a sticker has one image that is both shown and handed over at a tap, so this
  // child must be active.
  if (eng::Image* img = V::ChildImage(go, "ThumbPattern")) img->sprite = V::Sprite(data->IdSticker(), data->materialTextura);
  RefreshOrientationThumb();
}

void ScrolItemSticker::OnClick() {
  eng::Image* img = V::ChildImage(*gameObject(), "ThumbPattern");
  eng::SpritePtr sprite = img ? img->sprite : nullptr;
  Aplikacija* app = Aplikacija::Instance();
  if (!app) return;
  if (app->farbanje) app->farbanje->SetStickerSprite(sprite);
  if (app->stickerImage) app->stickerImage->sprite = sprite;
  if (app->slideNumEmoticon) app->slideNumEmoticon->SetStickerSprite(sprite);
}

// Only the child's transform is scaled; the sprite that OnClick reads from it stays unmirrored.
void ScrolItemSticker::RefreshOrientationThumb() { V::MirrorWithStencil(*gameObject(), "ThumbPattern"); }

// ---- face ----

void ScrolItemEmoticon::ShowData() {
  eng::GameObject& go = *gameObject();
  V::SetOwnImage(go, true);
  V::SetChildActive(go, "ThumbPattern", true);
  if (eng::Image* img = V::ChildImage(go, "ThumbPattern"))
    img->sprite = V::Sprite(data->IdEmoticon(), data->materialTextura);
  // The overlay belongs to the single id "Emoticon_1000" and is switched off for other faces,
  // which matters when an item is filled again with a new record.
  V::SetChildActive(go, "NoneTex", data->IdEmoticon() == "Emoticon_1000");
}

// The egg receives the face first, then ChangeEmoticon marks it as changed and triggers the bowl's
// "FaceScene" animation. Tapping the face already worn counts as a change too, so
// HasUnsavedChanges stays true until MarkDesignSaved runs.
void ScrolItemEmoticon::OnClick() {
  Aplikacija* app = Aplikacija::Instance();
  if (!app) return;
  if (app->eggMain) app->eggMain->SetEmoItem(*data);
  app->ChangeEmoticon();
}
