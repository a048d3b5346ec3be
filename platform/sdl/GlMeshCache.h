// GPU copies of meshes: one vertex array per mesh (interleaved position, normal, uv), rebuilt when
// the mesh's version changes, dropped when the mesh has not been drawn for a while.
#pragma once
#include <unordered_map>

#include "platform/sdl/RenderItems.h"

namespace eng {

struct GlMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int version = -1;
  int indexCount = 0;
  int lastUsed = 0;
};

class GlMeshCache {
 public:
  ~GlMeshCache();
  // The uploaded mesh, or null for an empty or inconsistent one.
  const GlMesh* Get(const MeshView& m, int frame);
  // Frees meshes unused for more than maxAge frames.
  void Sweep(int frame, int maxAge = 300);

 private:
  std::unordered_map<int, GlMesh> meshes_;
};

}  // namespace eng
