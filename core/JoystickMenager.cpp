// The knob: follows the pointer while "Move" is pressed, clamped to its circle; eases home after.
#include "core/JoystickMenager.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Each frame either drags the knob to the pointer or eases it back to the centre. While an
// interface control is held, the name given to SetOperation decides: "Move" drags, an empty name
// eases home, and another name leaves the knob where it is. Release clears the name, so each new
// press has to set it again. Listeners hear only of dragging, not of the glide home.
JoystickMenager::JoystickMenager() {
  RegisterReferences(&JoystickMenager::moveControl, &JoystickMenager::moveControlHolder);
  Expose("SetOperation", &JoystickMenager::SetOperation);
}

void JoystickMenager::Update() {
  std::string operation;
  if (GlobalVariables::clickedOnGUI) {
    operation = typeOfOperation;
    lastMousePostion = Input::mousePosition;
  } else {
    typeOfOperation.clear();
    operation = typeOfOperation;
  }
  if (operation == "Move") MoveAccessoriesWithGUI();
  else if (operation.empty()) ResetMoveControl();
}

// Signed angle from v1 to v2 about n, mapped to above 0 and up to 360, so parallel vectors give
// 360 rather than 0. A zero-length vector counts as parallel, and the clamp keeps rounding from
// pushing acos out of its domain.
float JoystickMenager::Angle360(eng::Vector3 v1, eng::Vector3 v2, eng::Vector3 n) {
  float m = v1.magnitude() * v2.magnitude();
  float cosA = m > 0 ? std::clamp(eng::Vector3::Dot(v1, v2) / m, -1.0f, 1.0f) : 1.0f;
  float angle = std::acos(cosA) * eng::kRad2Deg;
  float sign = eng::Vector3::Dot(n, eng::Vector3::Cross(v1, v2)) < 0 ? -1.0f : 1.0f;
  float a = angle * sign;
  return a <= 0 ? a + 360.0f : a;
}

bool JoystickMenager::IsInCircle(eng::Vector2 p, float r) const {
  float a = Angle360({r, 0, 0}, {p.x, p.y, 0}, {0, 0, 10}) * 0.017453292f;
  float cx = std::cos(a) * r, cy = std::sin(a) * r;
  // (cx, cy) is the rim point in the direction of p, so p is outside when it lies farther out on
  // both axes. With r = 100, p = (90, 90) has its rim point near (70.7, 70.7) and fails here.
  if (p.y > cy && p.x > cx && cx > 0 && cy > 0) return false;
  if (p.y < cy && p.x < cx && cx < 0 && cy < 0) return false;
  if (p.y > cy && p.x < cx && cx < 0 && cy > 0) return false;
  if (p.y < cy && p.x > cx && cx > 0 && cy < 0) return false;
  // Close to an axis one rim coordinate is almost zero and rounding can flip its sign, so only the
  // other coordinate is compared.
  if (std::abs(cx) < 1 && std::abs(p.y) > std::abs(cy)) return false;
  if (std::abs(cy) < 1 && std::abs(p.x) > std::abs(cx)) return false;
  return true;
}

void JoystickMenager::MoveAccessoriesWithGUI() {
  eng::GameObject* canvasObject = eng::GameObject::Find("Canvas");
  eng::Canvas* canvas = canvasObject ? canvasObject->GetComponent<eng::Canvas>() : nullptr;
  // Screen-overlay mode puts interface positions in screen pixels, where the pointer is.
  if (canvas) canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;

  auto* knob = moveControl ? moveControl->GetComponent<eng::RectTransform>() : nullptr;
  if (knob) knob->SyncChain();  // placed from its layout first, so the move below is read back
  for (eng::GameObject* g : {moveControl.get(), moveControlHolder.get()}) {
    if (!g) continue;
    g->transform().SetPosition({Input::mousePosition.x, Input::mousePosition.y, g->transform().position().z});
    g->transform().localPosition.z = 0;
  }
  if (knob) {
    knob->SyncChain();
    eng::Vector2 pos = knob->anchoredPosition();
    if (!IsInCircle(pos, radius)) {
      float a = Angle360({radius, 0, 0}, {pos.x, pos.y, 0}, {0, 0, 10}) * 0.017453292f;
      knob->SetAnchoredPosition({std::cos(a) * radius, std::sin(a) * radius});
      knob->Sync();
    }
    if (!onJoyStickMove.empty()) {
      eng::Vector2 offset = knob->anchoredPosition() / radius;
      for (auto& listener : onJoyStickMove) listener(offset);
    }
  }
  // Camera mode is set whatever mode the canvas had before, and only after the listeners have run,
  // so they are called in overlay mode.
  if (canvas) canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
}

void JoystickMenager::ResetMoveControl() {
  auto* knob = moveControl ? moveControl->GetComponent<eng::RectTransform>() : nullptr;
  if (!knob) return;
  eng::Vector2 pos = knob->anchoredPosition();
  if (pos.magnitude() <= 0.1f) return;
  // Moves by a share of the remaining distance: at 0.05 s a frame, a knob 50 away moves 5. The cap
  // stops a frame longer than half a second from overshooting the centre.
  float t = std::min(1.0f, 2.0f * eng::Time::deltaTime());
  knob->SetAnchoredPosition(eng::Vector2::Lerp(pos, {0, 0}, t));
  knob->Sync();
}
