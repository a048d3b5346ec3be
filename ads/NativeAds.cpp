// Native-ad texts into the panel's text elements (the call-to-action and icon stay unused).
#include "ads/NativeAds.h"

#include "platform/ui/Graphic.h"

NativeAds::NativeAds() {
  RegisterReferences(&NativeAds::textTitle, &NativeAds::textInfo, &NativeAds::textInstall,
                     &NativeAds::imgIcon);
  Expose("OnClickInfo", &NativeAds::OnClickInfo);
  Expose("OnClickInstall", &NativeAds::OnClickInstall);
}

void NativeAds::SetNativeAds(const NativeAdsData& data) {
  if (textTitle) textTitle->text = data.title;
  if (textInfo) textInfo->text = data.socialContext;
  if (textInstall) textInstall->text = data.body;
}
