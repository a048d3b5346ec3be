// The list: items from the template, deferred broadcasts and the visibility pass.
#include "lists/Scroll.h"

#include "lists/ScrollItem.h"
#include "lists/ScrollItemKinds.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"

namespace {
// Fills a content object with copies of one hidden child and, where there is a row layout,
// switches off the copies away from the visible part. Most work is requested by raising a flag and
// done in LateUpdate, in a fixed order: language broadcast, visibility pass, orientation
// broadcast. A rebuild goes through BeginList, the AddButton calls and EndList; onClear holds
// visibility passes back until the delayed ClearFlag lowers it and asks for one.
constexpr const char* kTemplate = "ButtonEmpty";
}

ScrollWindow ScrollWindow::From(float size, float value, int childCount) {
  // Example: 9 children are the template and 8 items, so m = 8. With size 0.25 and value 0.5, c =
  // 4 and e = 2, which gives 2 to 7. The ends are not clamped: value 0 gives -2 to 3 (items 1 to
  // 3) and value 1 gives 6 to 11 (items 6 to 8).
  float m = static_cast<float>(childCount - 1);
  float c = value * m, e = size * m;
  return {c - e, c + e + 1};
}

Scroll::Scroll() {
  RegisterReferences(&Scroll::buttonEmpty);
  Expose("ClearFlag", &Scroll::ClearFlag);
  Expose("OnScrolling", &Scroll::OnScrolling);
  Expose("ClearScroll", &Scroll::ClearScroll);
}

void Scroll::Awake() {
  buttonEmpty = gameObject()->FindChild(kTemplate);
  if (buttonEmpty) buttonEmpty->SetActive(false);
  else eng::Log::Error("Scroll bez sablona \"ButtonEmpty\": " + gameObject()->name);
  Subscribe();
}

void Scroll::Subscribe() {
  eng::ScrollRect* view = scrollView();
  // Without a scroll view nothing is marked, so LateUpdate tries again each frame until the parent
  // has one.
  if (!view || subscribed) return;
  subscribed = true;
  eng::Ref<Scroll> self(this);
  // The listener only raises a flag, so many scroll events in one frame cost a single pass. It
  // holds a Ref, not a bare pointer, because the scroll view may outlive this list.
  view->onValueChanged.AddListener([self](eng::Vector2) {
    if (self) self->isCalled = true;
  });
}

eng::ScrollRect* Scroll::scrollView() const {
  eng::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<eng::ScrollRect>() : nullptr;
}

bool Scroll::HasRowLayout() const { return gameObject()->GetComponent<eng::HorizontalLayoutGroup>() != nullptr; }

void Scroll::SetLayoutRunning(bool on) {
  if (auto* row = gameObject()->GetComponent<eng::HorizontalLayoutGroup>()) row->SetEnabled(on);
  if (auto* fitter = gameObject()->GetComponent<eng::ContentSizeFitter>()) fitter->SetEnabled(on);
}

eng::GameObject* Scroll::AddButton() {
  if (!buttonEmpty) return nullptr;
  eng::GameObject* item = eng::GameObject::Instantiate(buttonEmpty.get(), gameObject());
  if (!item) return nullptr;
  item->transform().localPosition = buttonEmpty->transform().localPosition;
  item->transform().localRotation = buttonEmpty->transform().localRotation;
  item->transform().localScale = buttonEmpty->transform().localScale;
  item->SetActive(true);
  return item;
}

eng::GameObject* Scroll::AddButton(const std::string& componentName, const std::any& data) {
  eng::GameObject* item = AddButton();
  if (!item) return nullptr;
  // For an unknown kind Attach returns null; the bare copy still stays in the list and is
  // returned, without a behaviour or a record.
  if (ScrollItemBase* behaviour = ScrollItemKinds::Attach(componentName, *item)) behaviour->SetData(data);
  return item;
}

void Scroll::AddList(const std::string& componentName, const std::vector<std::any>& listItems) {
  BeginList();
  for (const std::any& record : listItems) AddButton(componentName, record);
  EndList();
}

