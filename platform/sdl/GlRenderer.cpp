// The GL frame. Uniforms are looked up by name each draw: the programs are few and the draws a
// handful, so a cache would buy nothing measurable.
#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/graphics/Texture2D.h"
#include "platform/log/Log.h"
#include "platform/text/FontLibrary.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlMeshPrograms.h"
#include "platform/sdl/GlPixelRead.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/GlShaders.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace eng {
namespace {
// Draws a frame straight with GL or, when composing, into a raster in memory that is copied to the
// window when the frame ends or is read. BeginFrame or BeginComposedFrame opens the frame, cameras
// and interface items follow in painting order, and EndFrame closes it. Interface quads gather in
// one vertex list while their state stays equal; a change of state, a camera, a read-back or the
// frame's end draws the list. The frame's clip box limits every scissor set on the way, and the
// frame counter dates the cached meshes.
GLint U(GLuint prog, const char* name) { return glGetUniformLocation(prog, name); }

void SetMatrix(GLuint prog, const char* name, const Matrix4x4& m) {
  glUniformMatrix4fv(U(prog, name), 1, GL_FALSE, m.m);
}

// The inverse transpose of the model's upper 3x3, so normals stay perpendicular under scale.
void SetNormalMatrix(GLuint prog, const Matrix4x4& model) {
  Matrix4x4 inv = model.inverse();
  float n[9];
  // Row and column are swapped in this read, which is the transpose, so GL is told not to
  // transpose again. A model scaled by 2 along x yields 0.5 for the normal's x.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);
  glUniformMatrix3fv(U(prog, "uNormalMat"), 1, GL_FALSE, n);
}

// One depth stands for the whole mesh, taken at the centre of its bounds, so large or interlocking
// blended meshes are ordered by their centres only.
float ViewDepth(const MeshItem& it, const Matrix4x4& view) {
  Vector3 c = (it.mesh.boundsMin + it.mesh.boundsMax) * 0.5f;
  return view.MultiplyPoint(it.model.MultiplyPoint(c)).z;  // more negative is farther
}
}  // namespace

// The attributes are recorded in the bound vertex array and refer to the bound array buffer, so
// both must be bound before the call.
void GlRenderer::SetUiVertexLayout() {
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
}

// Needs a current context. With laterInterface the interface program is left to
// BuildInterfaceProgram, which UiBegin calls at the latest when a GL frame first draws interface.
GlRenderer::GlRenderer(bool gles, bool laterInterface) : gles_(gles) {
  NewGlContextSerial();
  if (!laterInterface) BuildInterfaceProgram();
  uiStatesSeen_.assign(UiWarmStateCount(), false);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  SetUiVertexLayout();
  glBindVertexArray(0);

  // One white texel stands in wherever a draw has no texture, so a sampler never keeps what an
  // earlier draw bound.
  const unsigned char whitePx[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePx);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  fonts_ = std::make_unique<FontLibrary>();
  atlas_ = std::make_unique<GlyphAtlas>();
  layout_ = std::make_unique<TextLayout>(*fonts_, *atlas_);
  glGenTextures(1, &atlasTex_);
  glBindTexture(GL_TEXTURE_2D, atlasTex_);
  // Only storage is made here, one byte per texel; UploadAtlas sends the rows once glyphs have
  // been written.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->size(), atlas_->size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLint sampleBuffers = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  // Composing needs desktop GL, whose BGRA upload ShowComposed relies on and core GLES lacks, and
  // a window without multisampling.
  canCompose_ = !gles_ && sampleBuffers == 0;

  // A program put off for later does not count as a failure here; if it fails when it is built,
  // ok_ is cleared then.
  ok_ = (laterInterface || ui_) && uiVao_ && glGetError() == GL_NO_ERROR;
}

// There is one attempt per renderer: the flag is set before compiling, so a failure is not
// compiled again at every UiBegin, and later calls just report the first result.
bool GlRenderer::BuildInterfaceProgram() {
  if (interfaceTried_) return ui_ != 0;
  interfaceTried_ = true;
  const double c0 = ThreadCpuMs();
  ui_ = CompileProgram("interface", shaders::kUiVertex, shaders::kUiFragment, gles_);
  interfaceCompileMs_ = ThreadCpuMs() - c0;
  if (!ui_) ok_ = false;
  return ui_ != 0;
}

