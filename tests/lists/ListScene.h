// A horizontal list as the screens build it: a scroll view with a scrollbar, its content with
// the row layout, the size fitter, the Scroll and the template "ButtonEmpty" with the children
// the catalogue items use.
#pragma once
#include <string>

#include "core/ScrollManager.h"
#include "lists/Scroll.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace eggtest {

// Builds a canvas with a 300 by 100 view whose content carries the list components, and hands the
// tests plain pointers into it. Build assembles the objects between BeginBuild and EndBuild, and
// Options can leave out the scrollbar, or the row layout together with its fitter. The struct owns
// none of the objects, so its pointers serve only while the world keeps them. Items and
// ActivePattern read the content's children afresh at each call and so follow what the list has
// since made or removed.
struct ListScene {
  eng::GameObject* view = nullptr;
  eng::GameObject* content = nullptr;
  eng::ScrollRect* scrollRect = nullptr;
  // Stays null when Options::scrollbar is false.
  eng::Scrollbar* bar = nullptr;
  Scroll* scroll = nullptr;
  ScrollManager* manager = nullptr;

  struct Options {
    bool rowLayout = true;
    bool scrollbar = true;
  };

  static eng::GameObject* Ui(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>();
    return go;
  }

  static ListScene Build(Options o) {
    eng::World::Get().BeginBuild();
    ListScene s;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    s.view = Ui("View", canvas);
    s.view->GetComponent<eng::RectTransform>()->SetSize({300, 100});
    s.scrollRect = s.view->AddComponent<eng::ScrollRect>();
    s.content = Ui("Scroll", s.view);
    auto* contentRect = s.content->GetComponent<eng::RectTransform>();
    // Anchored to the view's left edge and stretched over its height; the offsets below give a
    // starting width of 100. With the pivot's x at 0, the fitter widens the content to the right
    // and the first item keeps its place.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    contentRect->SetOffsetMin({0, 0});
    contentRect->SetOffsetMax({100, 0});
    s.scrollRect->content = s.content->GetComponent<eng::RectTransform>();
    s.scrollRect->horizontal = true;
    s.scrollRect->vertical = false;
    if (o.scrollbar) {
      eng::GameObject* barObject = Ui("Scrollbar", canvas);
      s.bar = barObject->AddComponent<eng::Scrollbar>();
      s.scrollRect->horizontalScrollbar = s.bar;
    }
    if (o.rowLayout) {
      s.content->AddComponent<eng::HorizontalLayoutGroup>();
      s.content->AddComponent<eng::ContentSizeFitter>()->horizontalFit = eng::FitMode::PreferredSize;
    }
    // The name matters: Items leaves the template out by it, and the tests look the template up by
    // it.
    eng::GameObject* tmpl = Ui("ButtonEmpty", s.content);
    tmpl->GetComponent<eng::RectTransform>()->SetSize({100, 100});
    tmpl->AddComponent<eng::Image>();
    tmpl->AddComponent<eng::Button>();
    tmpl->AddComponent<eng::LayoutElement>();
    for (const char* child : {"ThumbColor", "Glitter", "ThumbPattern", "ThumbPattern126", "NoneTex"})
      Ui(child, tmpl)->AddComponent<eng::Image>();
    Ui("Text", tmpl)->AddComponent<eng::Text>();
    s.scroll = s.content->AddComponent<Scroll>();
    s.manager = s.content->AddComponent<ScrollManager>();
    eng::World::Get().EndBuild();
    return s;
  }

  // The items in child order (the template left out).
  std::vector<eng::GameObject*> Items() const {
    std::vector<eng::GameObject*> out;
    // Inactive items stay in the result, so a culled item keeps its index.
    for (eng::GameObject* c : content->children())
      if (c->name != "ButtonEmpty" && c->IsAlive()) out.push_back(c);
    return out;
  }
  // One digit per item in child order, from the item's own active flag: four items with only the
  // first two active give "1100".
  std::string ActivePattern() const {
    std::string s;
    for (eng::GameObject* c : Items()) s += c->activeSelf() ? '1' : '0';
    return s;
  }
};

}  // namespace eggtest
