// The OpenGL entry points the window backend uses (core 3.3, or GLES 3 through the same names).
// Functions are taken straight from the system's GL library, which dispatches to the current context.
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace eng {
// Which GL context GPU objects belong to. The renderer starts a new serial for each context and
// clears it when the context goes, so handles that outlive their context are neither used nor
// deleted in another one.
int& LiveGlContextSerial();
int NewGlContextSerial();
}  // namespace eng
