// A world with a 1080 × 1920 screen, input applied every frame, and helpers to build interface
// trees and to press, drag and release the pointer through the real frame loop.
#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::Set(1080, 1920, 320);
    eng::World::Get().AddSystem(eng::FramePhase::Input, [] { eng::Input::BeginFrame(); });
  }

  eng::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  eng::EventSystem* MakeEventSystem() {
    return eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  }
  // A rectangle anchored at its parent's centre: position of its centre and its size.
  eng::GameObject* MakeRect(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go;
  }
  eng::Image* MakeImage(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size) {
    return MakeRect(name, parent, pos, size)->AddComponent<eng::Image>();
  }

  static void Queue(eng::InputEvent::Kind k, eng::Vector2 p) { eng::Input::Queue({k, p, 0, eng::KeyCode::None}); }
  void Press(eng::Vector2 p) { Queue(eng::InputEvent::Kind::PointerDown, p); Frames(1); }
  void MoveTo(eng::Vector2 p) { Queue(eng::InputEvent::Kind::PointerMove, p); Frames(1); }
  void Release(eng::Vector2 p) { Queue(eng::InputEvent::Kind::PointerUp, p); Frames(1); }
  void Tap(eng::Vector2 p) { Press(p); Release(p); }
  // Press at a, move in steps to b (one frame each), release at b.
  void Drag(eng::Vector2 a, eng::Vector2 b, int steps = 5) {
    Press(a);
    for (int i = 1; i <= steps; ++i) MoveTo(eng::Vector2::Lerp(a, b, static_cast<float>(i) / steps));
    Release(b);
  }
  // Screen-pixel centre of an interface object.
  static eng::Vector2 Centre(const eng::GameObject* go) {
    eng::Rect r = eng::ui::FindScreenRect(go).rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
};

}  // namespace eggtest
