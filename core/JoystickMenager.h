// An on-screen move control: a knob that follows the finger inside a circle of fixed radius,
// reports its offset (length at most 1) to its listeners and glides back when released.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using OnJostickMove = std::function<void(eng::Vector2)>;

class JoystickMenager : public eng::ComponentBase<JoystickMenager> {
 public:
  JoystickMenager();
  void Update() override;

  void SetOperation(const std::string& op) { typeOfOperation = op; }
  void MoveAccessoriesWithGUI();
  void ResetMoveControl();
  bool IsInCircle(eng::Vector2 position, float radius) const;
  static float Angle360(eng::Vector3 v1, eng::Vector3 v2, eng::Vector3 n);

  std::vector<OnJostickMove> onJoyStickMove;
  eng::Vector3 lastMousePostion{};
  eng::Ref<eng::GameObject> moveControl;
  eng::Ref<eng::GameObject> moveControlHolder;
  std::string typeOfOperation;
  float radius = 100;
};
