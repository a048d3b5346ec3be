// Panels as the screens build them: full-screen panels with Menu, secondary panels that hide at
// the end of their close, all animated by the panel controller, under "Canvas" with MenuManager.
#pragma once
#include <string>
#include <vector>

#include "core/DisableObject.h"
#include "core/Menu.h"
#include "core/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eggtest {

constexpr float kPanelSeconds = 0.25f;  // each open and each close

inline eng::AnimatorControllerPtr PanelController(const std::string& closeEndEvent) {
  return eng::MakePanelController(eng::FadePanelClips(kPanelSeconds, closeEndEvent));
}

inline eng::GameObject* MakePanel(const std::string& name, eng::GameObject* parent, const std::string& closeEndEvent) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->AddComponent<eng::RectTransform>();
  go->AddComponent<eng::CanvasGroup>();
  go->AddComponent<eng::Animator>()->controller = PanelController(closeEndEvent);
  return go;
}

struct MenuScene {
  eng::GameObject* canvas = nullptr;
  MenuManager* manager = nullptr;
  std::vector<Menu*> menus;               // "MainMenu", "Options", "Load"
  std::vector<eng::Animator*> secondary;  // "PopUpA", "PopUpB"

  static MenuScene Build(int startMenu = 0) {
    eng::World::Get().BeginBuild();
    MenuScene s;
    s.canvas = eng::GameObject::Create("Canvas");
    s.canvas->AddComponent<eng::RectTransform>();
    s.canvas->AddComponent<eng::Canvas>();
    for (const char* name : {"MainMenu", "Options", "Load"})
      s.menus.push_back(MakePanel(name, s.canvas, "ResetObject")->AddComponent<Menu>());
    for (const char* name : {"PopUpA", "PopUpB"}) {
      eng::GameObject* p = MakePanel(name, s.canvas, "DisableObjectFinction");
      p->AddComponent<DisableObject>();
      s.secondary.push_back(p->GetComponent<eng::Animator>());
    }
    s.manager = s.canvas->AddComponent<MenuManager>();
    s.manager->CurrentMenu = s.menus[startMenu];
    for (Menu* m : s.menus) s.manager->disabledObjects.emplace_back(m->gameObject());
    eng::World::Get().EndBuild();
    return s;
  }
};

}  // namespace eggtest
