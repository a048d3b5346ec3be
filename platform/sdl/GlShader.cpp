// GLSL program building with the compiler's log passed on to ours.
#include "platform/sdl/GlShader.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/sdl/GlApi.h"

namespace eng {
namespace {
// Builds GL programs from GLSL text. CompileProgram sends both stages through Compile, which puts
// the version line first, because GLSL accepts no code before it, then the defines, then the
// source. A stage or link that fails is logged under the program's name and gives 0, with the GL
// objects made on the way deleted; on success the caller owns the program.
GLuint Compile(const std::string& name, GLenum kind, const char* src, bool gles, const char* defines) {
  std::string full = gles ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 330 core\n";
  full += defines;
  full += src;
  GLuint s = glCreateShader(kind);
  const char* p = full.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // One zeroed char at the least, so the log reads as an empty string when the driver reports
    // length 0.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

unsigned CompileProgram(const std::string& name, const char* vertex, const char* fragment, bool gles,
                        const char* defines) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, gles, defines);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment, gles, defines);
  // Tested only once both stages have been tried, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // This only marks them: GL keeps an attached shader until its program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(prog, len, nullptr, log.data());
    Log::Error("Shader " + name + " does not link: " + log.data());
    glDeleteProgram(prog);
    return 0;
  }
  return prog;
}

}  // namespace eng
