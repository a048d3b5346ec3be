// The gallery list: rebuilt from the index on every opening, a pool of built entries that follows
// the window, and the thumbnail window evaluated after an opening, a deletion and every scroll.
#include "core/ScrollLoad.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Parser.h"
#include "core/GlobalVariables.h"
#include "core/ScrollItemLoad.h"
#include "lists/ScrollItemKinds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
constexpr const char* kTemplate = "ButtonEmpty";

// Out of the list at once and not drawn for the rest of the frame (destruction comes at its end).
void Discard(eng::GameObject* object) {
  object->SetActive(false);
  object->SetParent(nullptr);
  eng::GameObject::Destroy(object);
}
}  // namespace

void WalkReferences(ScrollLoad::Slot& slot, const eng::ReferenceVisitor& visit) {
  WalkReferences(slot.object, visit);
  WalkReferences(slot.item, visit);
}

ScrollLoad::ScrollLoad() {
  Expose("OpenScroll", &ScrollLoad::OpenScroll);
  RegisterReferences(&ScrollLoad::pool, &ScrollLoad::spares);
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
    view->onOriginMoved.AddListener([self](int) {
      if (self) self->PlaceItems();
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
  // slots) rather than at the end of the frame, so the list holds only the new ones.
  std::vector<eng::GameObject*> old;
  for (eng::GameObject* child : gameObject()->children())
    if (child->name != kTemplate) old.push_back(child);
  for (eng::GameObject* child : old) Discard(child);
  pool.clear();
  spares.clear();
  failedThumbs.clear();
  BeginList();
  announced.clear();
  EndList();
  onClear = false;
  StackItems();
  Invoke("OnScrolling", 0.1f);
}

void ScrollLoad::ClearScroll() {
  onClear = true;
  std::vector<eng::Ref<ScrollItemLoad>> items;
  for (const Slot& slot : pool) items.push_back(slot.item);
  for (auto& item : items) {
    if (!item) continue;
    eng::Log::Info("DestroyItem");
    item->ClearItemTexture();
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
  if (fitted != EntryCount()) FitContent();
  const ScrollWindow window = WindowFor(s, v, EntryCount() + 1);
  CoverWindow(window);
  std::vector<std::pair<eng::Ref<ScrollItemLoad>, int>> built;
  for (const Slot& slot : pool) built.emplace_back(slot.item, slot.entry);
  for (auto& [item, k] : built) {
    if (onClear) return;
    if (!item) continue;
    if (window.Contains(k + 1)) item->RefreshItem();
    else item->ClearItemTexture();
  }
}

int ScrollLoad::EntryCount() const { return static_cast<int>(Parser::listSaveItem.size()); }
const std::vector<SaveItemPtr>& ScrollLoad::Entries() const { return Parser::listSaveItem; }

ScrollItemLoad* ScrollLoad::ItemAt(int k) const {
  auto it = std::lower_bound(pool.begin(), pool.end(), k, [](const Slot& slot, int entry) { return slot.entry < entry; });
  return it != pool.end() && it->entry == k && it->object && it->object->parent() == gameObject() ? it->item.get() : nullptr;
}

void ScrollLoad::RemoveEntry(const ScrollItemLoad* item) {
  auto it = std::find_if(pool.begin(), pool.end(), [item](const Slot& slot) { return slot.item.get() == item; });
  if (it == pool.end()) return;
  const int k = it->entry;
  failedThumbs.erase(item->data);
  announced.erase(item->data);
  // The index has let go of the entry already, unless it could not (then nothing moves up).
  const bool gone = k >= EntryCount() || Entries()[static_cast<size_t>(k)] != item->data;
  it = pool.erase(it);
  if (gone)
    for (; it != pool.end(); ++it) --it->entry;
}

void ScrollLoad::NoteThumbFailed(const SaveItemPtr& save) {
  if (save) failedThumbs.insert(save);
}

void ScrollLoad::Bind(ScrollItemLoad& item, int k) {
  // The Delete question names an item, not a design: once the item shows another design, a yes
  // must find no item rather than delete that one.
  if (GlobalVariables::scrollLoadForDelete.get() == &item) GlobalVariables::scrollLoadForDelete.reset();
  item.ClearItemTexture();
  const SaveItemPtr& save = Entries()[static_cast<size_t>(k)];
  if (announced.count(save)) {
    item.TakeEntry(save);
  } else {
    item.SetData(save);
    announced.insert(save);
  }
  if (failedThumbs.count(save)) item.MarkThumbFailed();
  item.gameObject()->SetActive(true);
}

void ScrollLoad::Spare(ScrollItemLoad& item) {
  if (GlobalVariables::scrollLoadForDelete.get() == &item) GlobalVariables::scrollLoadForDelete.reset();
  if (spares.size() >= kSpares || item.gameObject()->parent() != gameObject()) {
    Discard(item.gameObject());
    return;
  }
  item.Release();
  item.gameObject()->SetActive(false);
  spares.emplace_back(&item);
}

ScrollItemLoad* ScrollLoad::MakeItem(int k) {
  const SaveItemPtr& save = Entries()[static_cast<size_t>(k)];
  eng::GameObject* object = nullptr;
  ScrollItemLoad* item = nullptr;
  if (announced.count(save)) {
    object = AddButton();
    if (object) ScrollItemKinds::Attach(ScrollItemLoad::kKind, *object);
    item = object ? object->GetComponent<ScrollItemLoad>() : nullptr;
    if (item) item->TakeEntry(save);
  } else {
    object = AddButton(ScrollItemLoad::kKind, save);
    item = object ? object->GetComponent<ScrollItemLoad>() : nullptr;
  }
  if (!item) return nullptr;
  announced.insert(save);
  // The list's language pass has been and gone for the items made with the list.
  item->OnLanguageChange();
  if (failedThumbs.count(save)) item->MarkThumbFailed();
  return item;
}

void ScrollLoad::CoverWindow(const ScrollWindow& window) {
  const int count = EntryCount();
  // 0-based entries lo..hi: the 1-based window widened by the margin, within the list.
  const int lo = std::max(0, static_cast<int>(std::ceil(window.first - kLiveMargin)) - 1);
  const int hi = std::min(count - 1, static_cast<int>(std::floor(window.last + kLiveMargin)) - 1);

  std::vector<eng::Ref<ScrollItemLoad>> free = std::move(spares);
  spares.clear();
  std::vector<Slot> kept;
  for (Slot& slot : pool) {
    if (!slot.object || !slot.item || slot.object->parent() != gameObject()) continue;  // destroyed from outside
    // An item whose entry's place now holds another design (the index changed under the list)
    // takes the design that is there.
    if (slot.entry >= lo && slot.entry <= hi && slot.item->data == Entries()[static_cast<size_t>(slot.entry)]) kept.push_back(slot);
    else free.push_back(slot.item);
  }
  std::vector<Slot> next;
  next.reserve(static_cast<size_t>(std::max(0, hi - lo + 1)));
  size_t at = 0;
  for (int k = lo; k <= hi; ++k) {
    if (at < kept.size() && kept[at].entry == k) {
      next.push_back(kept[at++]);
      continue;
    }
    ScrollItemLoad* item = nullptr;
    while (!item && !free.empty()) {
      item = free.back().get();
      free.pop_back();
    }
    if (item) Bind(*item, k);
    else item = MakeItem(k);
    if (item) next.push_back({item->gameObject(), item, k});
  }
  pool = std::move(next);
  for (auto& item : free)
    if (item) Spare(*item);
  PlaceItems();
}

void ScrollLoad::PlaceItems() {
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  if (!first) return;
  const double step = first->rect().height;
  const eng::Vector2 top = first->anchoredPosition();
  // Far down a long list a float would round the items' places to tens of units: they are
  // placed relative to the scroll view's origin, which follows the content.
  const eng::ScrollRect* view = scrollView();
  const double origin = view ? view->ContentOrigin(1) : 0;
  // The built entries follow the template in list order, so a child's place among the shown
  // children is its place in the list's built part.
  const std::vector<eng::GameObject*>& children = gameObject()->children();
  size_t c = 0;
  bool ordered = true;
  for (const Slot& slot : pool) {
    while (c < children.size() && children[c]->name == kTemplate) ++c;
    if (c >= children.size() || children[c] != slot.object.get()) {
      ordered = false;
      break;
    }
    ++c;
  }
  if (ordered)
    for (const auto& spare : spares) ordered = ordered && spare && c < children.size() && children[c++] == spare->gameObject();
  for (const Slot& slot : pool) {
    if (!ordered) slot.object->SetAsLastSibling();
    if (auto* rt = slot.object->GetComponent<eng::RectTransform>())
      rt->SetAnchoredPosition({top.x, static_cast<float>(top.y - step * slot.entry + origin)});
  }
  if (!ordered)
    for (const auto& spare : spares)
      if (spare) spare->gameObject()->SetAsLastSibling();
}

ScrollWindow ScrollLoad::WindowFromGeometry() const {
  // Right after a rebuild the scrollbar still tells the old list's size and place: take both
  // from the geometry instead. The content hangs from the top of the viewport (anchored and
  // pivoted at its top), so its anchored y is how far it is scrolled down.
  const int m = EntryCount();
  eng::ScrollRect* view = scrollView();
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  auto* content = gameObject()->GetComponent<eng::RectTransform>();
  eng::RectTransform* port = view ? (view->viewport ? view->viewport.get() : view->GetComponent<eng::RectTransform>()) : nullptr;
  double s = 1, v = 1;
  if (first && content && port && m > 0 && first->rect().height > 0) {
    const double total = static_cast<double>(first->rect().height) * m, shown = port->rect().height;
    s = std::clamp(shown / total, 0.0, 1.0);
    if (total > shown) v = std::clamp(1 - view->ContentPosition()[1] / (total - shown), 0.0, 1.0);
  }
  return WindowFor(static_cast<float>(s), static_cast<float>(v), m + 1);
}

void ScrollLoad::FitContent() {
  auto* content = gameObject()->GetComponent<eng::RectTransform>();
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  if (!content || !first) return;
  fitted = EntryCount();
  const double length = static_cast<double>(first->rect().height) * fitted;
  content->SetSize({content->rect().width, static_cast<float>(length)});
  if (eng::ScrollRect* view = scrollView()) view->SetContentLength(1, length);
}

void ScrollLoad::StackItems() {
  auto* content = gameObject()->GetComponent<eng::RectTransform>();
  auto* first = buttonEmpty ? buttonEmpty->GetComponent<eng::RectTransform>() : nullptr;
  if (!content || !first) return;
  FitContent();
  CoverWindow(WindowFromGeometry());
}
