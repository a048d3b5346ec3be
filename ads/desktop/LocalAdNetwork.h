// A local stand-in for the video-ad network: placements are ready once initialised; showing one
// puts up a clearly marked test placeholder for a moment and then reports the result. Tests can
// make placements not ready or make a show end skipped or failed.
#pragma once
#include <functional>
#include <set>
#include <string>

#include "platform/outside/VideoAdNetwork.h"

class LocalAdNetwork : public eng::VideoAdNetwork {
 public:
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(eng::ShowResult)> onResult) override;

  bool initialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  int shows() const { return shows_; }
  const std::string& lastPlacement() const { return lastPlacement_; }

  // ---- test controls ----
  bool ready = true;                                   // placements ready once initialised
  eng::ShowResult nextResult = eng::ShowResult::Finished;
  float placeholderSeconds = 1.5f;

 private:
  bool initialized_ = false;
  bool testMode_ = true;
  int shows_ = 0;
  std::string lastPlacement_;
};
