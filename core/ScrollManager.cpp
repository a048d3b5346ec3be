// Category to item kind, and the delayed re-open the dye bath uses.
#include "core/ScrollManager.h"

#include <any>

#include "catalogue/Parser.h"
#include "core/CatalogueItems.h"
#include "core/GlobalVariables.h"
#include "lists/Scroll.h"
#include "platform/ui/ScrollRect.h"

namespace {

// Flattens the one record list the category's variant holds into the untyped vector AddList takes.
// Each std::any keeps the exact element type of that list, so a reader has to cast back to that
// same type. A null category gives an empty vector.
std::vector<std::any> AsRecords(const CategoryPtr& list) {
  std::vector<std::any> out;
  if (!list) return out;
  std::visit([&](const auto& records) {
    out.reserve(records.size());
    for (const auto& r : records) out.emplace_back(r);
  }, *list);
  return out;
}

}  // namespace

ScrollManager::ScrollManager() {
  RegisterReferences(&ScrollManager::scroll);
  Expose("OpenScroll", &ScrollManager::OpenScroll);
  Expose("OpenScrollAfter", &ScrollManager::OpenScrollAfter);
}

void ScrollManager::Awake() { scroll = GetComponent<Scroll>(); }

std::string ScrollManager::ItemKindFor(const std::string& category) {
  if (category == "BrushColor") return "ScrolItemBrushColor";
  if (category == "ColorAll") return "ScrolItemColorAll";
  if (category == "Pattern") return "ScrolItemPatern";
  if (category == "Sticker") return "ScrolItemSticker";
  if (category == "Emoticon") return "ScrolItemEmoticon";
  return "";
}

void ScrollManager::OpenScroll(const std::string& category) {
  if (!scroll) scroll = GetComponent<Scroll>();  // added after this manager at run time
  std::string kind = ItemKindFor(category);
  if (kind.empty()) {
    eng::Log::Error("Pozvana je kategorija sa razlicitim imenom: - " + category);
  } else if (scroll) {
    // A category the catalogue lacks shows an empty list.
    RegisterCatalogueItemKinds();
    // A fresh vector for this call, so the extra first pattern inserted below never gets into the
    // catalogue's own list.
    std::vector<std::any> records = AsRecords(Parser::GetCategoryShop(category));
    // The patterns open with "no pattern": the brush then paints wherever the finger goes.
    if (category == "Pattern") records.insert(records.begin(), std::make_shared<PaternItem>());
    scroll->AddList(kind, records);
  }
  // Reached for an unknown name too: the items then stay, but a horizontal scrollbar still goes
  // back to 0.
  if (eng::ScrollRect* view = scroll ? scroll->scrollView() : nullptr)
    if (eng::Scrollbar* bar = view->horizontalScrollbar.get()) bar->SetValue(0.0f);
}

void ScrollManager::OpenScrollAfter(const std::string& category) {
  // Without this stop, two quick requests would both open, one after the other.
  if (pendingOpen) StopCoroutine(pendingOpen);
  pendingOpen = StartCoroutine(OpenAfter(category, GlobalVariables::timeForScrollRefresh));
}

// The category is taken by value because the coroutine outlives the call that started it; a
// reference could dangle once the wait begins.
eng::Routine ScrollManager::OpenAfter(std::string category, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // Cleared before opening, so a later OpenScrollAfter does not try to stop a coroutine that has
  // already done its waiting.
  pendingOpen = {};
  OpenScroll(category);
}
