// The headless backend sizes the screen as a portrait phone at the reference resolution.
#include "platform/headless/HeadlessBackend.h"

#include "platform/input/Input.h"

namespace eng {

bool HeadlessBackend::Init(const BackendConfig& config) {
  Screen::Set(config.width, config.height, 160.0f);
  return true;
}

}  // namespace eng
