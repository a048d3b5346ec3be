// Which sources and defines make each mesh program.
#include "platform/sdl/GlMeshPrograms.h"

#include "platform/sdl/GlShader.h"
#include "platform/sdl/GlShaders.h"

namespace eng {

// Picks a fragment shader and a define for the requested kind from a fixed table and builds them
// with the one vertex shader that all mesh programs share.
unsigned CompileMeshProgram(MeshProgram kind, bool gles) {
  struct Source {
    const char* name;
    const char* fragment;
    const char* defines;
  };
  // Rows are indexed by the enum value, so their order must follow MeshProgram: kEggPlain is 3 and
  // takes the fourth row.
  static const Source kSources[kMeshPrograms] = {
      {"standard", shaders::kStandardFragment, ""},
      {"unlit", shaders::kStandardFragment, "#define EGG_UNLIT\n"},
      {"egg", shaders::kEggFragment, ""},
      {"egg without glitter", shaders::kEggFragment, "#define EGG_NO_GLITTER\n"},
      {"water", shaders::kWaterFragment, ""},
  };
  const Source& s = kSources[kind];
  return CompileProgram(s.name, shaders::kMeshVertex, s.fragment, gles, s.defines);
}

}  // namespace eng
