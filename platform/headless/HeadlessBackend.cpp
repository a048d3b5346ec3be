// The headless backend sizes the screen as a portrait phone at the reference resolution.
#include "platform/headless/HeadlessBackend.h"

#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"

namespace eng {

bool HeadlessBackend::Init(const BackendConfig& config) {
  Screen::Set(config.width, config.height, 160.0f);
  return true;
}

void HeadlessBackend::Render() { NotifyCamerasRendered(); }

}  // namespace eng
