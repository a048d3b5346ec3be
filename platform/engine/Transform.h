// Position, rotation and scale of a scene object relative to its parent.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  // The angles last set, while the rotation is still theirs (reading angles back from a
  // rotation is ambiguous: x 120 comes back as x 60, y 180, z 180); else read from the rotation.
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 e) {
    localRotation = Quaternion::Euler(e);
    eulerHint_ = e;
    hasEulerHint_ = true;
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  void Rotate(Vector3 eulerDegrees);  // about the local axes

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

 private:
  GameObject* owner_;
  Vector3 eulerHint_{};
  bool hasEulerHint_ = false;
};

}  // namespace eng
