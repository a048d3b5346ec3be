// The desktop's stand-in for a video ad: a marked "test ad" overlay that closes itself after a
// moment and then reports its result on the frame thread.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/outside/VideoAdNetwork.h"

class TestAdPlaceholder : public eng::ComponentBase<TestAdPlaceholder> {
 public:
  static void Show(const std::string& placement, float seconds, eng::ShowResult result,
                   std::function<void(eng::ShowResult)> onResult);
  void Start() override;

  std::string placement;
  float seconds = 1.5f;
  eng::ShowResult result = eng::ShowResult::Finished;
  std::function<void(eng::ShowResult)> onResult;

 private:
  eng::Routine Run();
};
