// Opens a catalogue category into the list on the same object, choosing the item kind for it.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

class Scroll;

class ScrollManager : public eng::ComponentBase<ScrollManager> {
 public:
  ScrollManager();

  eng::Ref<Scroll> scroll;

  void Awake() override;

  // Fills the list with the category and scrolls it to its start. An unknown name is logged and
  // leaves the list as it is.
  void OpenScroll(const std::string& category);
  // OpenScroll(category) after GlobalVariables::timeForScrollRefresh seconds; a pending open of this
  // manager is replaced.
  void OpenScrollAfter(const std::string& category);

  // The item kind shown for a category name, or "" for none.
  static std::string ItemKindFor(const std::string& category);

 private:
  eng::Coroutine pendingOpen;
  eng::Routine OpenAfter(std::string category, float seconds);
};
