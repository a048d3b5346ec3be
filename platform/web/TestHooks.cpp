// What the browser tests reach from outside the page: the journey's pointer and key requests go
// out to the test driver (page/tests.js), which answers with real touch and key events through
// the browser, and reports each delivered.
#include <emscripten.h>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/script/JourneyRunner.h"

EM_JS(void, egg_journey_request, (int kind, float x, float y), {
  if (Module.onJourneyInput) Module.onJourneyInput(kind, x, y);
});

extern "C" {
EMSCRIPTEN_KEEPALIVE void egg_journey_external() {
  eng::JourneyRunner::SetExternalDriver([](const eng::JourneyRunner::ExternalInput& in) {
    egg_journey_request(static_cast<int>(in.kind), in.x, in.y);
  });
}
EMSCRIPTEN_KEEPALIVE void egg_journey_delivered() { eng::JourneyRunner::ExternalDelivered(); }
EMSCRIPTEN_KEEPALIVE int egg_frame_count() { return eng::World::Get().frameCount(); }
// The pointer as this frame's logic saw it: button 0 held, and where (pixels from the left).
EMSCRIPTEN_KEEPALIVE int egg_pointer_held() { return eng::Input::GetMouseButton(0) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE float egg_pointer_x() { return eng::Input::mousePosition().x; }
}
