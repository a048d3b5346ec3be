// Click wiring: when a scene starts, every tagged button under "Canvas" gets its click sound (the
// next-step click for "Next", else the interface click) and the ad action named by its tag.
// Untagged buttons that act are wired to ClickSound in their scene.
#pragma once
#include "platform/engine/Engine.h"

class HelpScript : public eng::ComponentBase<HelpScript> {
 public:
  HelpScript();
  void Awake() override;

  void AddClickListenerToButtons(eng::GameObject* root);
  void ClickSound();
  void OpaliReklamu(eng::GameObject* btn);
};
