// A message from the native side: a method name and one text argument, sent to the object
// "DravikCMS". Input: the method name, a newline, the argument. Outcome: the readiness flags
// change only on their own messages with their own words (banner and native ads are never
// cleared), and the native side is called only where a message asks for it.
#include <memory>
#include <set>

#include "ads/AdsManager.h"
#include "ads/DravikCMS.h"
#include "ads/OrvelAds.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/engine/Engine.h"
#include "platform/outside/NativeActivity.h"

namespace {
// Messages whose handling reaches the native side by design or through the ad manager: the app's
// own requests are callable by name as well, and they are what calls the native side.
const std::set<std::string> kMayCallNative = {"LoadAds", "RewardFinished", "StartCMSAction", "IsActionLoaded",
                                              "ShowBanner", "HideBanner", "StartNativeAction", "GetOrvelAdsTest",
                                              "ShowAd"};

struct Recorder : eng::NativeActivity {
  std::vector<std::string> calls;
  bool Call(const std::string& method, const std::vector<eng::NativeArg>& args) override {
    std::string a;
    for (auto& v : args)
      if (auto* s = std::get_if<std::string>(&v)) a += *s;
    calls.push_back(method + " " + a);
    return true;
  }
};

struct Bridge {
  std::shared_ptr<Recorder> native = std::make_shared<Recorder>();
  eng::GameObject* object = nullptr;
  Bridge() {
    eng::NativeActivity::Set(native);
    eng::GameObject* go = eng::GameObject::Create("Native");
    auto* ads = go->AddComponent<AdsManager>();
    go->AddComponent<OrvelAds>();
    go->AddComponent<DravikCMS>()->adsManager = ads;
    object = eng::GameObject::Find("DravikCMS");
    fuzz::Check(object != nullptr, "the bridge names its object DravikCMS");
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  static Bridge bridge;
  const std::string text = fuzz::Text(data, size);
  const size_t nl = text.find('\n');
  const std::string method = text.substr(0, nl);
  const std::string arg = nl == std::string::npos ? "" : text.substr(nl + 1);

  const bool cms = DravikCMS::cmsReady, banner = DravikCMS::bannerReady, nativeAd = DravikCMS::nativeReady;
  bridge.native->calls.clear();
  eng::LogCapture log;
  bridge.object->SendMessage(method, arg);
  eng::World::Get().Frame(1.0f / 60.0f);

  const bool cmsWord = method == "onCMSReady" && (arg == "true" || arg == "false");
  fuzz::Check(DravikCMS::cmsReady == (cmsWord ? arg == "true" : cms), "cmsReady follows onCMSReady's true or false only");
  fuzz::Check(DravikCMS::bannerReady == (banner || (method == "BannerAlert" && arg == "Ready")),
              "bannerReady is set by BannerAlert Ready only and never cleared");
  fuzz::Check(DravikCMS::nativeReady == (nativeAd || (method == "onTirnNativeReady" && arg == "true")),
              "nativeReady is set by onTirnNativeReady true only and never cleared");
  const auto& calls = bridge.native->calls;
  if (method == "StartAppInterstitial") {
    fuzz::Check(calls.size() == 1 && calls[0] == "isActionLoaded app_start", "StartAppInterstitial asks for app_start");
  } else if (method == "SaveToAllShared") {
    fuzz::Check(calls.size() == 1 && calls[0] == "startAction Share", "SaveToAllShared starts the Share action");
  } else if (method == "isActionLoadedResult" && arg.starts_with("Ready#reward") &&
             (arg.size() == 12 || arg[12] == '#')) {
    fuzz::Check(calls.size() == 1 && calls[0] == "startAction Reward", "Ready#reward starts the reward");
  } else if (!kMayCallNative.contains(method)) {
    fuzz::Check(calls.empty(), "no other message calls the native side");
  }
  return 0;
}
