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
// current context.
struct WarmUpKit {
  unsigned vao = 0, vbo = 0, ebo = 0;
  unsigned white = 0, pot = 0, npot = 0;
  bool ownsWhite = false;
  // white: the context's existing white texture, or 0 to make one.
  void Make(unsigned existingWhite);
  void Free();
  bool made() const { return vao != 0; }
};

// Draws state i with prog into the bound default framebuffer (width x height) with an empty
// scissor box, then leaves depth test, culling, scissor and depth writes as a frame starts them.
void DrawMeshWarmState(size_t i, unsigned prog, const WarmUpKit& kit, int width, int height);

}  // namespace eng
