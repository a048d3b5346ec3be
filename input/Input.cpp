// The input facade: raw input passed through unless the native side has switched interaction off.
#include "input/Input.h"

#include "platform/ui/EventSystem.h"

namespace {
// After the backends' own input systems (order 0), before any component's Update.
constexpr int kAfterBackendInput = 100;
}  // namespace

// The switches can be called by name too (the native side's messages, scene wiring).
Input::Input() {
  Expose("TurnOffUserInteraction", &Input::TurnOffUserInteraction);
  Expose("TurnOnUserInteraction", &Input::TurnOnUserInteraction);
}

void Input::Refresh() {
  mousePosition = eng::Input::mousePosition();
  deviceOrientation = eng::Input::deviceOrientation();
  acceleration = eng::Input::acceleration();
  if (overRideNeeded) {
    touchCount = 0;
    touches.clear();
    mousePosition = outsite;
  } else {
    touchCount = eng::Input::touchCount();
    touches = eng::Input::touches();
  }
}

void Input::ResetState() {
  last.reset();
  mousePosition = {};
  overRideNeeded = false;
  touchCount = 0;
  touches.clear();
  acceleration = {};
  deviceOrientation = 0;
}

void Input::Awake() {
  refreshSystem_ = eng::World::Get().AddSystem(eng::FramePhase::Input, kAfterBackendInput, &Input::Refresh);
  Refresh();
}

// The system keeps the state fresh before every Update; refreshing here too keeps the fields
// right when a test drives frames without a backend.
void Input::Update() { Refresh(); }

void Input::OnDestroy() {
  if (refreshSystem_) eng::World::Get().RemoveSystem(refreshSystem_);
  refreshSystem_ = 0;
}

bool Input::GetKeyDown(eng::KeyCode key) { return !overRideNeeded && eng::Input::GetKeyDown(key); }
bool Input::GetKey(eng::KeyCode key) { return !overRideNeeded && eng::Input::GetKey(key); }
bool Input::GetKeyUp(eng::KeyCode key) { return !overRideNeeded && eng::Input::GetKeyUp(key); }
bool Input::GetMouseButtonDown(int button) { return !overRideNeeded && eng::Input::GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return !overRideNeeded && eng::Input::GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return !overRideNeeded && eng::Input::GetMouseButtonUp(button); }
eng::Touch Input::GetTouch(int i) { return overRideNeeded ? eng::Touch{} : eng::Input::GetTouch(i); }

void Input::TurnOffUserInteraction() {
  eng::EventSystem* now = eng::EventSystem::current();
  // A second switch-off keeps the dispatcher the first one put away (the one to bring back),
  // unless that one has gone with its scene.
  if (!overRideNeeded || !last) last = now;
  if (now) now->SetEnabled(false);
  overRideNeeded = true;
  Refresh();
}

void Input::TurnOnUserInteraction() {
  if (!overRideNeeded) return;
  if (eng::EventSystem* es = last.get()) {
    es->SetEnabled(true);
    eng::EventSystem::SetCurrent(es);
  }
  overRideNeeded = false;
}
