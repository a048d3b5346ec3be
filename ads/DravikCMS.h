// The app's end of the native plug-in: turns ad requests into calls on the native activity and
// handles the messages the native side sends back to the object "DravikCMS" (one text argument
// each). Lives for the whole run; a later copy destroys itself.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

class AdsManager;

class DravikCMS : public eng::ComponentBase<DravikCMS> {
 public:
  DravikCMS();
  static DravikCMS* Instance();
  // Ad requests by action name ("Save", "Share", "Next", "Back", "Exit", "Click", button tags).
  static void ShowAd(const std::string& akcija);

  void Awake() override;

  void StartCMSAction(const std::string& actionName);
  void IsActionLoaded(const std::string& actionName);
  void ShowBanner(const std::string& actionName);
  void HideBanner();
  void StartNativeAction(const std::string& actionName);
  void GetOrvelAdsTest();

  // ---- messages from the native side ----
  void onCMSReady(const std::string& arg);
  void LoadAds(const std::string& arg);
  void StartAppInterstitial(const std::string& arg);
  void TurnOffUserInteraction(const std::string& arg);
  void TurnOnUserInteraction(const std::string& arg);
  void BannerAlert(const std::string& arg);
  void onTirnNativeReady(const std::string& arg);
  void NativeAdsRecived(const std::string& arg);
  void RewardFinished(const std::string& amount);
  void isActionLoadedResult(const std::string& fullMessage);
  void ImageSaved(const std::string& arg);
  void MemoryWorning(const std::string& arg);
  void SaveToAllShared(const std::string& arg);
  void ResultOrvelAdsTest(const std::string& arg);

  std::string statusText;
  bool transferObjectsBetweenScenes = true;
  eng::Ref<AdsManager> adsManager;

  static inline bool cmsReady = false;
  static inline bool bannerReady = false;
  static inline bool nativeReady = false;

 private:
  void SetStatus(const std::string& s);
  void LogStatus() const { eng::Log::Info(statusText); }
  static inline eng::Ref<DravikCMS> instance;
};
