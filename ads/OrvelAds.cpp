// Placements per action and the rewarded video's result handling.
#include "ads/OrvelAds.h"

#include "ads/AdsManager.h"
#include "platform/outside/VideoAdNetwork.h"

namespace {
// Looks the network up afresh for each request and logs when there is none, so callers need only
// test for null.
eng::VideoAdNetwork* Network() {
  eng::VideoAdNetwork* n = eng::VideoAdNetwork::Get();
  if (!n) eng::Log::Error("No video-ad network is available");
  return n;
}
}  // namespace

OrvelAds::OrvelAds() {
  RegisterReferences(&OrvelAds::adsManager);
  Expose("SetTestMode", &OrvelAds::SetTestMode);
}

// The placement map is filled here. Before this call PlacementOf returns an empty string for every
// action, so named interstitials do nothing and readiness is reported as false.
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
  // The result may arrive after this component is gone, so the callback holds a reference and
  // tests it before use, not a bare this.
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

// Shows the placement when it is ready; "kind" names it in the log lines.
void OrvelAds::ShowIfReady(const std::string& kind, const std::string& placement) {
  auto* n = Network();
  if (!n) return;
  std::string what = "Orvel " + kind + " for placment " + placement + ".";
  if (n->IsReady(placement)) {
    LogLocal("Show " + what);
    n->Show(placement);
  } else {
    LogLocal("NOT READY : " + what);
  }
}

void OrvelAds::ShowVideo() { ShowIfReady("video", "video"); }

void OrvelAds::ShowAdInterstitial() { ShowIfReady("interstital", "defaultZone"); }

// "Next" maps to the placement "video"; an action without a placement is skipped without a log
// line.
void OrvelAds::ShowAdInterstitial(const std::string& action) {
  std::string placement = PlacementOf(action);
  if (!placement.empty()) ShowIfReady("interstital", placement);
}

void OrvelAds::IsAdReady(const std::string& action) {
  std::string placement = PlacementOf(action);
  // Without a placement the network is not looked up, so no error is logged and the answer is
  // simply not ready.
  auto* n = placement.empty() ? nullptr : Network();
  bool ready = n && n->IsReady(placement);
  // Covers a query made before Initialization has set the manager; without it the answer would be
  // lost.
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
    // An unknown result must return here, because state has no value yet.
    default:
      return;
  }
  // All three states are passed on, but AdsManager::RewardFinished forwards only Finished to the
  // bridge, with the amount as text.
  if (adsManager) adsManager->RewardFinished(state, amountForReward);
}

void OrvelAds::SetTestMode(bool flag) {
  LogLocal(std::string("Settest mode : ") + (flag ? "YES" : "NO"));
  // Read only by Initialization, so a change takes effect at the next call of it.
  testMode = flag;
}
