// ScrollLoad: the saved-design gallery, a vertical list filled from the index (newest first).
// It stacks its entries one under another from the template's place and loads the thumbnails of
// the entries near the visible window, releasing the others. Entries farther away than the
// thumbnail window are switched off, so a gallery of thousands costs a frame what its window does.
#pragma once
#include "lists/Scroll.h"

class ScrollLoad : public eng::ComponentBase<ScrollLoad, Scroll> {
 public:
  ScrollLoad();

  void Awake() override;
  void LateUpdate() override;

  // Rebuilds the list from the index; thumbnails follow 0.1 seconds later.
  void OpenScroll();
  // Closing the gallery: every entry lets go of its thumbnail (the entries stay), and the window
  // is not evaluated again until the next OpenScroll.
  void ClearScroll() override;
  // Loads the thumbnails of the entries inside the window and releases the others.
  void OnScrolling() override;
  // Places the entries one under another from the template's place and fits the content to them.
  void StackItems();

  // The window in entries, for a vertical scrollbar's visible fraction and value (1 at the top).
  static ScrollWindow WindowFor(float size, float value, int childCount);
  // Entries this far outside the thumbnail window stay on, so a fast fling never shows a gap.
  static constexpr float kLiveMargin = 2;

 private:
  // Switches on the entries within kLiveMargin of the window and off the others.
  void CullFarEntries(const ScrollWindow& window);
  // The window from the list's own geometry, before the scrollbar has caught up with a rebuild.
  ScrollWindow WindowFromGeometry() const;

  bool scrolled = false;
  eng::NotCopied<bool> listening;  // our listener is on the scroll view; a copy adds its own
};
