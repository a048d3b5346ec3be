// The mesh shading states drawn ahead of the scenes that show them, into an empty scissor box
// (or, in the page, into a small framebuffer of their own). The renderer draws them on frames that
// draw nothing; the background warm-up draws the same states in a context of its own first, so
// those frames only pick up code already built.
#include "platform/sdl/GlWarmUp.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <time.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"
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
  MeshProgram program;
  bool blended;
  std::array<Tex, 3> units;  // main, mask, face
};

constexpr WarmState kStates[] = {
    {kEggPlain, false, {Tex::Pot, Tex::Pot, Tex::White}},  // the egg as it is dipped and painted
    {kEgg, false, {Tex::Pot, Tex::Pot, Tex::White}},       // ... with glitter
    {kUnlit, false, {Tex::Npot, Tex::White, Tex::White}},  // backdrops
    {kWater, true, {Tex::White, Tex::White, Tex::White}},  // the bowl's water
    {kStandard, false, {Tex::White, Tex::White, Tex::White}},  // plain lit meshes (the bowl)
    {kUnlit, true, {Tex::Pot, Tex::White, Tex::White}},    // the stencil's surface
    {kEggPlain, false, {Tex::Pot, Tex::Pot, Tex::Npot}},   // the egg with a face
    {kEgg, false, {Tex::Pot, Tex::Pot, Tex::Npot}},
};

unsigned MakeTexture(int side, unsigned char value, GLint filter) {
  unsigned char px[9 * 4];
  std::fill(std::begin(px), std::end(px), value);
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return id;
}

// The kit's framebuffer side: small, as the generated code depends on the formats drawn into,
// not on the size.
constexpr int kTargetSide = 4;

bool MakeTarget(WarmUpKit& kit) {
  glGenRenderbuffers(1, &kit.targetColor);
  glBindRenderbuffer(GL_RENDERBUFFER, kit.targetColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kTargetSide, kTargetSide);
  glGenRenderbuffers(1, &kit.targetDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, kit.targetDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kTargetSide, kTargetSide);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &kit.target);
  glBindFramebuffer(GL_FRAMEBUFFER, kit.target);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kit.targetColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, kit.targetDepth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}
}  // namespace

size_t MeshWarmStateCount() { return std::size(kStates); }
MeshProgram MeshWarmStateProgram(size_t i) { return kStates[i].program; }

void WarmUpKit::Make(unsigned existingWhite) {
  // One triangle, laid out as the mesh cache lays out every mesh.
  const float vertices[3 * 8] = {-0.5f, -0.5f, 0, 0, 0, 1, 0, 0,  //
                                 0.5f,  -0.5f, 0, 0, 0, 1, 1, 0,  //
                                 0,     0.5f,  0, 0, 0, 1, 0, 1};
  const unsigned indices[3] = {0, 1, 2};
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
  SetMeshVertexLayout();
  glBindVertexArray(0);
  // Sampled as the renderer samples them: its white texture nearest, a scene's pictures linear,
  // without mipmaps, repeating.
  ownsWhite = existingWhite == 0;
  white = ownsWhite ? MakeTexture(1, 255, GL_NEAREST) : existingWhite;
  pot = MakeTexture(2, 0, GL_LINEAR);
  npot = MakeTexture(3, 0, GL_LINEAR);
  // Without a framebuffer of its own the states go to the window's, as on the desktop.
  if (offscreen && !MakeTarget(*this)) {
    Log::Warning("No framebuffer of its own for the shading drawn ahead; it is drawn into the window's");
    FreeTarget();
  }
}

void WarmUpKit::FreeTarget() {
  if (target) glDeleteFramebuffers(1, &target);
  for (unsigned* r : {&targetColor, &targetDepth})
    if (*r) glDeleteRenderbuffers(1, r);
  target = targetColor = targetDepth = 0;
}

void WarmUpKit::Free() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
  for (unsigned* t : {&pot, &npot})
    if (*t) glDeleteTextures(1, t);
  if (ownsWhite && white) glDeleteTextures(1, &white);
  FreeTarget();
  vao = vbo = ebo = pot = npot = white = 0;
  ownsWhite = false;
}

void DrawMeshWarmState(size_t i, unsigned prog, const WarmUpKit& kit, int width, int height) {
  const WarmState& s = kStates[i];
  const GLuint textures[] = {kit.white, kit.pot, kit.npot};

  if (kit.target) {
    // A framebuffer of its own: the draw lands (a renderer may skip what lands nowhere).
    glBindFramebuffer(GL_FRAMEBUFFER, kit.target);
    glViewport(0, 0, kTargetSide, kTargetSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kTargetSide, kTargetSide);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    // The default framebuffer, as scenes draw into it, with nothing of it in reach.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(1, width), std::max(1, height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
  }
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
  glBindVertexArray(kit.vao);
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (kit.target) {
    // Handed to the renderer now. A driver that keeps recording until something needs the
    // results (a browser's) would otherwise build the state at the window's next read-back, which
    // a browser compositing in software makes on the next frame that changes the picture: a
    // tap's. A fence is what makes such a driver submit at the flush.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) glDeleteSync(fence);
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(1, width), std::max(1, height));
  }
}

