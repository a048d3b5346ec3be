// The engine's raw input: pointer (a touch is mouse button 0), keys, touches, device motion and
// the screen. Backends feed it once a frame; the app reads it through its own facade.
// Pointer positions are screen pixels with the origin at the bottom left.
#pragma once
#include <vector>

#include "platform/math/Vector.h"

namespace eng {

// Escape is also the back key: the window backend maps the system back key (Android) to it.
enum class KeyCode { None = 0, Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
  bool operator==(const Touch&) const = default;
};

struct InputEvent {
  enum class Kind { PointerMove, PointerDown, PointerUp, KeyDown, KeyUp, Scroll } kind;
  Vector2 position{};  // pointer events
  int button = 0;
  KeyCode key = KeyCode::None;
  Vector2 scroll{};  // Scroll: wheel steps; y > 0 turned away from the user, x > 0 to the right
};

class Input {
 public:
  static Vector3 mousePosition();
  // The wheel steps of this frame (see InputEvent::scroll).
  static Vector2 mouseScrollDelta();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The press that ends this frame was broken off, not let go: the screen changed size under it
  // (a resized window, a turned tablet), so what it was doing ends here without a click, and
  // nothing more happens until the next press.
  static bool pointerCanceled();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static Vector3 acceleration();
  static int deviceOrientation();

  // ---- the backend's side ----
  // Starts a frame: clears this frame's down and up flags, then applies queued events.
  static void BeginFrame();
  static void Apply(const InputEvent& e);
  // Queues an event for the next frame (scripted input and tests use this).
  static void Queue(const InputEvent& e);
  static void SetTouches(std::vector<Touch> touches);
  static void Reset();
};

// The screen (window) the app draws into.
struct Screen {
  static int width();
  static int height();
  static float dpi();
  // A change of size breaks off a held press (Input::pointerCanceled).
  static void Set(int width, int height, float dpi);
};

}  // namespace eng
