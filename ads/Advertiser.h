// The ad provider contract: every ad request of the ad manager goes to one Advertiser.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

class Advertiser : public eng::Component {
 public:
  virtual void Initialization() = 0;
  virtual void ShowAd() = 0;
  virtual void ShowRewarderVideo() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowAdInterstitial() = 0;
  virtual void ShowAdInterstitial(const std::string& action) = 0;
  virtual void IsAdReady(const std::string& action) = 0;

 protected:
  void LogLocal(const std::string& message) const {
    if (logOn) eng::Log::Info(message);
  }
  bool logOn = true;
};
