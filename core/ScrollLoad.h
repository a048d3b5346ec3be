// ScrollLoad: the saved-design gallery, a vertical list filled from the index (newest first).
// It stacks its entries one under another from the template's place and loads the thumbnails of
// the entries near the visible window, releasing the others.
#pragma once
#include "lists/Scroll.h"

class ScrollLoad : public eng::ComponentBase<ScrollLoad, Scroll> {
 public:
  ScrollLoad();

  void Awake() override;
  void LateUpdate() override;
  void RemapReferences(const eng::CloneMap& map) override;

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

 private:
  bool scrolled = false;
  bool listening = false;
};