// The context must be current until the members are gone too, since the mesh cache frees its
// buffers in its own destructor after this body.
GlRenderer::~GlRenderer() {
  warmKit_.Free();
  for (GLuint p : meshPrograms_)
    if (p) glDeleteProgram(p);
  if (ui_) glDeleteProgram(ui_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (atlasTex_) glDeleteTextures(1, &atlasTex_);
  if (white_) glDeleteTextures(1, &white_);
  // Pending pixel reads compare their serial with this one: after the reset they no longer match,
  // so they give no pixels and delete no GL objects.
  LiveGlContextSerial() = 0;
}

unsigned GlRenderer::Program(MeshProgram kind) {
  // A program that does not compile is logged once; meshes that need it are not drawn.
  if (meshProgramTried_[kind]) return meshPrograms_[kind];
  meshProgramTried_[kind] = true;
  meshPrograms_[kind] = CompileMeshProgram(kind, gles_);
  return meshPrograms_[kind];
}

// The state both kinds of frame share. The clip set here holds until EndFrame, and the counter is
// the age stamp for the mesh cache.
void GlRenderer::StartFrame(int width, int height, float time, bool composing, std::optional<PixelBox> clip) {
  width_ = width;
  height_ = height;
  time_ = time;
  ++frame_;
  inUi_ = false;
  composing_ = composing;
  clip_ = clip;
}

void GlRenderer::BeginFrame(int width, int height, Color clear, float time, std::optional<PixelBox> clip) {
  StartFrame(width, height, time, false, clip);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the write masks. With a clip only that box is cleared and
  // the rest of the buffer is left alone; with a mask still off, old depth or colour would
  // survive.
  NoScissor();
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// No clip is taken: the raster is started afresh with the clear colour at the full size.
void GlRenderer::BeginComposedFrame(int width, int height, Color clear, float time) {
  StartFrame(width, height, time, true, {});
  raster_.Begin(width, height, clear);
}

// May run more than once in a frame, as a read-back shows what is composed so far. GL errors left
// by earlier calls are drained first, because the check at the end would blame them on this copy
// and switch composing off.
void GlRenderer::ShowComposed() {
  // Rows from the top and the window's own byte order: the blit below, turned upside down as
  // GL sees it, is then a plain copy for a driver that keeps the window's rows from the top.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint tex = 0, fbo = 0;
  glGenTextures(1, &tex);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A raster without pixels still gets a 1 by 1 texture with no data, so the texture is complete
  // and the framebuffer can be read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, std::max(1, raster_.width()), std::max(1, raster_.height()), 0, GL_BGRA,
               GL_UNSIGNED_BYTE, raster_.width() > 0 && raster_.height() > 0 ? raster_.pixels() : nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A blit is cut by the scissor box, so a box left on would copy only part of the picture.
  glDisable(GL_SCISSOR_TEST);
  const int w = raster_.width(), h = raster_.height();
  // The target's y runs from h down to 0, which flips the rows: at a height of 600, raster row 0
  // lands in GL row 599, the top of the window.
  glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &tex);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Warning("A composed frame could not be copied into the window (GL error " + std::to_string(error) +
                 "); frames are drawn with GL from now on");
    canCompose_ = false;
  }
}

