// SDL event translation. A touch is button 0; SDL's mouse events synthesised from touches carry
// the touch mouse id and are dropped, so one finger gives exactly one down and one up.
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace eng {

// Feeds SDL mouse, touch, wheel and key events to Input, letting a frame see at most one change of
// the pointer buttons. BeginEvents must run before a frame's Handle calls: it ages the touches and
// replays held-back events through Handle. Handle passes pointer events to HandleNow until one
// changes a button, then queues the rest; wheel and key events skip that queue. The three touch
// vectors share one index per finger, so they grow and shrink together.
KeyCode SdlInput::MapKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

// Mouse positions come in window points with y down; the result is in drawable pixels with y up.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of
// 0 is divided as 1.
Vector2 SdlInput::FromWindow(float x, float y, const ViewGeometry& g) const {
  float sx = static_cast<float>(g.drawableW) / std::max(1, g.windowW);
  float sy = static_cast<float>(g.drawableH) / std::max(1, g.windowH);
  return {x * sx, g.drawableH - y * sy};
}

// Touch positions are fractions of the window, so only the drawable size matters: (0.25, 0.25) on
// 1000x800 pixels gives (250, 600).
Vector2 SdlInput::FromNormalized(float x, float y, const ViewGeometry& g) const {
  return {x * g.drawableW, g.drawableH - y * g.drawableH};
}

void SdlInput::PublishTouches() { Input::SetTouches(touches_); }

// Mouse events made from touches answer false, so they go straight to HandleNow, which drops them,
// and never enter the queue.
bool SdlInput::IsPointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which != SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return true;
    default: return false;
  }
}

bool SdlInput::Handle(const SDL_Event& e, const ViewGeometry& g) {
  if (!IsPointer(e)) return HandleNow(e, g);
  if (holding_) {
    heldBack_.push_back(e);
    return true;
  }
  // One bit per button, so left and middle held give 1 | 4 = 5. Comparing the mask before and
  // after an event catches real changes only: a move or a second finger leaves it alone and holds
  // nothing.
  auto buttons = [] { return Input::GetMouseButton(0) | Input::GetMouseButton(1) << 1 | Input::GetMouseButton(2) << 2; };
  int before = buttons();
  bool used = HandleNow(e, g);
  if (buttons() != before) holding_ = true;
  return used;
}

void SdlInput::BeginEvents(const ViewGeometry& g) {
  holding_ = false;
  std::vector<SDL_Event> replay;
  // The queue must be empty before the replay, because Handle may push onto it again. Down, up,
  // down within one frame are thus seen over three frames, in order and ahead of newer events.
  replay.swap(heldBack_);

  // A touch that ended was reported last frame and goes; the others rest until they move.
  bool changed = false;
  // Erasing moves the next touch to index i, so i advances only when the touch stays.
  for (size_t i = 0; i < touches_.size();) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
      fingerIds_.erase(fingerIds_.begin() + static_cast<long>(i));
      endNextFrame_.erase(endNextFrame_.begin() + static_cast<long>(i));
      changed = true;
      continue;
    }
    if (endNextFrame_[i]) {
      // A finger that came and went within one frame was shown as Began; now it ends.
      t.phase = TouchPhase::Ended;
      t.deltaPosition = {};
      endNextFrame_[i] = false;
      changed = true;
      ++i;
      continue;
    }
    if (t.phase != TouchPhase::Stationary || t.deltaPosition != Vector2{}) changed = true;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    ++i;
  }
  if (changed) PublishTouches();
  // Runs after the ageing, so the phase a replayed finger event sets is visible this frame instead
  // of being reset to Stationary.
  for (const SDL_Event& e : replay) Handle(e, g);
}

bool SdlInput::HandleNow(const SDL_Event& e, const ViewGeometry& g) {
  InputEvent ev{};
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Input::Apply({InputEvent::Kind::PointerMove, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), g)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
            : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) return false;
      ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
      ev.position = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g);
      ev.button = b;
      Input::Apply(ev);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      ev.kind = InputEvent::Kind::Scroll;
      ev.position = FromWindow(static_cast<float>(mx), static_cast<float>(my), g);
      ev.scroll = {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)};
      Input::Apply(ev);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y, g);
      auto it = std::find(fingerIds_.begin(), fingerIds_.end(), e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it == fingerIds_.end()) {
          fingerIds_.push_back(e.tfinger.fingerId);
          endNextFrame_.push_back(false);
          // The smallest id no live touch has, as phones number fingers.
          int id = 0;
          while (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; })) ++id;
          // With ids 0 and 2 taken, the search stops at 1. This is the last of the three pushes
          // that keep the vectors parallel.
          touches_.push_back({id, p, {}, TouchPhase::Began});
        }
        // Only one finger at a time drives button 0. When it lifts, fingers still down do not take
        // over; the next finger to land does.
        if (!primaryDown_) {
          primaryDown_ = true;
          primary_ = e.tfinger.fingerId;
          Input::Apply({InputEvent::Kind::PointerDown, p, 0});
        }
      } else if (it != fingerIds_.end()) {
        size_t k = static_cast<size_t>(it - fingerIds_.begin());
        Touch& t = touches_[k];
        t.deltaPosition = p - t.position;
        t.position = p;
        // This matters for fingers that press no button: the primary finger's press normally
        // starts the holding, so its lift arrives in a later frame anyway.
        if (t.phase == TouchPhase::Began) {
          // Keep Began visible for this frame; a lift is reported on the next one.
          if (e.type == SDL_FINGERUP) endNextFrame_[k] = true;
        } else {
          t.phase = e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        }
        if (primaryDown_ && e.tfinger.fingerId == primary_) {
          if (e.type == SDL_FINGERUP) {
            primaryDown_ = false;
            Input::Apply({InputEvent::Kind::PointerUp, p, 0});
          } else {
            Input::Apply({InputEvent::Kind::PointerMove, p, 0});
          }
        }
      }
      PublishTouches();
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = MapKey(e.key.keysym.scancode);
      if (k == KeyCode::None) return false;
      ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      ev.key = k;
      Input::Apply(ev);
      return true;
    }
    default: return false;
  }
}

}  // namespace eng
