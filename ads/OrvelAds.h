// The video-ad provider: drives the video-ad network through named placements.
#pragma once
#include <map>
#include <string>

#include "ads/Advertiser.h"
#include "platform/outside/VideoAdNetwork.h"

class AdsManager;


class OrvelAds : public eng::ComponentBase<OrvelAds, Advertiser> {
 public:
  OrvelAds();

  void Initialization() override;
  void ShowAd() override;
  void ShowRewarderVideo() override;
  void ShowVideo() override;
  void ShowAdInterstitial() override;
  void ShowAdInterstitial(const std::string& action) override;
  void IsAdReady(const std::string& action) override;

  void SetTestMode(bool flag);
  void HandleShowResult(eng::ShowResult result);
  // The placement shown for an action, or empty when it has none.
  std::string PlacementOf(const std::string& action) const;

 private:
  void ShowIfReady(const std::string& kind, const std::string& placement);

 public:

  std::string gameId = "3187542";
  std::string amountForReward = "100";
  bool testMode = true;
  eng::Ref<AdsManager> adsManager;
  std::map<std::string, std::string> dicActionPlacment;
};