// The box is cut to the frame's clip. A request for x 10 to 60 under a clip from 40 to 140 leaves
// 40 to 60, a width of 20. Boxes that do not meet get size 0 and draw nothing, since glScissor
// rejects negative sizes.
void GlRenderer::Scissor(int x, int y, int w, int h) {
  int x0 = x, y0 = y, x1 = x + std::max(0, w), y1 = y + std::max(0, h);
  if (clip_) {
    x0 = std::max(x0, clip_->x);
    y0 = std::max(y0, clip_->y);
    x1 = std::min(x1, clip_->x + clip_->w);
    y1 = std::min(y1, clip_->y + clip_->h);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// In a clipped frame this goes back to the clip box instead of turning the test off, so callers
// can use it freely without drawing outside the clip.
void GlRenderer::NoScissor() {
  if (clip_)
    Scissor(clip_->x, clip_->y, clip_->w, clip_->h);
  else
    glDisable(GL_SCISSOR_TEST);
}

// Interface queued so far is drawn first, so it lies under this camera's picture. A composed frame
// draws no meshes: it only fills the camera's box, and only when the camera clears to a colour.
void GlRenderer::DrawCamera(const CameraView& cam, std::vector<MeshItem>& items) {
  EndUi();
  if (composing_) {
    if (cam.clear == ClearKind::Color)
      raster_.Clear({cam.x, cam.y, cam.x + cam.width, cam.y + cam.height}, cam.background);
    return;
  }
  glViewport(cam.x, cam.y, cam.width, cam.height);
  // The viewport does not limit glClear; without the scissor box a camera covering part of the
  // window would clear all of it.
  Scissor(cam.x, cam.y, cam.width, cam.height);
  if (cam.clear == ClearKind::Color) {
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clear == ClearKind::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  NoScissor();
  Matrix4x4 camWorld = cam.view.inverse();
  // The last column of the inverse view matrix is the camera's place in the world.
  Vector3 camPos{camWorld.at(0, 3), camWorld.at(1, 3), camWorld.at(2, 3)};

  // Opaque by queue; blended ones by queue, then farthest first.
  std::vector<std::pair<float, const MeshItem*>> order;
  order.reserve(items.size());
  for (const MeshItem& it : items) order.push_back({ViewDepth(it, cam.view), &it});
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // Queue 2500 is the border between the two groups. Of two meshes in queue 3000 at depths -10
    // and -4, the one at -10 comes first. Below 2500 depth is ignored, and equal queues keep the
    // order they were given in, which is why the sort is stable.
    bool ta = a.second->queue >= 2500, tb = b.second->queue >= 2500;
    if (ta != tb) return !ta;
    if (a.second->queue != b.second->queue) return a.second->queue < b.second->queue;
    return ta && a.first < b.first;
  });
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a mesh drawn later shows over an earlier one on exactly the same
  // surface.
  glDepthFunc(GL_LEQUAL);
  for (auto& [d, it] : order) DrawMesh(*it, cam, camPos);
  // The interface expects no depth test and no culling. Depth writes go back on because a blended
  // mesh leaves them off, and a later depth clear would then do nothing.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, width_, height_);
}

// Draws nothing when the mesh is empty or inconsistent or its program did not build. The lookup
// also stamps the mesh with this frame, which keeps it from being swept.
void GlRenderer::DrawMesh(const MeshItem& it, const CameraView& cam, Vector3 camPos) {
  const GlMesh* gm = meshes_.Get(it.mesh, frame_);
  if (!gm) return;
  bool blended = it.shader == ShaderKind::Transparent || it.shader == ShaderKind::Water || it.queue >= 2500;
  // Shading that would add nothing is left out of the program, not skipped by a branch: a
  // software rasteriser runs both sides of a branch for every pixel.
  MeshProgram kind = kStandard;
  // Glitter needs a mask that has pixels and that CanGlitter accepts; every other egg takes the
  // plain program. Shader kinds not named in this chain end up unlit.
  if (it.shader == ShaderKind::Egg)
    kind = it.mask.texture && it.mask.texture->width() > 0 && glitter_.CanGlitter(*it.mask.texture) ? kEgg : kEggPlain;
  else if (it.shader == ShaderKind::Water)
    kind = kWater;
  else if (it.shader != ShaderKind::Standard)
    kind = kUnlit;
  const GLuint prog = Program(kind);
  if (!prog) return;
  glUseProgram(prog);
  SetMatrix(prog, "uModel", it.model);
  SetMatrix(prog, "uView", cam.view);
  SetMatrix(prog, "uProj", cam.projection);
  SetNormalMatrix(prog, it.model);
  glUniform3f(U(prog, "uCamPos"), camPos.x, camPos.y, camPos.z);
  glUniform4f(U(prog, "uColor"), it.color.r, it.color.g, it.color.b, it.color.a);
  glUniform1f(U(prog, "uTime"), time_);
  glUniform1i(U(prog, "uLit"), it.shader == ShaderKind::Standard ? 1 : 0);
  // A texture of width 0 counts as missing: the shader's flag is 0 and the white texel takes the
  // unit.
  auto bind = [&](const TexBinding& b, int unit, const char* sampler, const char* st, const char* has) {
    glUniform1i(U(prog, sampler), unit);
    glUniform4f(U(prog, st), b.scale.x, b.scale.y, b.offset.x, b.offset.y);
    glUniform1i(U(prog, has), b.texture && b.texture->width() > 0 ? 1 : 0);
    if (b.texture && b.texture->width() > 0) {
      textures_.Bind(*b.texture, unit);
    } else {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, white_);
    }
  };
  bind(it.main, 0, "uMain", "uMainST", "uHasMain");
  if (it.shader == ShaderKind::Egg) {
    bind(it.mask, 1, "uMask", "uMaskST", "uHasMask");
    bind(it.face, 2, "uFace", "uFaceST", "uHasFace");
    glUniform3f(U(prog, "uBoundsMin"), it.mesh.boundsMin.x, it.mesh.boundsMin.y, it.mesh.boundsMin.z);
    glUniform3f(U(prog, "uBoundsMax"), it.mesh.boundsMax.x, it.mesh.boundsMax.y, it.mesh.boundsMax.z);
  }
  if (blended) {
    glEnable(GL_BLEND);
    // Alpha uses a factor of one so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended meshes are still hidden by nearer opaque ones but leave no depth, so they cannot
    // hide each other.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // Meshes are counter-clockwise from the front; flat pictures and blended ones show both sides.
  if (it.twoSided || blended) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirroring transform turns the winding over.
    const Matrix4x4& m = it.model;
    // The determinant of the upper 3x3 is negative when an odd number of axes is mirrored: a scale
    // of (-1, 1, 1) gives -1, and clockwise triangles then count as the front.
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    glFrontFace(det < 0 ? GL_CW : GL_CCW);
  }
  glBindVertexArray(gm->vao);
  glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
}

