// Mesh upload. Missing normals become (0, 0, 1) and missing uvs (0, 0), so any valid mesh draws.
#include "platform/sdl/GlMeshCache.h"

#include <vector>

#include "platform/sdl/GlApi.h"

namespace eng {
namespace {
// Keeps uploaded vertex arrays by mesh key and hands them out for drawing. A request carries the
// current frame number: when the version still matches, the stored entry comes back at once,
// otherwise the vertices are checked, interleaved and uploaded into the entry's GL objects. The
// stamp left by each request is what the sweep later compares to free entries. Uploads, sweep and
// destructor all call GL, so the context must still be current when the cache dies.
void Free(GlMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  g = GlMesh{};
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [k, g] : meshes_) Free(g);
}

void SetMeshVertexLayout() {
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
}

// The pointer leads into the map and stays valid while other meshes are added, but not past the
// sweep that erases its entry.
const GlMesh* GlMeshCache::Get(const MeshView& m, int frame) {
  if (!m.vertices || !m.triangles || m.vertices->empty() || m.triangles->empty()) return nullptr;
  GlMesh& g = meshes_[m.key];
  g.lastUsed = frame;
  if (g.version == m.version && g.vao) return &g;
  size_t n = m.vertices->size();
  bool hasN = m.normals && m.normals->size() == n, hasUv = m.uv && m.uv->size() == n;
  // An index outside the vertices would make the GPU read past the buffer: with 4 vertices, index
  // 4 is refused. The version is not updated then, so the next request checks again.
  for (int i : *m.triangles)
    if (i < 0 || static_cast<size_t>(i) >= n) return nullptr;
  std::vector<float> data;
  data.reserve(n * 8);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = (*m.vertices)[i];
    Vector3 nn = hasN ? (*m.normals)[i] : Vector3{0, 0, 1};
    Vector2 t = hasUv ? (*m.uv)[i] : Vector2{};
    data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y});
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, so a draw needs to bind only
  // the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  std::vector<unsigned> idx(m.triangles->begin(), m.triangles->end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
               GL_STATIC_DRAW);
  SetMeshVertexLayout();
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(idx.size());
  g.version = m.version;
  return &g;
}

void GlMeshCache::Sweep(int frame, int maxAge) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With maxAge 300, a mesh last drawn in frame 10 survives frame 310 and goes in frame 311.
    if (frame - it->second.lastUsed > maxAge) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
