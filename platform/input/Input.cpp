// Raw input state, rebuilt every frame from the backend's events.
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {
// Keeps pointer, buttons, keys, touches and screen size in one static State that Input and Screen
// both work on. BeginFrame clears the flags that last one frame, then runs the queued events
// through Apply; backends may also call Apply directly. A direct Apply or a Screen::Set has to
// come after BeginFrame, or its down and up flags are wiped before the frame sees them. Nothing
// here locks.
constexpr int kButtons = 3;
constexpr int kKeys = 16;
struct State {
  Vector2 pointer{};
  Vector2 scroll{};
  std::array<bool, kButtons> held{}, down{}, up{};
  bool canceled = false;  // this frame's up broke a press off
  bool swallowUp = false; // the real release of a broken-off press is still to come
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  std::vector<Touch> touches;
  std::vector<InputEvent> queued;
  int width = 1080, height = 1920;
  float dpi = 96;
};
State& S() {
  static State s;
  return s;
}
// Clamping keeps any value a valid index; codes outside 0..15 share the slot at the nearer end.
int K(KeyCode k) { return std::clamp(static_cast<int>(k), 0, kKeys - 1); }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

Vector3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
bool Input::pointerCanceled() { return S().canceled; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[K(k)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[K(k)]; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  return (i >= 0 && i < touchCount()) ? S().touches[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector3 Input::acceleration() { return {}; }
int Input::deviceOrientation() { return 0; }

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.canceled = false;
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.scroll = {};
  std::vector<InputEvent> q;
  // The swap empties the queue, so each event is applied once, in the order queued. A press and
  // release queued together leave down and up both set and held false.
  q.swap(s.queued);
  for (auto& e : q) Apply(e);
}

void Input::Apply(const InputEvent& e) {
  State& s = S();
  switch (e.kind) {
    case InputEvent::Kind::PointerMove: s.pointer = e.position; break;
    case InputEvent::Kind::PointerDown:
      s.pointer = e.position;
      // A new press means the awaited release never came; still waiting would swallow this press's
      // own release.
      if (e.button == 0) s.swallowUp = false;
      if (ValidButton(e.button)) { s.down[e.button] = true; s.held[e.button] = true; }
      break;
    case InputEvent::Kind::PointerUp:
      s.pointer = e.position;
      if (e.button == 0 && s.swallowUp) {
        s.swallowUp = false;  // already ended when it was broken off
        break;
      }
      if (ValidButton(e.button)) { s.up[e.button] = true; s.held[e.button] = false; }
      break;
    case InputEvent::Kind::KeyDown:
      // Repeated KeyDown events for a key already held do not count as new presses.
      if (!s.keyHeld[K(e.key)]) s.keyDown[K(e.key)] = true;
      s.keyHeld[K(e.key)] = true;
      break;
    case InputEvent::Kind::KeyUp:
      s.keyUp[K(e.key)] = true;
      s.keyHeld[K(e.key)] = false;
      break;
    case InputEvent::Kind::Scroll:
      s.pointer = e.position;
      // Steps add up within a frame: two events of y=1 read as 2.
      s.scroll = s.scroll + e.scroll;
      break;
  }
}

void Input::Queue(const InputEvent& e) { S().queued.push_back(e); }
void Input::SetTouches(std::vector<Touch> t) { S().touches = std::move(t); }

void Input::Reset() {
  // The screen's size and dpi come from Screen::Set, not from events, so they are carried over the
  // reset.
  int w = S().width, h = S().height;
  float d = S().dpi;
  S() = State{};
  S().width = w; S().height = h; S().dpi = d;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::Set(int w, int h, float dpi) {
  State& s = S();
  // Only a real change of size ends the press; a new dpi alone leaves it held.
  if ((w != s.width || h != s.height) && s.held[0]) {
    s.held[0] = false;
    s.up[0] = true;
    s.canceled = true;
    // The physical release still arrives later and would otherwise set up[0] a second time,
    // without canceled.
    s.swallowUp = true;
  }
  s.width = w;
  s.height = h;
  s.dpi = dpi;
}

}  // namespace eng
