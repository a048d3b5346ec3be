// The local ad network and its on-screen test placeholder.
#include "ads/desktop/LocalAdNetwork.h"

#include "ads/desktop/TestAdPlaceholder.h"
#include "platform/engine/Engine.h"

namespace {
// Answers video-ad requests locally, without contacting a network. Initialize opens the gate,
// IsReady combines it with the ready switch and this set of accepted placement names, and Show
// either reports failure or passes the callback on to the placeholder.
const std::set<std::string> kPlacements{"", "video", "rewardedVideo", "defaultZone"};
}

void LocalAdNetwork::Initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  testMode_ = testMode;
  eng::Log::Info("Local ad network initialised for game " + gameId + (testMode ? " (test mode)" : ""));
}

bool LocalAdNetwork::IsReady(const std::string& placement) const {
  return initialized_ && ready && kPlacements.count(placement) > 0;
}

void LocalAdNetwork::Show(const std::string& placement, std::function<void(eng::ShowResult)> onResult) {
  // Counted and remembered before the readiness check, so refused shows are included.
  ++shows_;
  lastPlacement_ = placement;
  if (!IsReady(placement)) {
    eng::Log::Warning("Local ad network: placement '" + placement + "' is not ready");
    // A refusal is reported before Show returns, while an accepted show reports later from the
    // placeholder's coroutine.
    if (onResult) onResult(eng::ShowResult::Failed);
    return;
  }
  eng::Log::Info("Local ad network: showing a test ad for placement '" + placement + "'");
  TestAdPlaceholder::Show(placement, placeholderSeconds, nextResult, std::move(onResult));
}
