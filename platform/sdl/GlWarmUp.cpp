// The mesh shading states drawn ahead of the scenes that show them, into an empty scissor box, so a
// software renderer's code for them is built on frames no one waits for (entering the decorating
// scene otherwise builds it all in its first frame).
#include <algorithm>
#include <array>
#include <iterator>

#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlMeshCache.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {
namespace {
// The texture kinds meshes are bound with. The renderer's generated code depends on a texture's
// format and sampling and on whether its sides are powers of two, not on its size, so small
// stand-ins give the same code as the scene's pictures.
enum class Tex { White, Pot, Npot };

struct WarmState {
  int program;  // the renderer's MeshProgram
  bool blended;
  std::array<Tex, 3> units;  // main, mask, face
};

// Programs by the renderer's MeshProgram: standard, unlit, egg, egg without glitter, water.
constexpr WarmState kStates[] = {
    {3, false, {Tex::Pot, Tex::Pot, Tex::White}},   // the egg as it is dipped and painted
    {2, false, {Tex::Pot, Tex::Pot, Tex::White}},   // ... with glitter
    {1, false, {Tex::Npot, Tex::White, Tex::White}},  // backdrops
    {4, true, {Tex::White, Tex::White, Tex::White}},  // the bowl's water
    {0, false, {Tex::White, Tex::White, Tex::White}},  // plain lit meshes (the bowl)
    {1, true, {Tex::Pot, Tex::White, Tex::White}},    // the stencil's surface
    {3, false, {Tex::Pot, Tex::Pot, Tex::Npot}},      // the egg with a face
    {2, false, {Tex::Pot, Tex::Pot, Tex::Npot}},
};

unsigned StandIn(int side) {
  const unsigned char px[9 * 4] = {};
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Sampled as the texture cache sets up a scene's pictures: linear, no mipmaps, repeating.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}
}  // namespace

bool GlRenderer::WarmNextMeshState() {
  if (warmed_ >= std::size(kStates)) return false;
  if (!warmVao_) {
    // One triangle, laid out as the mesh cache lays out every mesh.
    const float vertices[3 * 8] = {-0.5f, -0.5f, 0, 0, 0, 1, 0, 0,  //
                                   0.5f,  -0.5f, 0, 0, 0, 1, 1, 0,  //
                                   0,     0.5f,  0, 0, 0, 1, 0, 1};
    const unsigned indices[3] = {0, 1, 2};
    glGenVertexArrays(1, &warmVao_);
    glGenBuffers(1, &warmVbo_);
    glGenBuffers(1, &warmEbo_);
    glBindVertexArray(warmVao_);
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, warmEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    SetMeshVertexLayout();
    glBindVertexArray(0);
    warmPot_ = StandIn(2);
    warmNpot_ = StandIn(3);
  }
  const WarmState& s = kStates[warmed_++];
  const GLuint prog = Program(static_cast<MeshProgram>(s.program));
  if (!prog) return warmed_ < std::size(kStates);  // logged; its meshes are not drawn either
  const GLuint textures[] = {white_, warmPot_, warmNpot_};

  // The default framebuffer, as scenes draw into it, with nothing of it in reach.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(1, width_), std::max(1, height_));
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  if (s.blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glUseProgram(prog);
  // A triangle that would cover the middle of the screen, were the scissor box not empty.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float normals[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const char* m : {"uModel", "uView", "uProj"})
    glUniformMatrix4fv(glGetUniformLocation(prog, m), 1, GL_FALSE, identity);
  glUniformMatrix3fv(glGetUniformLocation(prog, "uNormalMat"), 1, GL_FALSE, normals);
  glUniform4f(glGetUniformLocation(prog, "uColor"), 1, 1, 1, 1);
  const char* samplers[] = {"uMain", "uMask", "uFace"};
  const char* has[] = {"uHasMain", "uHasMask", "uHasFace"};
  for (int unit = 0; unit < 3; ++unit) {
    glUniform1i(glGetUniformLocation(prog, samplers[unit]), unit);
    glUniform1i(glGetUniformLocation(prog, has[unit]), s.units[unit] == Tex::White ? 0 : 1);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, textures[static_cast<int>(s.units[unit])]);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(warmVao_);
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (warmed_ < std::size(kStates)) return true;
  FreeWarmUp();
  return false;
}

void GlRenderer::FreeWarmUp() {
  if (warmVao_) glDeleteVertexArrays(1, &warmVao_);
  if (warmVbo_) glDeleteBuffers(1, &warmVbo_);
  if (warmEbo_) glDeleteBuffers(1, &warmEbo_);
  for (unsigned* t : {&warmPot_, &warmNpot_})
    if (*t) glDeleteTextures(1, t);
  warmVao_ = warmVbo_ = warmEbo_ = warmPot_ = warmNpot_ = 0;
}

}  // namespace eng
