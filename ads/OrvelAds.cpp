// Placements per action and the rewarded video's result handling.
#include "ads/OrvelAds.h"

#include "ads/AdsManager.h"
#include "platform/outside/VideoAdNetwork.h"

namespace {
eng::VideoAdNetwork* Network() {
  eng::VideoAdNetwork* n = eng::VideoAdNetwork::Get();
  if (!n) eng::Log::Error("No video-ad network is available");
  return n;
}
}  // namespace

OrvelAds::OrvelAds() {
  Expose("SetTestMode", &OrvelAds::SetTestMode);
}

void OrvelAds::Initialization() {
  if (auto* n = Network()) n->Initialize(gameId, testMode);
  adsManager = GetComponent<AdsManager>();
  dicActionPlacment = {{"Save", "video"},  {"Share", "video"},          {"Next", "video"},
                       {"Back", "video"},  {"Reward", "rewardedVideo"}, {"Video", "video"}};
}

std::string OrvelAds::PlacementOf(const std::string& action) const {
  auto it = dicActionPlacment.find(action);
  return it == dicActionPlacment.end() ? std::string() : it->second;
}

void OrvelAds::ShowAd() {
  auto* n = Network();
  if (n && n->IsReady("")) n->Show("");
}

void OrvelAds::ShowRewarderVideo() {
  auto* n = Network();
  if (!n) return;
  eng::Ref<OrvelAds> self(this);
  auto onResult = [self](eng::ShowResult r) {
    if (self) self->HandleShowResult(r);
  };
  if (n->IsReady("rewardedVideo")) {
    n->Show("rewardedVideo", onResult);
    LogLocal("Show Orvel rewardedVideo for placment rewardedVideo.");
  } else {
    LogLocal("NOT READY : Orvel rewardedVideo for placment rewardedVideo.");
  }
}

void OrvelAds::ShowVideo() {
  auto* n = Network();
  if (!n) return;
  if (n->IsReady("video")) {
    LogLocal("Show Orvel video for placment video.");
    n->Show("video");
  } else {
    LogLocal("NOT READY : Orvel video for placment video.");
  }
}

void OrvelAds::ShowAdInterstitial() {
  auto* n = Network();
  if (!n) return;
  if (n->IsReady("defaultZone")) {
    LogLocal("Show Orvel interstital for placment defaultZone.");
    n->Show("defaultZone");
  } else {
    LogLocal("NOT READY : Orvel interstital for placment defaultZone.");
  }
}

void OrvelAds::ShowAdInterstitial(const std::string& action) {
  std::string placement = PlacementOf(action);
  if (placement.empty()) return;
  auto* n = Network();
  if (!n) return;
  if (n->IsReady(placement)) {
    LogLocal("Show Orvel interstital for placment " + placement + ".");
    n->Show(placement);
  } else {
    LogLocal("NOT READY : Orvel interstital for placment " + placement + ".");
  }
}

void OrvelAds::IsAdReady(const std::string& action) {
  std::string placement = PlacementOf(action);
  auto* n = placement.empty() ? nullptr : Network();
  bool ready = n && n->IsReady(placement);
  if (!adsManager) adsManager = GetComponent<AdsManager>();
  if (adsManager) adsManager->isActionLoadedResult(action, ready);
}

void OrvelAds::HandleShowResult(eng::ShowResult result) {
  AdsManager::RewardState state;
  switch (result) {
    case eng::ShowResult::Finished:
      LogLocal("Video completed!!!");
      state = AdsManager::RewardState::Finished;
      break;
    case eng::ShowResult::Skipped:
      LogLocal("Video was skipped!!!");
      state = AdsManager::RewardState::Skipped;
      break;
    case eng::ShowResult::Failed:
      LogLocal("Video field to show!!!");
      state = AdsManager::RewardState::Failed;
      break;
    default:
      return;
  }
  if (adsManager) adsManager->RewardFinished(state, amountForReward);
}

void OrvelAds::SetTestMode(bool flag) {
  LogLocal(std::string("Settest mode : ") + (flag ? "YES" : "NO"));
  testMode = flag;
}
