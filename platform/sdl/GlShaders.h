// The GLSL sources of the mesh and interface programs (version line added when compiling).
#pragma once

namespace eng::shaders {

extern const char* kMeshVertex;
extern const char* kStandardFragment;   // lit or unlit by uLit
extern const char* kEggFragment;
extern const char* kWaterFragment;
extern const char* kUiVertex;
extern const char* kUiFragment;

}  // namespace eng::shaders
