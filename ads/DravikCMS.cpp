// The native message protocol: calls out through the native activity, messages in by name.
#include "ads/DravikCMS.h"

#include <vector>

#include "ads/AdsManager.h"
#include "ads/AndroidExtension.h"
#include "ads/NativeBindings.h"
#include "ads/OrvelAds.h"
#include "input/Input.h"
#include "platform/resources/Resources.h"

// Links the app to the native side in both directions. Outgoing requests set a status text, log it
// and call the activity by method name; incoming messages arrive as one string and update the
// static ready flags, the status or the ad manager. Instance finds the bridge on demand, while
// Awake settles which copy stays. Results of outgoing calls are not checked here, so a request
// that could not be made leaves the status as if it had been.
DravikCMS::DravikCMS() {
  RegisterReferences(&DravikCMS::adsManager);
  // The listed methods share one signature, a single string argument, so one loop can register
  // them.
  for (auto [method, fn] : std::initializer_list<std::pair<const char*, void (DravikCMS::*)(const std::string&)>>{
           {"onCMSReady", &DravikCMS::onCMSReady},
           {"LoadAds", &DravikCMS::LoadAds},
           {"StartAppInterstitial", &DravikCMS::StartAppInterstitial},
           {"TurnOffUserInteraction", &DravikCMS::TurnOffUserInteraction},
           {"TurnOnUserInteraction", &DravikCMS::TurnOnUserInteraction},
           {"BannerAlert", &DravikCMS::BannerAlert},
           {"onTirnNativeReady", &DravikCMS::onTirnNativeReady},
           {"NativeAdsRecived", &DravikCMS::NativeAdsRecived},
           {"RewardFinished", &DravikCMS::RewardFinished},
           {"isActionLoadedResult", &DravikCMS::isActionLoadedResult},
           {"ImageSaved", &DravikCMS::ImageSaved},
           {"MemoryWorning", &DravikCMS::MemoryWorning},
           {"SaveToAllShared", &DravikCMS::SaveToAllShared},
           {"ResultOrvelAdsTest", &DravikCMS::ResultOrvelAdsTest},
           {"StartCMSAction", &DravikCMS::StartCMSAction},
           {"IsActionLoaded", &DravikCMS::IsActionLoaded},
           {"ShowBanner", &DravikCMS::ShowBanner},
           {"StartNativeAction", &DravikCMS::StartNativeAction},
       })
    Expose(method, fn);
  // These two take no argument and so cannot join the list above.
  Expose("HideBanner", &DravikCMS::HideBanner);
  Expose("GetOrvelAdsTest", &DravikCMS::GetOrvelAdsTest);
}

DravikCMS* DravikCMS::Instance() {
  // The search runs only while the cached reference is empty, so the bridge can be found even
  // before its Awake has run.
  if (!instance) instance = eng::GameObject::FindObjectOfType<DravikCMS>(true);
  return instance.get();
}

void DravikCMS::ShowAd(const std::string& akcija) {
  if (DravikCMS* bridge = Instance()) bridge->StartCMSAction(akcija);
  else eng::Log::Warning("No native bridge for the ad action " + akcija);
}

void DravikCMS::Awake() {
  // Incoming messages look the object up by this name, so renaming it would cut them off.
  gameObject()->name = "DravikCMS";
  if (transferObjectsBetweenScenes) eng::GameObject::DontDestroyOnLoad(gameObject());
  // The search counts this object too, so a lone bridge gives 1 and two or more mean another copy
  // exists.
  if (eng::GameObject::FindObjectsOfType<DravikCMS>(true).size() >= 2) {
    eng::GameObject::DestroyImmediate(gameObject());
    // Leaves at once: the object has just been destroyed, and it must not become the instance.
    return;
  }
  instance = this;
}

void DravikCMS::SetStatus(const std::string& s) { statusText = s; }

void DravikCMS::StartCMSAction(const std::string& actionName) {
  // "Native" is handled on this side and never reaches the activity's startAction.
  if (actionName == "Native") {
    StartNativeAction(actionName);
    return;
  }
  SetStatus("Kliknut je StartCMSAction za " + actionName);
  LogStatus();
  AndroidExtension::CallMethod("startAction", actionName);
}

void DravikCMS::IsActionLoaded(const std::string& actionName) { AndroidExtension::CallMethod("isActionLoaded", actionName); }

void DravikCMS::ShowBanner(const std::string& actionName) {
  SetStatus("Kliknut je ShowBanner");
  LogStatus();
  AndroidExtension::CallMethod("showBanner", actionName);
}

void DravikCMS::HideBanner() {
  SetStatus("Kliknut je HideBanner");
  LogStatus();
  AndroidExtension::CallMethod("hideBanner");
}

