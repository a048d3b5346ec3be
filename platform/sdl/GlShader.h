// Compiling and linking GLSL programs written once for both GL 3.3 core and GLES 3.
#pragma once
#include <string>

namespace eng {

// Prepends the version line (and default precision on GLES), then the defines ("#define X\n"
// lines) that choose a variant of the sources. Returns 0 and logs on failure.
unsigned CompileProgram(const std::string& name, const char* vertex, const char* fragment, bool gles,
                        const char* defines = "");

}  // namespace eng
