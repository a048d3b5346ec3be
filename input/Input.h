// The app's own input facade over the engine's raw input. App code reads the pointer, the
// buttons (a touch is mouse button 0) and the keys here, so that the native side can switch all
// user interaction off at once. The component refreshes the static state every frame, right
// after the backend has read its events; the state itself is process-wide.
#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace eng {
class EventSystem;
}

class Input : public eng::ComponentBase<Input> {
 public:
  Input();

  // The dispatcher that was active when interaction was switched off.
  static inline eng::Ref<eng::EventSystem> last;
  // Reported as the pointer position while interaction is off: far outside any screen.
  static inline const eng::Vector3 outsite{-55555.0f, 555555.0f, 55555.0f};
  static inline eng::Vector3 mousePosition{};  // screen pixels, origin bottom left
  static inline bool overRideNeeded = false;   // user interaction is switched off
  static inline int touchCount = 0;
  static inline std::vector<eng::Touch> touches;
  static inline eng::Vector3 acceleration{};
  static inline int deviceOrientation = 0;

  static void TurnOffUserInteraction();
  static void TurnOnUserInteraction();

  // All false (or an all-zero touch) while interaction is off.
  static bool GetKeyDown(eng::KeyCode key);
  static bool GetKey(eng::KeyCode key);
  static bool GetKeyUp(eng::KeyCode key);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static eng::Touch GetTouch(int i);

  // Reads this frame's raw state into the fields above.
  static void Refresh();
  // Back to process start: interaction on, nothing remembered (tests).
  static void ResetState();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int refreshSystem_ = 0;
};
