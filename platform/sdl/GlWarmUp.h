// The mesh shading states a scene may show, and drawing one of them where nothing can be seen:
// a software renderer builds each state's code at its first draw (tens of milliseconds each),
// so drawing them early keeps that out of the frames that show a scene.
#pragma once
#include <cstddef>

#include "platform/sdl/GlMeshPrograms.h"

namespace eng {

// How many states there are, and the program state i is drawn with.
size_t MeshWarmStateCount();
MeshProgram MeshWarmStateProgram(size_t i);

// A triangle laid out as every mesh is, and small stand-in textures of the kinds meshes are bound
// with (white 1x1 as the renderer's own, a power-of-two and a non-power-of-two side), made in the
// current context. With offscreen set before Make, also a small framebuffer of the window's
// formats (opaque RGB, 24-bit depth with stencil) that the states are drawn into instead of the
// window's: a browser counts any draw into its canvas, even one that reaches no pixel, as a
// change of the canvas, and then waits for the draw before it composites the page.
struct WarmUpKit {
  unsigned vao = 0, vbo = 0, ebo = 0;
  unsigned white = 0, pot = 0, npot = 0;
  bool ownsWhite = false;
  bool offscreen = false;
  unsigned target = 0, targetColor = 0, targetDepth = 0;  // the framebuffer drawn into; 0: the window's
  // white: the context's existing white texture, or 0 to make one.
  void Make(unsigned existingWhite);
  void Free();
  void FreeTarget();
  bool made() const { return vao != 0; }
};

// Draws state i with prog: into the kit's own framebuffer where it has one (the triangle lands
// there), else into the default framebuffer (width x height) with an empty scissor box. Leaves
// the default framebuffer bound, and depth test, culling, scissor and depth writes as a frame
// starts them.
void DrawMeshWarmState(size_t i, unsigned prog, const WarmUpKit& kit, int width, int height);

// The interface's states: its one program with each kind of texture it binds, blended or not.
// The driver's code for a state depends on the texture's format, sampling and which of its sides
// are powers of two, so a picture's size decides its state, not the picture.
enum class UiWarmTexture { Picture, Glyphs, Plain };
size_t UiWarmStateCount();
// The state an interface draw is in; UiWarmStateCount() when none on the list is (a picture with
// mipmaps).
size_t UiWarmStateFor(UiWarmTexture texture, int width, int height, bool mips, bool opaque);

// A triangle laid out as interface quads are, and a stand-in for each texture kind.
struct UiWarmUpKit {
  unsigned vao = 0, vbo = 0;
  unsigned textures[5] = {};
  void Make();
  void Free();
};

// Draws interface state i with prog (the interface program) where nothing can be seen.
void DrawUiWarmState(size_t i, unsigned prog, const UiWarmUpKit& kit);

// Reads one pixel of the default framebuffer back through a pixel buffer, as captures read the
// frame: the driver builds the code for that copy at its first use.
void WarmPixelBufferRead();

// CPU ms this thread has used (for telling code loaded from a cache from code built); in the
// page, which has one thread and no such clock, the elapsed ms.
double ThreadCpuMs();

}  // namespace eng