void Scroll::BeginList() {
  // An earlier visibility pass has switched the row layout off; unless it runs again, the new
  // items are not placed.
  if (HasRowLayout()) SetLayoutRunning(true);
  onClear = true;
  // The qualified name bypasses virtual dispatch, so a subclass's own ClearScroll is not run by a
  // rebuild.
  Scroll::ClearScroll();
}

void Scroll::EndList() {
  // The row layout places the new items meanwhile; ClearFlag then asks for the first pass.
  Invoke("ClearFlag", 2.0f);
  refreshLaguage = true;
}

void Scroll::ClearScroll() {
  for (eng::GameObject* child : gameObject()->children())
    if (child->name != kTemplate) eng::GameObject::Destroy(child);
}

void Scroll::ClearFlag() {
  eng::Log::Info("ClearFlag");
  // Both flags are needed: a pass requested while onClear was set has been used up without effect,
  // so a new one is requested once the list counts as settled.
  onClear = false;
  isCalled = true;
}

void Scroll::OnScrolling() { isCalled = true; }

void Scroll::Test(int count) {
  ClearScroll();
  for (int i = 0; i < count; ++i) AddButton();
}

void Scroll::LateUpdate() {
  if (!subscribed) Subscribe();
  if (refreshLaguage) {
    // Each flag is lowered before its work, so a request raised during that work is kept for the
    // next frame.
    refreshLaguage = false;
    Broadcast("OnLanguageChange");
  }
  if (isCalled) {
    isCalled = false;
    VisibilityPass();
  }
  if (refreshOrienationThumb) {
    refreshOrienationThumb = false;
    Broadcast("RefreshOrientationThumb");
  }
}

// Culled items are refreshed too: each is shown for the call and then put back as it was.
void Scroll::Broadcast(const char* method) {
  // The items are gathered as Refs first, because the methods called below may destroy items or
  // change the child list during the walk.
  std::vector<eng::Ref<eng::GameObject>> items;
  for (eng::GameObject* child : gameObject()->children())
    if (child->name != kTemplate) items.emplace_back(child);
  for (auto& ref : items) {
    eng::GameObject* item = ref.get();
    if (!item) continue;
    bool wasActive = item->activeSelf();
    item->SetActive(true);
    for (eng::Component* c : item->GetComponents<eng::Component>())
      if (c->HasMethod(method)) c->CallByName(method);
    if (ref) ref->SetActive(wasActive);
  }
}

void Scroll::VisibilityPass() {
  if (onClear || !HasRowLayout()) return;
  // The items keep the places the row layout gave them.
  SetLayoutRunning(false);
  // Without a scrollbar both stay 0, the window becomes 0 to 1 and only the first item remains
  // active.
  float s = 0, v = 0;
  eng::ScrollRect* view = scrollView();
  eng::Scrollbar* bar = view ? view->horizontalScrollbar.get() : nullptr;
  if (!bar && view) bar = view->verticalScrollbar.get();
  if (bar) {
    s = bar->size();
    v = bar->value();
  } else {
    eng::Log::Error("Nemas prikacen ni jedan scrollbar");
  }
  ScrollWindow window = ScrollWindow::From(s, v, gameObject()->childCount());
  // Works on a copy of the child list, since activating an item can run code that adds or removes
  // children.
  std::vector<eng::Ref<eng::GameObject>> children(gameObject()->children().begin(), gameObject()->children().end());
  int i = 0;
  for (auto& ref : children) {
    if (onClear) return;  // an item's activation may start a rebuild
    eng::GameObject* child = ref.get();
    if (!child || child->name == kTemplate) continue;
    // Counts only live items, so the template's position among the children does not shift the
    // 1-based numbers the window expects.
    ++i;
    child->SetActive(window.Contains(i));
    if (auto* element = child->GetComponent<eng::LayoutElement>()) element->SetEnabled(false);
  }
}
