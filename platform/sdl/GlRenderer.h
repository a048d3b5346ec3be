// Draws one frame with OpenGL from render items: cameras with their meshes (opaque first, then
// blended ones back to front), then interface images and texts on top in the order given.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/InterfaceRaster.h"
#include "platform/math/Color.h"
#include "platform/sdl/GlMeshCache.h"
#include "platform/sdl/GlMeshPrograms.h"
#include "platform/sdl/GlTextureCache.h"
#include "platform/sdl/GlWarmUp.h"
#include "platform/sdl/GlitterScan.h"
#include "platform/sdl/RenderItems.h"
#include "platform/text/TextLayout.h"

namespace eng {

class FontLibrary;
class GlPixelRead;
class GlyphAtlas;

class GlRenderer {
 public:
  // laterInterface: the interface program is built by BuildInterfaceProgram (or the first GL
  // frame's interface), not now: a start composing its first frames has no use for it yet.
  explicit GlRenderer(bool gles, bool laterInterface = false);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  bool ok() const { return ok_; }
  // Points the bound vertex array's attributes 0, 1 and 2 at the position, uv and colour of
  // interface vertices in the bound array buffer: the renderer's own and the warm-up's, which
  // must match for the driver to reuse what the warm-up built.
  static void SetUiVertexLayout();

  // Starts a frame of width x height pixels in the default framebuffer, cleared to clear.
  // time drives the animated shading (glitter, water), in seconds.
  // With a clip, every clear and draw of the frame stays inside that box and the framebuffer's
  // pixels outside it keep what they hold.
  void BeginFrame(int width, int height, Color clear, float time, std::optional<PixelBox> clip = {});
  // A frame of the interface alone, composed in memory and copied into the window at its end
  // (or before a read-back): the driver runs none of its shading for it. Cameras only clear; a
  // frame with meshes must not be drawn this way. For the first frames of a start, while a
  // software driver is still building the interface's shading. Not on GL ES, nor into a
  // multisampled window (GL copies no picture into one), nor after a copy in went wrong.
  bool CanCompose() const { return canCompose_; }
  void BeginComposedFrame(int width, int height, Color clear, float time);
  bool composing() const { return composing_; }
  // One camera: sets its viewport, clears as it asks, draws the items.
  void DrawCamera(const CameraView& camera, std::vector<MeshItem>& items);
  // Interface drawing over the whole screen; call EndUi before reading pixels or drawing meshes.
  void DrawImage(const UiImage& image);
  void DrawText(const UiText& text);
  void EndUi();
  void EndFrame();

  // RGBA pixels of the back buffer, rows from the bottom; the block is clipped to the frame
  // (pixels outside read as transparent black).
  std::vector<Color32> ReadPixels(int x, int y, int w, int h);
  // A block that lies inside the frame, straight into rows of dst (row j at dst + j * stride);
  // false (nothing written) when it does not lie inside.
  bool ReadPixelsInto(int x, int y, int w, int h, Color32* dst, int stride);
  // The same block read late (see GlPixelRead); nothing when it does not lie inside the frame.
  std::unique_ptr<GlPixelRead> BeginReadPixels(int x, int y, int w, int h);

  // Draws, once, the next mesh shading state a scene may show (a program with the blending and
  // kinds of texture it is drawn with) where nothing can be seen: a software renderer builds
  // each such state's code at its first draw, tens of milliseconds for a scene's meshes. Called
  // on frames that draw nothing; false once every state has been drawn.
  bool WarmNextMeshState();
  // States drawn so far by WarmNextMeshState.
  size_t meshStatesWarmed() const { return warmed_; }
  // Draw them into a small framebuffer of their own rather than an empty box of the window's
  // (before the first WarmNextMeshState).
  void WarmOffscreen(bool on) { warmKit_.offscreen = on; }
  // Called before the frame first draws interface state i (UiWarmStateFor's list), so the state
  // being built elsewhere can be waited for; true when it was built there (this draw then loads
  // it). Once this context has built an interface state itself it is called no more: the driver
  // then knows the program's later states by other keys than a fresh program's.
  std::function<bool(size_t)> beforeNewInterfaceState;
  // Builds the interface program once (later calls say how that went); false when it does not
  // build, and the renderer is then not ok().
  bool BuildInterfaceProgram();
  bool interfaceBuilt() const { return interfaceTried_; }
  // This thread's CPU ms for building the interface program (a load from the driver's cache
  // takes a fraction of a build).
  double interfaceCompileMs() const { return interfaceCompileMs_; }

  GlTextureCache& textures() { return textures_; }
  GlitterScan& glitterScan() { return glitter_; }
  TextLayout& textLayout() { return *layout_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  using UiVertex = InterfaceVertex;
  struct UiState {
    unsigned texture = 0;
    const Texture2D* picture = nullptr;  // the texture's pixels, for a composed frame
    int mode = 2;
    bool clipped = false;
    Rect clip;
    bool opaque = false;  // drawn without blending
    size_t warm = SIZE_MAX;  // its place on UiWarmStateFor's list (follows from texture and opaque)
    bool operator==(const UiState& o) const {
      return texture == o.texture && picture == o.picture && mode == o.mode && clipped == o.clipped && (!clipped || clip == o.clip) && opaque == o.opaque;
    }
  };
  void StartFrame(int width, int height, float time, bool composing, std::optional<PixelBox> clip);
  void DrawMesh(const MeshItem& item, const CameraView& cam, Vector3 camPos);
  void UiBegin();
  void UiQuad(const UiState& st, const Vector2 p[4], const Vector2 t[4], Color c);
  void UiFlush();
  void NoteInterfaceState(size_t warm);
  void UploadAtlas();
  void ComposeUi();
  // Before a read-back: the interface drawn so far, and in the window.
  void EndForRead();
  // The composed picture into the window's back buffer.
  void ShowComposed();
  // The scissor for a box of the framebuffer (inside the frame's clip), or for the clip alone.
  void Scissor(int x, int y, int w, int h);
  void NoScissor();

  bool gles_;
  bool ok_ = false;
  // The mesh programs, compiled at their first use (a start scene without meshes waits for none).
  unsigned Program(MeshProgram kind);
  unsigned meshPrograms_[kMeshPrograms] = {};
  bool meshProgramTried_[kMeshPrograms] = {};
  unsigned ui_ = 0;
  bool interfaceTried_ = false;
  double interfaceCompileMs_ = 0;
  std::vector<bool> uiStatesSeen_;
  bool uiStateBuiltHere_ = false;
  unsigned uiVao_ = 0, uiVbo_ = 0;
  unsigned atlasTex_ = 0;
  unsigned white_ = 0;
  int width_ = 0, height_ = 0;
  float time_ = 0;
  int frame_ = 0;
  std::optional<PixelBox> clip_;
  bool composing_ = false;
  bool canCompose_ = false;
  InterfaceRaster raster_;
  bool inUi_ = false;
  UiState uiState_;
  std::vector<UiVertex> uiVerts_;
  GlTextureCache textures_;
  GlitterScan glitter_;
  GlMeshCache meshes_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<TextLayout> layout_;
  // Laid-out texts by everything that shapes them; most texts are the same frame after frame.
  std::unordered_map<std::string, std::vector<GlyphQuad>> textCache_;
  int textCacheGeneration_ = -1;
  // The warm-up's triangle and stand-in textures (made at its first call, freed after its last).
  size_t warmed_ = 0;
  WarmUpKit warmKit_;
};

}  // namespace eng
