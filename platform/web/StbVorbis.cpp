// The Ogg Vorbis decoder's code: the desktop links Debian's libstb, the page compiles the
// header's implementation here (decoding from memory only).
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wshadow"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#pragma clang diagnostic pop
