// Turns SDL events into the engine's input: mouse and touch as pointer button 0, the Escape and
// Android back keys as KeyCode::Escape. Positions become screen pixels with the origin bottom left.
#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/Input.h"

namespace eng {

// Window size in points (what mouse events report) and drawable size in pixels (what we draw).
struct ViewGeometry {
  int windowW = 1, windowH = 1;
  int drawableW = 1, drawableH = 1;
};

class SdlInput {
 public:
  // Applies one event to eng::Input (or keeps it for the next frame, see below). Returns true
  // when the event was an input event it used.
  bool Handle(const SDL_Event& e, const ViewGeometry& g);
  // Called once a frame before the events: ended touches go, the others become stationary, and
  // pointer events held back last frame are applied first.
  void BeginEvents(const ViewGeometry& g);
  static KeyCode MapKey(SDL_Scancode sc);

 private:
  // A press or a release ends the frame's pointer events: whatever follows waits for the next
  // frame, so a quick click on a slow frame still shows its press (at its own place) for a
  // frame before the release.
  bool HandleNow(const SDL_Event& e, const ViewGeometry& g);
  static bool IsPointer(const SDL_Event& e);

  std::vector<SDL_Event> heldBack_;
  bool holding_ = false;
  Vector2 FromWindow(float x, float y, const ViewGeometry& g) const;
  Vector2 FromNormalized(float x, float y, const ViewGeometry& g) const;
  void PublishTouches();

  SDL_FingerID primary_ = 0;
  bool primaryDown_ = false;
  std::vector<Touch> touches_;
  std::vector<SDL_FingerID> fingerIds_;  // parallel to touches_
  std::vector<bool> endNextFrame_;        // parallel: lifted in the frame it began
};

}  // namespace eng
