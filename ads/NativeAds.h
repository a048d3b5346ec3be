// A panel that shows the texts of one native ad.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

struct NativeAdsData {
  std::string title, body, socialContext, callToAction;
  // Takes the strings by value and moves them into place, so temporaries are handed over without a
  // copy.
  void SetData(std::string t, std::string b, std::string s, std::string c) {
    title = std::move(t);
    body = std::move(b);
    socialContext = std::move(s);
    callToAction = std::move(c);
  }
};

class NativeAds : public eng::ComponentBase<NativeAds> {
 public:
  NativeAds();

  void SetNativeAds(const NativeAdsData& data);
  void OnClickInfo() {}
  void OnClickInstall() {}

  // SetNativeAds skips any of these that is unset; textInfo receives the social context and
  // textInstall the body.
  eng::Ref<eng::Text> textTitle, textInfo, textInstall;
  eng::Ref<eng::Image> imgIcon;
};
