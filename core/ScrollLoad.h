// ScrollLoad: the saved-design gallery, a vertical list of the index's entries (newest first).
// Only the entries near the visible window are built, from a small pool of template copies that
// is recycled as the list scrolls; every other entry is a record of the index and a place in the
// content. It loads the thumbnails of the entries inside the window and releases the others.
#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "catalogue/SaveItem.h"
#include "lists/Scroll.h"

class ScrollItemLoad;

class ScrollLoad : public eng::ComponentBase<ScrollLoad, Scroll> {
 public:
  ScrollLoad();

  void Awake() override;
  void LateUpdate() override;

  // Rebuilds the list from the index; thumbnails follow 0.1 seconds later.
  void OpenScroll();
  // Closing the gallery: every built entry lets go of its thumbnail (the entries stay), and the
  // window is not evaluated again until the next OpenScroll.
  void ClearScroll() override;
  // Builds the entries near the window, loads the thumbnails of those inside it and releases the others.
  void OnScrolling() override;
  // Fits the content to every entry, places the built ones one under another from the template's
  // place and builds the entries near the window (after a deletion moved them up).
  void StackItems();

  // The entries in list order, built or not: the index's own list (Parser::listSaveItem), read
  // where it stands rather than copied, so a deletion there is one here.
  int EntryCount() const;
  const std::vector<SaveItemPtr>& Entries() const;
  // The built entry showing entry k (0-based), or null when k is far from the window.
  ScrollItemLoad* ItemAt(int k) const;
  // The entry item shows leaves the list (its deletion); the entries after it move up.
  void RemoveEntry(const ScrollItemLoad* item);
  // A thumbnail that could not be loaded is not asked for again while the list stays built, even
  // when its entry is scrolled away and its item recycled.
  void NoteThumbFailed(const SaveItemPtr& save);

  // The window in entries, for a vertical scrollbar's visible fraction and value (1 at the top)
  // and the number of entries plus one (the template's place, as a list of children counts it).
  static ScrollWindow WindowFor(float size, float value, int childCount);
  // Entries this far outside the thumbnail window are built too, so a fast fling never shows a gap.
  static constexpr float kLiveMargin = 2;
  // Items the window no longer needs are kept hidden, up to this many, for the next entries it
  // reaches (its length varies by one as it moves).
  static constexpr size_t kSpares = 4;

  // One built entry of the pool: its item and which entry it shows.
  struct Slot {
    eng::Ref<eng::GameObject> object;
    eng::Ref<ScrollItemLoad> item;
    int entry = 0;  // 0-based, into Entries()
    // A copy of the list points at its own items (defined where ScrollItemLoad is complete).
    friend void WalkReferences(Slot& slot, const eng::ReferenceVisitor& visit);
  };

 private:
  // Makes the pool cover the entries within kLiveMargin of the window: entries that left it give
  // their items to those that entered, new items are made only when none is free, and surplus
  // items go. The built entries then stand in list order among the content's children.
  void CoverWindow(const ScrollWindow& window);
  // Gives a recycled item the record of entry k, as a fresh item would show it.
  void Bind(ScrollItemLoad& item, int k);
  // An item no entry needs: hidden and holding nothing, or gone when there are spares enough.
  void Spare(ScrollItemLoad& item);
  ScrollItemLoad* MakeItem(int k);
  void PlaceItems();
  // The content's size (its float rectangle, and its exact length for the scroll view) for
  // every entry of the index.
  void FitContent();
  // The window from the list's own geometry, before the scrollbar has caught up with a rebuild.
  ScrollWindow WindowFromGeometry() const;

  std::vector<Slot> pool;  // sorted by entry
  std::vector<eng::Ref<ScrollItemLoad>> spares;  // hidden, holding no record, after the pool's items
  std::unordered_set<SaveItemPtr> failedThumbs;
  // Entries whose data has been given (and logged) since the opening: an item recycled onto one
  // takes it quietly, so the log tells each entry once however often it is scrolled past. Only
  // entries that have been near the window are in it.
  std::unordered_set<SaveItemPtr> announced;
  int fitted = -1;  // the entry count the content was last sized for
  bool scrolled = false;
  eng::NotCopied<bool> listening;  // our listener is on the scroll view; a copy adds its own
};
