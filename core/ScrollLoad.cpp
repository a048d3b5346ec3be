// The gallery list: rebuilt from the index on every opening, entries stacked top to bottom, and
// the thumbnail window evaluated after an opening, a deletion and every scroll.
#include "core/ScrollLoad.h"

#include <algorithm>

#include "catalogue/Parser.h"
#include "core/ScrollItemLoad.h"
#include "lists/ScrollItemKinds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
constexpr const char* kTemplate = "ButtonEmpty";
}

ScrollLoad::ScrollLoad() {
  Expose("OpenScroll", &ScrollLoad::OpenScroll);
  if (!ScrollItemKinds::Has(ScrollItemLoad::kKind))
    ScrollItemKinds::Register(ScrollItemLoad::kKind, [](eng::GameObject& go) { return go.AddComponent<ScrollItemLoad>(); });
}

ScrollWindow ScrollLoad::WindowFor(float size, float value, int childCount) {
  // The vertical bar's value is 1 at the top, where the first entry is.
  return ScrollWindow::From(size, 1 - value, childCount);
}

void ScrollLoad::Awake() {
  Scroll::Awake();
  if (eng::ScrollRect* view = scrollView(); view && !listening) {
    listening = true;
    eng::Ref<ScrollLoad> self(this);
    view->onValueChanged.AddListener([self](eng::Vector2) {
      if (self) self->scrolled = true;
    });
  }
}

void ScrollLoad::LateUpdate() {
  Scroll::LateUpdate();
  // However many scroll events a frame brings, the window is evaluated once.
  if (scrolled) {
    scrolled = false;
    OnScrolling();
  }
}

void ScrollLoad::OpenScroll() {
  // The old entries leave the list at once (hidden, so their loads end and give back their
  // slots) rather than at the end of the frame, so the list counts only the new ones.
  std::vector<eng::GameObject*> old;
  for (eng::GameObject* child : gameObject()->children())
    if (child->name != kTemplate) old.push_back(child);
  for (eng::GameObject* child : old) {
    child->SetActive(false);
    child->SetParent(nullptr);
    eng::GameObject::Destroy(child);
  }
  std::vector<std::any> records;
  records.reserve(Parser::listSaveItem.size());
  for (const SaveItemPtr& save : Parser::listSaveItem) records.emplace_back(save);
  AddList(ScrollItemLoad::kKind, records);
  onClear = false;
  StackItems();
  CullFarEntries(WindowFromGeometry());
  Invoke("OnScrolling", 0.1f);
}

void ScrollLoad::ClearScroll() {
  onClear = true;
  std::vector<eng::Ref<eng::GameObject>> items(gameObject()->children().begin(), gameObject()->children().end());
  for (auto& ref : items) {
    if (!ref || ref->name == kTemplate) continue;
    eng::Log::Info("DestroyItem");
    if (auto* item = ref->GetComponent<ScrollItemLoad>()) item->ClearItemTexture();
  }
}

void ScrollLoad::OnScrolling() {
  if (onClear) return;
  float s = 0, v = 1;
  eng::ScrollRect* view = scrollView();
  if (eng::Scrollbar* bar = view ? view->verticalScrollbar.get() : nullptr) {
    s = bar->size();
    v = bar->value();
  } else {
    eng::Log::Error("Nemas prikacen ni jedan scrollbar");
  }
  ScrollWindow window = WindowFor(s, v, gameObject()->childCount());
  CullFarEntries(window);
  std::vector<eng::Ref<eng::GameObject>> children(gameObject()->children().begin(), gameObject()->children().end());
  int i = 0;
  for (auto& ref : children) {
    if (onClear) return;
    eng::GameObject* child = ref.get();
    if (!child || child->name == kTemplate) continue;
    ++i;
    auto* item = child->GetComponent<ScrollItemLoad>();
    if (!item) continue;
    if (window.Contains(i)) item->RefreshItem();
    else item->ClearItemTexture();
  }
}

void ScrollLoad::CullFarEntries(const ScrollWindow& window) {
  // A switched-off entry is neither updated, laid out nor drawn, and its running load ends (its
  // slot given back); it keeps its place, its record and its caption (Scroll's broadcasts reach
  // switched-off entries too).
  const ScrollWindow live{window.first - kLiveMargin, window.last + kLiveMargin};
  std::vector<eng::Ref<eng::GameObject>> children(gameObject()->children().begin(), gameObject()->children().end());
  int i = 0;
  for (auto& ref : children) {
    if (onClear) return;  // an entry's activation may start a rebuild
    eng::GameObject* child = ref.get();
    if (!child || child->name == kTemplate) continue;
    ++i;
    const bool near = live.Contains(i);
    if (child->activeSelf() != near) child->SetActive(near);
  }
}

ScrollWindow ScrollLoad::WindowFromGeometry() const {
  // Right after a rebuild the scrollbar still tells the old list's size and place: take both
  // from the geometry instead. The content hangs from the top of the viewport (anchored and
  // pivoted at its top), so its anchored y is how far it is scrolled down.
  const int m = gameObject()->childCount() - 1;
  eng::ScrollRect* view = scrollView();
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  auto* content = gameObject()->GetComponent<eng::RectTransform>();
  eng::RectTransform* port = view ? (view->viewport ? view->viewport.get() : view->GetComponent<eng::RectTransform>()) : nullptr;
  float s = 1, v = 1;
  if (first && content && port && m > 0 && first->rect().height > 0) {
    const float total = first->rect().height * static_cast<float>(m), shown = port->rect().height;
    s = std::clamp(shown / total, 0.0f, 1.0f);
    if (total > shown) v = std::clamp(1 - content->anchoredPosition().y / (total - shown), 0.0f, 1.0f);
  }
  return WindowFor(s, v, m + 1);
}

void ScrollLoad::StackItems() {
  auto* content = gameObject()->GetComponent<eng::RectTransform>();
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  if (!content || !first) return;
  const float step = first->rect().height;
  const eng::Vector2 top = first->anchoredPosition();
  int k = 0;
  for (eng::GameObject* child : gameObject()->children()) {
    if (child->name == kTemplate) continue;
    if (auto* rt = child->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition({top.x, top.y - step * static_cast<float>(k)});
    ++k;
  }
  content->SetSize({content->rect().width, step * static_cast<float>(k)});
}