// DrawImage and DrawText both call this first, and only the first call after EndUi does any work.
// A composed frame returns before the GL calls, as its quads go to the raster.
void GlRenderer::UiBegin() {
  if (inUi_) return;
  inUi_ = true;
  uiVerts_.clear();
  uiState_ = UiState{};
  if (composing_) return;
  BuildInterfaceProgram();
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_);
  // At least 1 each way, so a window of size 0 does not hand the shader a zero size.
  glUniform2f(U(ui_, "uScreen"), static_cast<float>(std::max(1, width_)), static_cast<float>(std::max(1, height_)));
  glUniform1i(U(ui_, "uTex"), 0);
  uiVerts_.clear();
  uiState_ = UiState{};
}

// Draws all queued quads in one call with the state they share, then empties the list; an empty
// list costs nothing.
void GlRenderer::UiFlush() {
  if (uiVerts_.empty()) return;
  if (composing_) {
    ComposeUi();
    return;
  }
  glUseProgram(ui_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, uiState_.texture ? uiState_.texture : white_);
  glUniform1i(U(ui_, "uMode"), uiState_.mode);
  if (uiState_.opaque) glDisable(GL_BLEND);
  else glEnable(GL_BLEND);
  if (uiState_.clipped) {
    // The box is rounded outwards so that partly covered pixels stay: a clip from 10.4 to 20.2
    // becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(uiState_.clip.x)), y0 = static_cast<int>(std::floor(uiState_.clip.y));
    int x1 = static_cast<int>(std::ceil(uiState_.clip.xMax())), y1 = static_cast<int>(std::ceil(uiState_.clip.yMax()));
    Scissor(x0, y0, x1 - x0, y1 - y0);
  } else {
    NoScissor();
  }
  // Must come before the draw, so the hook hears of a new state before GL first uses it.
  NoteInterfaceState(uiState_.warm);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Fresh storage at every flush lets the driver go on without waiting for an earlier draw that
  // still reads the old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)), uiVerts_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
  glBindVertexArray(0);
  NoScissor();
  uiVerts_.clear();
}

// The composed counterpart of the GL flush. Mode 1 reads the atlas's coverage bytes and mode 0 the
// picture's own pixels, both straight from memory; a quad without a picture leaves the texels
// unset.
void GlRenderer::ComposeUi() {
  InterfaceTexels texels;
  if (uiState_.mode == 1) {
    texels.coverage = atlas_->pixels();
    texels.width = texels.height = atlas_->size();
  } else if (uiState_.mode == 0 && uiState_.picture) {
    texels.rgba = uiState_.picture->data();
    texels.width = uiState_.picture->width();
    texels.height = uiState_.picture->height();
  }
  // The box is given by two corners, not by a corner and a size.
  RasterBox box{0, 0, width_, height_};
  if (uiState_.clipped) {
    box = {static_cast<int>(std::floor(uiState_.clip.x)), static_cast<int>(std::floor(uiState_.clip.y)),
           static_cast<int>(std::ceil(uiState_.clip.xMax())), static_cast<int>(std::ceil(uiState_.clip.yMax()))};
  }
  raster_.Triangles(uiVerts_.data(), uiVerts_.size(), texels, uiState_.opaque, box);
  uiVerts_.clear();
}

