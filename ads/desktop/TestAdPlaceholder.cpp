// The test placeholder's life: show, wait, report, go.
#include "ads/desktop/TestAdPlaceholder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void TestAdPlaceholder::Show(const std::string& placement, float seconds, eng::ShowResult result,
                             std::function<void(eng::ShowResult)> onResult) {
  // Drawn over everything and taking every tap, so the app behaves as under a real ad.
  eng::GameObject* go = eng::GameObject::Create("TestAd");
  go->AddComponent<eng::RectTransform>();
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 1000;
  auto* scrim = go->AddComponent<eng::Image>();
  scrim->color = eng::Color(0.12f, 0.10f, 0.18f, 0.88f);
  eng::GameObject* label = eng::GameObject::Create("Label", go);
  label->AddComponent<eng::RectTransform>()->Stretch();
  auto* text = label->AddComponent<eng::Text>();
  text->text = "TEST AD\n(" + (placement.empty() ? std::string("default") : placement) + ")";
  text->fontSize = 72;
  text->color = eng::Color(1, 1, 1, 1);
  text->raycastTarget = false;
  auto* p = go->AddComponent<TestAdPlaceholder>();
  p->placement = placement;
  p->seconds = seconds;
  p->result = result;
  p->onResult = std::move(onResult);
}

void TestAdPlaceholder::Start() { StartCoroutine(Run()); }

eng::Routine TestAdPlaceholder::Run() {
  co_await eng::WaitForSeconds{seconds};
  eng::Log::Info("Test ad finished: " + placement);
  if (onResult) onResult(result);
  eng::GameObject::Destroy(gameObject());
}
