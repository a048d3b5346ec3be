// Forwards to the sound manager and the native bridge; does nothing where they are missing.
#include "core/AppServices.h"

#include "platform/log/Log.h"

#if __has_include("core/SoundManager.h")
#include "core/SoundManager.h"
#define EGG_HAS_SOUND 1
#endif
#if __has_include("ads/DravikCMS.h")
#include "ads/DravikCMS.h"
#define EGG_HAS_BRIDGE 1
#endif

void AppServices::PlayClick() {
#ifdef EGG_HAS_SOUND
  SoundManager::PlayClick();
#endif
}

void AppServices::ShowAd(const std::string& action) {
#ifdef EGG_HAS_BRIDGE
  if (DravikCMS::Instance()) DravikCMS::ShowAd(action);
#else
  (void)action;
#endif
}