// Tells the hook about each interface state once, before its first draw. When there is no hook, or
// it answers false, the flag goes up and stays up, and no further states are noted.
void GlRenderer::NoteInterfaceState(size_t warm) {
  if (uiStateBuiltHere_) return;
  if (warm >= uiStatesSeen_.size()) {
    uiStateBuiltHere_ = true;  // a state no one builds ahead
    return;
  }
  if (uiStatesSeen_[warm]) return;
  uiStatesSeen_[warm] = true;
  if (!beforeNewInterfaceState || !beforeNewInterfaceState(warm)) uiStateBuiltHere_ = true;
}

void GlRenderer::UiQuad(const UiState& st, const Vector2 p[4], const Vector2 t[4], Color c) {
  // Quads of the old state are drawn before the new one is taken, which keeps the painting order.
  if (!(st == uiState_)) {
    UiFlush();
    uiState_ = st;
  }
  // corners: bottom-left, top-left, top-right, bottom-right
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  // Both triangles share the diagonal from bottom-left to top-right. There is no index buffer, so
  // a quad costs six vertices.
  for (int k : kOrder) uiVerts_.push_back({p[k].x, p[k].y, t[k].x, t[k].y, c.r, c.g, c.b, c.a});
}

void GlRenderer::DrawImage(const UiImage& img) {
  UiBegin();
  if (img.color.a <= 0) return;
  UiState st;
  st.clipped = img.clipped;
  st.clip = img.clip;
  // Without a usable picture the quad is plain colour over the 1 by 1 white texel; the picture
  // branch below replaces this.
  st.warm = UiWarmStateFor(UiWarmTexture::Plain, 1, 1, false, false);
  if (img.texture && img.texture->width() > 0) {
    UiFlush();  // the upload below must not change a texture an unflushed quad still uses
    // Interface pictures end at their edges: sampled past them they take the edge's colour,
    // never the far side's (and the renderer skips the wrap-around arithmetic).
    // A composed frame reads the picture's own pixels; its upload waits for the first GL frame.
    st.texture = composing_ ? 0 : textures_.Bind(*img.texture, 0, TextureWrapMode::Clamp);
    st.picture = img.texture;
    st.mode = 0;
    // A picture with no alpha, drawn at full strength, replaces what lies under it: blending it
    // gives the same pixels at a higher cost (a full-screen backdrop under a list).
    st.opaque = img.texture->format() == TextureFormat::RGB24 && img.color.a >= 1;
    st.warm = UiWarmStateFor(UiWarmTexture::Picture, img.texture->width(), img.texture->height(),
                             img.texture->mipChain(), st.opaque);
  }
  Rect uv = img.uv;
  if (!img.sliced || !img.texture) {
    Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    UiQuad(st, img.corners.data(), t, img.color);
    return;
  }
  // Nine slices: borders keep their size (scaled by pixelsPerUnit), the middle stretches.
  float tw = static_cast<float>(img.texture->width()), th = static_cast<float>(img.texture->height());
  // Only two opposite corners are used, so a sliced picture is drawn as an upright rectangle.
  Vector2 lo = img.corners[0], hi = img.corners[2];
  float bl = img.border.x * img.pixelsPerUnit, bb = img.border.y * img.pixelsPerUnit;
  float br = img.border.z * img.pixelsPerUnit, bt = img.border.w * img.pixelsPerUnit;
  float w = hi.x - lo.x, h = hi.y - lo.y;
  // Borders wider than the box shrink in proportion: 20 and 40 in a width of 30 are halved to 10
  // and 20, and the middle is left with nothing.
  if (bl + br > w && bl + br > 0) { float s = w / (bl + br); bl *= s; br *= s; }
  if (bb + bt > h && bb + bt > 0) { float s = h / (bb + bt); bb *= s; bt *= s; }
  float xs[4] = {lo.x, lo.x + bl, hi.x - br, hi.x};
  float ys[4] = {lo.y, lo.y + bb, hi.y - bt, hi.y};
  // Texture coordinates use the border in the picture's own pixels, without pixelsPerUnit or the
  // shrinking above: a border of 8 in a picture 64 wide is 0.125.
  float us[4] = {uv.x, uv.x + img.border.x / tw, uv.xMax() - img.border.z / tw, uv.xMax()};
  float vs[4] = {uv.y, uv.y + img.border.y / th, uv.yMax() - img.border.w / th, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells without area are skipped, such as those of a zero border or of a middle squeezed
      // out.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vector2 p[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
      Vector2 t[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
      UiQuad(st, p, t, img.color);
    }
}

// Sends only the changed rows, at full width: dirty rows 10 to 12 are three rows, starting 10
// times the atlas size into the pixels. A first row beyond the last means nothing has changed.
void GlRenderer::UploadAtlas() {
  if (atlas_->dirtyFirst() > atlas_->dirtyLast()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTex_);
  // Rows of single bytes need not be a multiple of four long, which the default alignment would
  // assume; the default is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int first = atlas_->dirtyFirst(), last = atlas_->dirtyLast();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_->size(), last - first + 1, GL_RED, GL_UNSIGNED_BYTE,
                  atlas_->pixels() + static_cast<size_t>(first) * atlas_->size());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas_->ClearDirty();
}

