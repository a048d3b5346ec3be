// Which platform the app runs on.
#include "platform/backend/Application.h"

namespace eng {

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace eng
