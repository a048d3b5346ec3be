// The mesh an object shows (MeshFilter) and how it is drawn (MeshRenderer with its material).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Instances.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"

namespace eng {

class MeshFilter final : public ComponentBase<MeshFilter> {
 public:
  MeshPtr sharedMesh;
  MeshPtr mesh() const { return sharedMesh; }
};

class MeshRenderer : public ComponentBase<MeshRenderer> {
 public:
  MeshRenderer() { Instances<MeshRenderer>::Add(this); }
  // A copied renderer shares the material until its own material() is asked for.
  MeshRenderer(const MeshRenderer& o) : ComponentBase(o), sharedMaterial(o.sharedMaterial) {
    Instances<MeshRenderer>::Add(this);
  }
  MeshRenderer& operator=(const MeshRenderer&) = delete;
  ~MeshRenderer() override { Instances<MeshRenderer>::Remove(this); }

  // The material as set in the scene; shared with every renderer that was given it.
  MaterialPtr sharedMaterial;
  // This renderer's own copy of the material, made on the first call (from sharedMaterial, or a
  // fresh default material when there is none); from then on sharedMaterial is that copy too.
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  // Drawn only when enabled and the object is active; layers select the cameras (cullingMask).
  int sortingOrder = 0;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace eng