bool GlRenderer::WarmNextMeshState() {
  if (warmed_ >= MeshWarmStateCount()) return false;
  if (!warmKit_.made()) warmKit_.Make(white_);
  const size_t i = warmed_++;
  // A program that does not build is logged; its meshes are not drawn either.
  if (const GLuint prog = Program(MeshWarmStateProgram(i))) DrawMeshWarmState(i, prog, warmKit_, width_, height_);
  if (warmed_ < MeshWarmStateCount()) return true;
  warmKit_.Free();
  return false;
}

namespace {
// The textures interface draws bind, by what the driver's code depends on: sampled linearly and
// clamped (pictures; the glyph atlas, one channel, both sides powers of two), or the renderer's
// white 1x1, nearest and repeating (plain colour).
enum class UiTex { Npot, PotWide, Pot, Glyphs, White };

struct UiWarm {
  UiTex texture;
  bool opaque;
};

// In the order the menu's first frame draws them (its backdrop, its sheet of pictures, its
// texts), then the ones later screens bring: a plain panel, square pictures (the stickers and
// faces), the picture to share, the gallery's thumbnails.
constexpr UiWarm kUiStates[] = {
    {UiTex::Npot, true},   {UiTex::PotWide, false}, {UiTex::Glyphs, false}, {UiTex::White, false},
    {UiTex::Pot, false},   {UiTex::Npot, false},    {UiTex::Pot, true},
};

bool IsPot(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

size_t UiWarmStateCount() { return std::size(kUiStates); }

size_t UiWarmStateFor(UiWarmTexture texture, int width, int height, bool mips, bool opaque) {
  UiTex kind = UiTex::White;
  if (texture == UiWarmTexture::Glyphs) {
    kind = UiTex::Glyphs;
  } else if (texture == UiWarmTexture::Picture) {
    if (mips || (!IsPot(width) && IsPot(height))) return UiWarmStateCount();
    kind = IsPot(width) ? (IsPot(height) ? UiTex::Pot : UiTex::PotWide) : UiTex::Npot;
  }
  for (size_t i = 0; i < std::size(kUiStates); ++i)
    if (kUiStates[i].texture == kind && kUiStates[i].opaque == opaque) return i;
  return UiWarmStateCount();
}

void UiWarmUpKit::Make() {
  // x, y, u, v, r, g, b, a: as the renderer's interface vertices.
  const float vertices[3 * 8] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1};
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STREAM_DRAW);
  GlRenderer::SetUiVertexLayout();
  glBindVertexArray(0);
  struct Stand {
    int w, h;
    GLint internal;
    GLenum format;
    GLint filter, wrap;
  };
  const Stand stands[] = {
      {3, 3, GL_RGBA8, GL_RGBA, GL_LINEAR, GL_CLAMP_TO_EDGE},  // Npot
      {2, 3, GL_RGBA8, GL_RGBA, GL_LINEAR, GL_CLAMP_TO_EDGE},  // PotWide
      {2, 2, GL_RGBA8, GL_RGBA, GL_LINEAR, GL_CLAMP_TO_EDGE},  // Pot
      {2, 2, GL_R8, GL_RED, GL_LINEAR, GL_CLAMP_TO_EDGE},      // Glyphs
      {1, 1, GL_RGBA8, GL_RGBA, GL_NEAREST, GL_REPEAT},        // White
  };
  const unsigned char px[9 * 4] = {};
  glGenTextures(5, textures);
  for (int i = 0; i < 5; ++i) {
    const Stand& t = stands[i];
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, t.internal, t.w, t.h, 0, t.format, GL_UNSIGNED_BYTE, px);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrap);
  }
}

void UiWarmUpKit::Free() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (textures[0]) glDeleteTextures(5, textures);
  *this = UiWarmUpKit{};
}

void DrawUiWarmState(size_t i, unsigned prog, const UiWarmUpKit& kit) {
  const UiWarm& s = kUiStates[i];
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 1, 1);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (s.opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glUseProgram(prog);
  glUniform2f(glGetUniformLocation(prog, "uScreen"), 1, 1);
  glUniform1i(glGetUniformLocation(prog, "uTex"), 0);
  glUniform1i(glGetUniformLocation(prog, "uMode"), s.texture == UiTex::Glyphs ? 1 : s.texture == UiTex::White ? 2 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, kit.textures[static_cast<int>(s.texture)]);
  glBindVertexArray(kit.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

void WarmPixelBufferRead() {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
  glBufferData(GL_PIXEL_PACK_BUFFER, 4, nullptr, GL_STREAM_READ);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, 4, GL_MAP_READ_BIT)) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
}

double ThreadCpuMs() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now();  // one thread, and no clock of its own
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
}

}  // namespace eng
