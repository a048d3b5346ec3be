// Turns an action name into an ad request: interstitials paced per action, videos and rewarded
// videos dispatched to the provider, readiness and rewards passed back to the native bridge.
#pragma once
#include <map>
#include <string>

#include "ads/Advertiser.h"
#include "platform/engine/Engine.h"

class OrvelAds;

class AdsManager : public eng::ComponentBase<AdsManager> {
 public:
  enum class RewardState { Finished = 0, Skipped = 1, Failed = 2 };

  AdsManager();
  void Awake() override;

  void Initialization();
  void StartCMSAction(const std::string& actionName);
  void ShowInterstitial(const std::string& action);
  void ShowInterstitial();
  void ShowVideo();
  void ShowRewardVideo();
  void IsActionLoaded(const std::string& actionName);
  void isActionLoadedResult(const std::string& action, bool ready);
  void RewardFinished(RewardState state, const std::string& amount);
  bool FireAd(const std::string& action);

  eng::Ref<OrvelAds> orvelAds;
  eng::Ref<Advertiser> advertiser;
  std::map<std::string, int> dicActionRate;
  std::map<std::string, int> dicActionRateTemp;
};
