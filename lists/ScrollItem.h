// The list item behaviours: ScrollItemBase is what a list talks to, ScrollItem<T> the generic
// item that holds one record of type T (shared with the catalogue or the index) and a button.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class Button;
}

class ScrollItemBase : public eng::Component {
 public:
  // The list reaches these by name: "OnClick", "OnLanguageChange", "RefreshOrientationThumb".
  // SetData takes the record untyped, as std::shared_ptr<T> in the any.
  ScrollItemBase();

  virtual void OnClick() {}
  virtual void SetData(const std::any& record) = 0;
  virtual void OnLanguageChange() {}
  virtual void RefreshOrientationThumb() {}

  // The click listener at index among those configured in the screen layout, on or off.
  void setOnOnClickAction(int index);
  void setOffOnClickAction(int index);

  // The click sound of every tap, after the item's own action; the app's sound manager installs
  // it (none until then).
  static inline std::function<void()> clickSound;

 protected:
  // Takes the button on the item itself and wires it (once, however often it runs).
  void SetupButton();
  // Clears the button's run-time listeners and adds handleButton.
  void ButtonSetup(eng::Button* but);
  // A tap: the item's own action, then the click sound and the "Click" ad.
  void handleButton();

  eng::Ref<eng::Button> button;
};

template <class T>
class ScrollItem : public ScrollItemBase {
 public:
  std::shared_ptr<T> data;

  void Start() override { SetupButton(); }

  // Stores the record; the item is set up at once if it has not run its set-up yet, so a record
  // can be given the moment the item is created.
  void SetData(const std::any& record) override {
    if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&record)) {
      data = *typed;
    } else {
      eng::Log::Error("SetData: pogresna vrsta podatka za " + gameObject()->name);
      return;
    }
    if (!button) SetupButton();
    ShowData();
  }

 protected:
  // What the kind shows for data (called by SetData once the record is stored).
  virtual void ShowData() {}
};
