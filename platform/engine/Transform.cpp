// World-space transforms through the parent chain.
#include "platform/engine/Transform.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace eng {

Vector3 Transform::localEulerAngles() const {
  if (hasEulerHint_) {
    Quaternion h = Quaternion::Euler(eulerHint_);
    // A quaternion and its negative are the same rotation, so the dot product's size decides: near
    // 1 means localRotation, a public field, still matches the hint.
    float dot = h.x * localRotation.x + h.y * localRotation.y + h.z * localRotation.z + h.w * localRotation.w;
    if (std::fabs(dot) > 0.999999f) return eulerHint_;
  }
  return localRotation.eulerAngles();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? p->transform().localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? p->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  // Solves world = parent * local for local, hence the inverse on the left.
  localRotation = p ? p->transform().rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  // Multiplies the scales along the chain and ignores rotations between levels: 2 on the parent
  // and 3 here give 6.
  return p ? Vector3::Scale(p->transform().lossyScale(), localScale) : localScale;
}

// Multiplying on the right turns about the object's own axes; the other order would use the
// parent's.
void Transform::Rotate(Vector3 e) { localRotation = localRotation * Quaternion::Euler(e); }

}  // namespace eng
