// The mesh programs by kind: the renderer compiles each at its first use, and the background
// warm-up compiles its own copies from the same sources.
#pragma once

namespace eng {

enum MeshProgram { kStandard, kUnlit, kEgg, kEggPlain, kWater, kMeshPrograms };

// The linked program for kind in the current context; 0 (logged) when it does not build.
unsigned CompileMeshProgram(MeshProgram kind, bool gles);

}  // namespace eng