void GlRenderer::DrawText(const UiText& txt) {
  UiBegin();
  if (txt.text.empty() || txt.color.a <= 0) return;
  TextStyle style;
  style.font = txt.font.get();
  style.pixelSize = txt.pixelSize;
  // The anchor is snapped to one of three places: x of 0, 0.5 and 1 gives left, centre and right,
  // and y of 0 is the bottom.
  style.alignH = txt.align.x < 0.25f ? TextAlignH::Left : txt.align.x > 0.75f ? TextAlignH::Right : TextAlignH::Center;
  style.alignV = txt.align.y < 0.25f ? TextAlignV::Bottom : txt.align.y > 0.75f ? TextAlignV::Top : TextAlignV::Middle;
  style.wrap = txt.wrap;
  style.lineSpacing = txt.lineSpacing;
  style.bestFit = txt.bestFit;
  style.minPixelSize = txt.minPixelSize;
  // The layout puts lines and glyphs on whole pixels measured from the box, so a box moved by
  // whole pixels (a caption in a scrolling list) shows the same glyphs moved with it: the cache
  // keeps them relative to the box's whole-pixel corner, keyed by the box's size and the
  // fractions of its place, and scrolling text is not laid out again every frame.
  const float baseX = std::floor(txt.rect.x), baseY = std::floor(txt.rect.y);
  // A box at x 12.25 is laid out at 0.25, and so is one at 15.25. Floor keeps the fraction between
  // 0 and 1 for negative places too: -0.75 becomes base -1 and 0.25.
  const Rect box{txt.rect.x - baseX, txt.rect.y - baseY, txt.rect.width, txt.rect.height};
  std::string key = txt.text;
  key.push_back('\0');
  // Everything that can change the layout belongs in the key. Best fit adds 1 to its smallest size
  // so that a smallest size of 0 still differs from no best fit.
  const float nums[] = {txt.pixelSize, box.x, box.y, box.width, box.height, txt.lineSpacing,
                        static_cast<float>(style.alignH), static_cast<float>(style.alignV), txt.wrap ? 1.0f : 0.0f,
                        txt.bestFit ? 1 + txt.minPixelSize : 0.0f};
  key.append(reinterpret_cast<const char*>(nums), sizeof(nums));
  const void* fontId = style.font;
  key.append(reinterpret_cast<const char*>(&fontId), sizeof(fontId));
  // Cached quads hold places in the atlas, so they are worthless once it starts a new generation.
  // The size limit drops the whole cache at once, not its oldest entries.
  if (textCacheGeneration_ != atlas_->generation() || textCache_.size() > 2048) {
    textCache_.clear();
    textCacheGeneration_ = atlas_->generation();
  }
  auto cached = textCache_.find(key);
  if (cached == textCache_.end()) {
    int gen = atlas_->generation();
    // A composed frame reads the atlas itself, not an uploaded copy: what is queued is drawn
    // before a layout can start the atlas afresh.
    if (composing_) UiFlush();
    TextBlock block = layout_->Layout(txt.text, style, box);
    // Glyphs already queued refer to the old atlas contents: draw them before it changes.
    if (atlas_->generation() != gen || atlas_->dirtyFirst() <= atlas_->dirtyLast()) UiFlush();
    // The layout itself may have started the atlas afresh. The older entries then point at
    // replaced glyphs and must go before the new block is stored under the new generation.
    if (atlas_->generation() != textCacheGeneration_) {
      textCache_.clear();
      textCacheGeneration_ = atlas_->generation();
    }
    cached = textCache_.emplace(std::move(key), std::move(block.quads)).first;
  }
  if (!composing_) UploadAtlas();
  UiState st;
  st.texture = atlasTex_;
  st.mode = 1;
  st.warm = UiWarmStateFor(UiWarmTexture::Glyphs, atlas_->size(), atlas_->size(), false, false);
  st.clipped = txt.clipped;
  st.clip = txt.clip;
  float inv = 1.0f / static_cast<float>(atlas_->size());
  for (const GlyphQuad& q : cached->second) {
    const float x0 = q.x0 + baseX, x1 = q.x1 + baseX, y0 = q.y0 + baseY, y1 = q.y1 + baseY;
    Vector2 p[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    // Atlas rows count from the top of a glyph, so its top edge has the smaller v. In an atlas of
    // 1024, a glyph at column 512 starts at u 0.5.
    float u0 = q.ax * inv, u1 = (q.ax + q.aw) * inv, vTop = q.ay * inv, vBottom = (q.ay + q.ah) * inv;
    Vector2 t[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    UiQuad(st, p, t, txt.color);
  }
}

// Does nothing unless interface drawing is open. The next UiBegin sets the GL state again, so a
// camera may change it in between.
void GlRenderer::EndUi() {
  if (!inUi_) return;
  UiFlush();
  if (!composing_) glDisable(GL_BLEND);
  inUi_ = false;
}

// A composed frame stays open afterwards: more can be drawn into the raster, and EndFrame shows it
// again in full.
void GlRenderer::EndForRead() {
  EndUi();
  // What a composed frame has so far goes into the window first.
  if (composing_) ShowComposed();
}

void GlRenderer::EndFrame() {
  EndUi();
  if (composing_) {
    ShowComposed();
    composing_ = false;
  }
  // The clip is dropped only after EndUi, whose last flush still needs it.
  clip_.reset();
  glDisable(GL_SCISSOR_TEST);
  meshes_.Sweep(frame_);
}

// The block must lie wholly inside the frame, otherwise nothing is read and the result is false;
// ReadPixels cuts the block instead. Interface drawing is closed even when the read is refused.
bool GlRenderer::ReadPixelsInto(int x, int y, int w, int h, Color32* dst, int stride) {
  EndForRead();
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_ || stride < w) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The stride is counted in pixels: a width of 100 with a stride of 128 leaves 28 pixels
  // untouched after each row. It is set back to 0 because other reads expect tightly packed rows.
  glPixelStorei(GL_PACK_ROW_LENGTH, stride);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, dst);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  return true;
}

// Takes the same blocks as ReadPixelsInto and gives null for others. The picture is the one drawn
// up to this call, whenever it is collected.
std::unique_ptr<GlPixelRead> GlRenderer::BeginReadPixels(int x, int y, int w, int h) {
  EndForRead();
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) return nullptr;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return GlPixelRead::Begin(x, y, w, h);
}

// The result has the full size asked for, and pixels outside the frame keep their initial value.
// Negative sizes count as 0 and give an empty result.
std::vector<Color32> GlRenderer::ReadPixels(int x, int y, int w, int h) {
  EndForRead();
  std::vector<Color32> out(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return out;
  std::vector<Color32> block(static_cast<size_t>(x1 - x0) * (y1 - y0));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  // Each row goes to its place in the larger block: for x -5 and width 20, columns 0 to 14 are
  // read and written from offset 5 of the row.
  for (int row = y0; row < y1; ++row)
    std::copy_n(block.begin() + static_cast<long>(row - y0) * (x1 - x0), x1 - x0,
                out.begin() + static_cast<long>(row - y) * w + (x0 - x));
  return out;
}

}  // namespace eng
