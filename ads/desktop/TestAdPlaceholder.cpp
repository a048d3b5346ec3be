// The test placeholder's life: show, wait, report, go.
#include "ads/desktop/TestAdPlaceholder.h"

void TestAdPlaceholder::Show(const std::string& placement, float seconds, eng::ShowResult result,
                             std::function<void(eng::ShowResult)> onResult) {
  eng::GameObject* go = eng::GameObject::Create("TestAd");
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
