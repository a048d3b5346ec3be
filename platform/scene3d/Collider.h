// Colliders that ray casts hit. A MeshCollider tests the triangles of its mesh (the object's
// MeshFilter mesh when none is set) in the object's transform; its layer is the object's layer.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Instances.h"
#include "platform/scene3d/Mesh.h"

namespace eng {

class MeshRenderer;

class Collider : public Component {
 public:
  // The renderer on the same object, or null.
  MeshRenderer* renderer() const;
  int layer() const;
};

class MeshCollider : public ComponentBase<MeshCollider, Collider> {
 public:
  // Every ray cast asks for the colliders (each frame a finger is on the egg): they keep a list.
  MeshCollider() { Instances<MeshCollider>::Add(this); }
  MeshCollider(const MeshCollider& o) : ComponentBase(o), sharedMesh(o.sharedMesh) { Instances<MeshCollider>::Add(this); }
  MeshCollider& operator=(const MeshCollider&) = delete;
  ~MeshCollider() override { Instances<MeshCollider>::Remove(this); }

  MeshPtr sharedMesh;
  // The mesh the casts test: sharedMesh, else the MeshFilter's.
  MeshPtr EffectiveMesh() const;
};

}  // namespace eng
