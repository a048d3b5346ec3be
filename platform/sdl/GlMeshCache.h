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

// Points the bound vertex array's attributes 0, 1 and 2 at the position, normal and uv of
// interleaved vertices (eight floats each) in the bound array buffer, as every mesh is laid out.
void SetMeshVertexLayout();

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