void DravikCMS::StartNativeAction(const std::string& actionName) {
  if (nativeReady) {
    SetStatus("Kliknut je StartNativeAction za " + actionName);
    LogStatus();
    // The native ad itself is the native side's business: only check that it can be reached.
    if (!AndroidExtension::HasActivity()) eng::Log::Error("Error Contacting Android!");
  } else {
    SetStatus("NativeAd unavailable!");
    LogStatus();
  }
}

// The reply is handled by ResultOrvelAdsTest, which sets the provider's test mode.
void DravikCMS::GetOrvelAdsTest() { DravikOtherMessagesBinding::sendMessage("GetOrvelAdsTest###Test"); }

// An argument other than "true" or "false" changes neither the flag nor the text, so the previous
// status is logged again.
void DravikCMS::onCMSReady(const std::string& arg) {
  if (arg == "true") {
    cmsReady = true;
    SetStatus("CMS je inicijalizovan :)");
  } else if (arg == "false") {
    cmsReady = false;
    SetStatus("Doslo je do greske, CMS jos uvek nije inicijalizovan!");
  }
  LogStatus();
}

// The ad network is set up from here, through the ad manager to its provider, so the native side
// decides when that happens.
void DravikCMS::LoadAds(const std::string&) {
  if (adsManager) adsManager->Initialization();
  else eng::Log::Error("LoadAds: the bridge has no ad manager");
}

// Only asks whether the ad is loaded; nothing is shown by this call.
void DravikCMS::StartAppInterstitial(const std::string&) { IsActionLoaded("app_start"); }

void DravikCMS::TurnOffUserInteraction(const std::string&) {
  eng::Log::Info("TurnOffUserInteraction");
  Input::TurnOffUserInteraction();
}

void DravikCMS::TurnOnUserInteraction(const std::string&) {
  eng::Log::Info("TurnOnUserInteraction");
  Input::TurnOnUserInteraction();
}

void DravikCMS::BannerAlert(const std::string& arg) {
  if (arg == "Ready") {
    bannerReady = true;
    SetStatus("Banner ready!");
  } else if (arg == "Unavailable") {
    SetStatus("Banner unavailable!");
  }
  LogStatus();
}

void DravikCMS::onTirnNativeReady(const std::string& arg) {
  if (arg == "true") {
    nativeReady = true;
    SetStatus("NativeAd ready!");
  } else if (arg == "false") {
    SetStatus("NativeAd unavailable!");
  }
  LogStatus();
}

void DravikCMS::NativeAdsRecived(const std::string& arg) { eng::Log::Info("NativeAdsRecived: " + arg); }

void DravikCMS::RewardFinished(const std::string& amount) {
  SetStatus("Reward finnished " + (amount.empty() ? std::string() : "Nagrade : " + amount));
  LogStatus();
}

// Splits "status#action". "Ready#Next" gives status "Ready" and action "Next"; a further '#' ends
// the action, so "Ready#Next#x" gives the same. A message without '#' is ignored and not logged.
void DravikCMS::isActionLoadedResult(const std::string& fullMessage) {
  size_t hash = fullMessage.find('#');
  if (hash == std::string::npos) return;
  std::string status = fullMessage.substr(0, hash);
  std::string rest = fullMessage.substr(hash + 1);
  std::string action = rest.substr(0, rest.find('#'));
  if (action == "reward") {
    // A ready reward is started at once, as the action "Reward"; the other actions only change the
    // status text.
    if (status == "Ready")
      if (DravikCMS* bridge = Instance()) bridge->StartCMSAction("Reward");
  } else if (status == "Ready") {
    SetStatus("Action sa imenom: " + action + " je dostupan");
  } else if (status == "NotReady") {
    SetStatus("Action sa imenom: " + action + " nije dostupan");
  }
  LogStatus();
}

void DravikCMS::ImageSaved(const std::string& arg) { eng::Log::Info("Dobio sam poruku : " + arg); }

void DravikCMS::MemoryWorning(const std::string&) {
  eng::Log::Info("Orvel recive memory worning!!!");
  eng::Resources::UnloadUnusedAssets();
}

void DravikCMS::SaveToAllShared(const std::string& arg) {
  eng::Log::Info("SaveToAllShared : " + arg);
  // Takes the static route, which looks up the current instance and logs a warning if there is
  // none.
  ShowAd("Share");
}

void DravikCMS::ResultOrvelAdsTest(const std::string& arg) {
  eng::Log::Info("ResultOrvelAdsTest: " + arg);
  // Either link may be missing, the manager or its provider; the answer is then logged and
  // dropped.
  OrvelAds* provider = adsManager ? adsManager->orvelAds.get() : nullptr;
  // Only "1" turns test mode on; any other text, even an empty one, turns it off.
  if (provider) provider->SetTestMode(arg == "1");
}
