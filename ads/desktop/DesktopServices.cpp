// Start-up of the desktop native side: registered, then announced once the first scene is up.
#include "ads/desktop/DesktopServices.h"

#include <memory>

#include "ads/desktop/DesktopNativeActivity.h"
#include "ads/desktop/LocalAdNetwork.h"
#include "platform/backend/Application.h"

void InstallDesktopServices(bool withWindow) {
  eng::NativeActivity::Set(std::make_shared<DesktopNativeActivity>());
  eng::VideoAdNetwork::Set(std::make_shared<LocalAdNetwork>());
  if (withWindow) {
    eng::Application::SetUrlOpener(eng::Application::SystemUrlOpener);
    eng::Application::SetFileOpener(eng::Application::SystemUrlOpener);
  }
  // Delivered on the first frame, after the first scene (and its bridge) has been built.
  DesktopNativeActivity::AnnounceStart();
}
