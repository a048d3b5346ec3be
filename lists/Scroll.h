// Scroll: the app's own list, on the content object of a scroll view. It fills the content with
// one item per record from the hidden template "ButtonEmpty", broadcasts language and mirror
// refreshes to the items after the frame's updates, and keeps only the items near the visible
// window active in horizontal lists (those whose content has a row layout).
#pragma once
#include <any>
#include <string>
#include <vector>

#include "localisation/LanguageChangeListener.h"
#include "platform/engine/Engine.h"

namespace eng {
class ScrollRect;
class Scrollbar;
}

// The items' active window of the visibility pass, in item counts: items i (1-based) with
// first <= i <= last are active.
struct ScrollWindow {
  float first = 0, last = 0;
  // From the scrollbar's visible fraction and value (0 at the start, 1 at the end) and the
  // number of the content's children, the template included.
  static ScrollWindow From(float size, float value, int childCount);
  bool Contains(int i) const { return first <= i && i <= last; }
};

class Scroll : public eng::ComponentBase<Scroll>, public LanguageChangeListener {
 public:
  Scroll();

  bool refreshLaguage = false;          // broadcast "OnLanguageChange" after this frame's updates
  bool refreshOrienationThumb = false;  // broadcast "RefreshOrientationThumb" after this frame's updates

  void Awake() override;
  // The entries refresh their texts after this frame's updates.
  void LanguageChanged() override { refreshLaguage = true; }
  void LateUpdate() override;

  // A bare copy of the template, shown, under the content at the template's place and scale.
  eng::GameObject* AddButton();
  // The same, with the behaviour of that item kind given the record.
  eng::GameObject* AddButton(const std::string& componentName, const std::any& data);
  // Replaces all items by one item per record (records as std::shared_ptr<T> in the any).
  void AddList(const std::string& componentName, const std::vector<std::any>& listItems);
  // Destroys every child but the template (at the end of the frame).
  virtual void ClearScroll();
  void ClearFlag();
  virtual void OnScrolling();
  void Test(int count);

  bool rebuilding() const { return onClear; }
  eng::GameObject* template_() const { return buttonEmpty.get(); }
  // The parent scroll view, or null.
  eng::ScrollRect* scrollView() const;

 protected:
  eng::Ref<eng::GameObject> buttonEmpty;
  bool onClear = false;

  // AddList in two halves, for a list that makes its items itself: the old items go and the list
  // counts as rebuilding; then the settling delay and the language pass are scheduled.
  void BeginList();
  void EndList();
  bool HasRowLayout() const;
  void SetLayoutRunning(bool on);
  void Broadcast(const char* method);
  void VisibilityPass();

 private:
  bool isCalled = false;
  eng::NotCopied<bool> subscribed;  // our listener is on the scroll view; a copy adds its own
  void Subscribe();
};
