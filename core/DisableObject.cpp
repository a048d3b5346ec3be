// End-of-close hiding that respects a re-open during the close animation.
#include "core/DisableObject.h"

#include "platform/anim/Animator.h"

DisableObject::DisableObject() { Expose("DisableObjectFinction", &DisableObject::DisableObjectFinction); }

void DisableObject::DisableObjectFinction() {
  auto* animator = GetComponent<eng::Animator>();
  if (animator && !animator->GetBool("IsOpen")) gameObject()->SetActive(false);
}
