// The test placeholder's life: show, wait, report, go.
#include "ads/desktop/TestAdPlaceholder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void TestAdPlaceholder::Show(const std::string& placement, float seconds, eng::ShowResult result,
                             std::function<void(eng::ShowResult)> onResult) {
  // A small marked badge at the top edge, over everything but taking no taps: the stand-in
  // says an ad would play here without hiding the screen or holding anybody up.
  eng::GameObject* go = eng::GameObject::Create("TestAd");
  go->AddComponent<eng::RectTransform>();
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->sortingOrder = 1000;
  eng::GameObject* badge = eng::GameObject::Create("Badge", go);
  auto* rect = badge->AddComponent<eng::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {420, 64};
  rect->SetAnchoredPosition({0, -4});
  auto* back = badge->AddComponent<eng::Image>();
  back->color = eng::Color(0.12f, 0.10f, 0.18f, 0.85f);
  back->raycastTarget = false;
  eng::GameObject* label = eng::GameObject::Create("Label", badge);
  label->AddComponent<eng::RectTransform>()->Stretch();
  auto* text = label->AddComponent<eng::Text>();
  text->text = "TEST AD: " + (placement.empty() ? std::string("default") : placement);
  text->fontSize = 34;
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
