// Ad pacing: an action with rate n shows an interstitial on every n-th request.
#include "ads/AdsManager.h"

#include "ads/DravikCMS.h"
#include "ads/OrvelAds.h"

// Sends ad requests to one provider and returns its answers to the bridge. Awake finds the
// provider and fills the rate and counter maps that FireAd reads; until then the provider
// reference is null and requests are dropped. StartCMSAction picks the kind of ad by action name,
// and of those only the named interstitials pass through FireAd's pacing.
AdsManager::AdsManager() {
  RegisterReferences(&AdsManager::orvelAds, &AdsManager::advertiser);
  Expose("Initialization", &AdsManager::Initialization);
  Expose("StartCMSAction", &AdsManager::StartCMSAction);
  Expose("IsActionLoaded", &AdsManager::IsActionLoaded);
  Expose("ShowVideo", &AdsManager::ShowVideo);
  Expose("ShowRewardVideo", &AdsManager::ShowRewardVideo);
  // ShowInterstitial is overloaded, so the cast is needed to select the version without an
  // argument.
  Expose("ShowInterstitial", static_cast<void (AdsManager::*)()>(&AdsManager::ShowInterstitial));
}

void AdsManager::Awake() {
  orvelAds = GetComponent<OrvelAds>();
  advertiser = orvelAds.get();
  // Asked after orvelAds is set, because the bridge's ResultOrvelAdsTest reaches the provider
  // through that field.
  if (DravikCMS* bridge = DravikCMS::Instance()) bridge->GetOrvelAdsTest();
  dicActionRate = {{"Save", 1}, {"Share", 1}, {"Next", 3}, {"Back", 3}, {"Video", 1}};
  dicActionRateTemp.clear();
  for (auto& [action, rate] : dicActionRate) dicActionRateTemp[action] = 0;
}

void AdsManager::Initialization() {
  if (advertiser) advertiser->Initialization();
}

void AdsManager::StartCMSAction(const std::string& actionName) {
  if (actionName == "Exit") {
    eng::Log::Info("Ads onExit je samo za Android");
  } else if (actionName == "Save" || actionName == "Share" || actionName == "Back" || actionName == "Next") {
    ShowInterstitial(actionName);
  } else if (actionName == "Video") {
    ShowVideo();
  } else if (actionName == "Reward") {
    ShowRewardVideo();
  } else {
    eng::Log::Error("StartCMSAction dont have implementaion for action: " + actionName);
  }
}

void AdsManager::ShowInterstitial(const std::string& action) {
  // FireAd runs first and moves the counter, so a request counts even when there is no provider.
  if (FireAd(action) && advertiser) advertiser->ShowAdInterstitial(action);
}

void AdsManager::ShowInterstitial() {
  if (advertiser) advertiser->ShowAdInterstitial();
}

void AdsManager::ShowVideo() {
  if (advertiser) advertiser->ShowVideo();
}

void AdsManager::ShowRewardVideo() {
  if (advertiser) advertiser->ShowRewarderVideo();
}

void AdsManager::IsActionLoaded(const std::string& actionName) {
  if (advertiser) advertiser->IsAdReady(actionName);
}

// Joins both values with '#', for example "Ready#Next", which the bridge splits again at that
// sign.
void AdsManager::isActionLoadedResult(const std::string& action, bool ready) {
  if (DravikCMS* bridge = DravikCMS::Instance())
    bridge->isActionLoadedResult(std::string(ready ? "Ready" : "NotReady") + "#" + action);
}

void AdsManager::RewardFinished(RewardState state, const std::string& amount) {
  if (state != RewardState::Finished) return;
  if (DravikCMS* bridge = DravikCMS::Instance()) bridge->RewardFinished(amount);
}

// With rate 3, the first two calls store 1 and 2 and return false; the third reaches 3, resets the
// counter to 0 and returns true. Rate 1 fires on every call. An action missing from either map is
// not paced. Rates must be at least 1, since a count that starts at 1 never equals a smaller one.
bool AdsManager::FireAd(const std::string& action) {
  auto rate = dicActionRate.find(action);
  auto temp = dicActionRateTemp.find(action);
  if (rate == dicActionRate.end() || temp == dicActionRateTemp.end()) return true;
  int count = temp->second + 1;
  if (count == rate->second) {
    temp->second = 0;
    return true;
  }
  temp->second = count;
  eng::Log::Info("FireRate : " + action + " : " + std::to_string(count) + " / " + std::to_string(rate->second));
  return false;
}
