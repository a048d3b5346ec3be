// The gallery list: rebuilt from the index on every opening, entries stacked top to bottom, and
// the thumbnail window evaluated after an opening, a deletion and every scroll.
#include "core/ScrollLoad.h"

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

void ScrollLoad::RemapReferences(const eng::CloneMap& map) {
  Scroll::RemapReferences(map);
  listening = false;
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
