// Shaders. Lighting is soft on purpose: a wrapped key light from the upper left, a warm sky and a
// cool floor as ambient, a broad faint highlight and a touch of rim, so a white egg reads as a
// matte shell rather than plastic. Colours are straight alpha throughout.
#include "platform/sdl/GlShaders.h"

namespace eng::shaders {

// GLSL text for drawing meshes and the interface. The mesh vertex stage passes on world-space
// position and normal for lighting, and the untransformed ones so that the egg's face stays put on
// a turning egg. Three fragment stages take these through EGG_FRAG_IN and are lit by
// EGG_LIGHTING's SoftLight; the interface pair works in pixels instead. The sources carry no
// version line, so they have to go through CompileProgram, whose defines can also cut out lighting
// (EGG_UNLIT) or glitter (EGG_NO_GLITTER).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObjPos;
out vec3 vObjNormal;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorldPos = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv;
  vObjPos = aPos;
  vObjNormal = aNormal;
  gl_Position = uProj * uView * w;
}
)";

// N and V must be unit vectors. The key light wraps past the edge: dot(N, L) of 1 gives 1, 0 gives
// about 0.29, and it reaches 0 only at -0.4, some 114 degrees from the light. Ambient runs from
// ground (N.y = -1) to sky (N.y = 1). Highlight and rim are added without albedo, so they show on
// black paint too, and the sum may pass 1.
#define EGG_LIGHTING                                                                             \
  "uniform vec3 uCamPos;\n"                                                                      \
  "const vec3 kLightDir = vec3(-0.42, 0.62, 0.66);\n"                                            \
  "vec3 SoftLight(vec3 albedo, vec3 N, vec3 V, float gloss, float specular) {\n"                     \
  "  vec3 L = normalize(kLightDir);\n"                                                           \
  "  float wrapped = max(0.0, (dot(N, L) + 0.4) / 1.4);\n"                                       \
  "  vec3 sky = vec3(1.0, 0.98, 0.95);\n"                                                        \
  "  vec3 ground = vec3(0.70, 0.68, 0.72);\n"                                                    \
  "  vec3 ambient = mix(ground, sky, N.y * 0.5 + 0.5) * 0.42;\n"                                 \
  "  vec3 H = normalize(L + V);\n"                                                               \
  "  float s = pow(max(0.0, dot(N, H)), gloss) * specular;\n"                                        \
  "  float rim = pow(1.0 - max(0.0, dot(N, V)), 3.0) * 0.10;\n"                                  \
  "  return albedo * (ambient + wrapped * vec3(1.0, 0.97, 0.93) * 0.72) + vec3(s) + rim * sky;\n" \
  "}\n"

// Names and types must match kMeshVertex's outputs, or the program does not link. A stage may
// leave some of them unread.
#define EGG_FRAG_IN                 \
  "in vec3 vWorldPos;\n"            \
  "in vec3 vNormal;\n"              \
  "in vec2 vUv;\n"                  \
  "in vec3 vObjPos;\n"              \
  "in vec3 vObjNormal;\n"           \
  "out vec4 fragColor;\n"

// Texture and uColor multiply, alpha included; lighting then changes rgb only. The normal is
// flipped on back faces, so a mesh drawn without culling is lit from both sides. With EGG_UNLIT
// the lighting is compiled out and uLit has no effect.
const char* kStandardFragment = EGG_FRAG_IN EGG_LIGHTING R"(
uniform sampler2D uMain;
uniform vec4 uMainST;   // scale xy, offset zw
uniform bool uHasMain;
uniform vec4 uColor;
uniform bool uLit;
void main() {
  vec4 c = uColor;
  if (uHasMain) c *= texture(uMain, vUv * uMainST.xy + uMainST.zw);
#ifndef EGG_UNLIT
  if (uLit) {
    vec3 N = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 V = normalize(uCamPos - vWorldPos);
    c.rgb = SoftLight(c.rgb, N, V, 24.0, 0.08);
  }
#endif
  fragColor = c;
}
)";

// Layers go on in order: shell, paint, face, light, glitter. uColor tints the shell alone, and its
// alpha is unused as the output is opaque. The face square is 0.78 of the egg's width: with x from
// -0.5 to 0.5, object x = 0.39 lands on fuv.x = 1, the picture's edge before uFaceST. It fades out
// as the surface turns sideways. Glitter is weakened by faceA, so an opaque face stays clear of
// it. Each mask cell hashes to its own offset, phase and speed, and those with h3 under 0.35 get
// no fleck.
const char* kEggFragment = EGG_FRAG_IN EGG_LIGHTING R"(
uniform sampler2D uMain;
uniform sampler2D uMask;
uniform sampler2D uFace;
uniform vec4 uMainST;
uniform vec4 uMaskST;
uniform vec4 uFaceST;
uniform bool uHasMain;
uniform bool uHasMask;
uniform bool uHasFace;
uniform vec4 uColor;
uniform float uTime;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  vec3 shell = vec3(0.965, 0.945, 0.905) * uColor.rgb;
  vec3 albedo = shell;
  if (uHasMain) {
    vec4 paint = texture(uMain, vUv * uMainST.xy + uMainST.zw);
    albedo = mix(shell, paint.rgb, paint.a);  // the shell shows through where the paint is thin
  }
  // The face: projected along +z onto the front half, centred on the egg, clamped (no repeats).
  float faceA = 0.0;
  if (uHasFace) {
    vec3 size = uBoundsMax - uBoundsMin;
    float side = max(size.x, 1e-4) * 0.78;
    vec2 centre = vec2((uBoundsMin.x + uBoundsMax.x) * 0.5, uBoundsMin.y + size.y * 0.47);
    vec2 fuv = (vObjPos.xy - centre) / side + 0.5;
    fuv = fuv * uFaceST.xy + uFaceST.zw;
    if (vObjNormal.z > 0.0 && fuv.x >= 0.0 && fuv.x <= 1.0 && fuv.y >= 0.0 && fuv.y <= 1.0) {
      vec4 f = texture(uFace, fuv);
      faceA = f.a * smoothstep(0.0, 0.3, normalize(vObjNormal).z);
      albedo = mix(albedo, f.rgb, faceA);
    }
  }
  vec3 N = normalize(vNormal);
  vec3 V = normalize(uCamPos - vWorldPos);
  vec3 col = SoftLight(albedo, N, V, 22.0, 0.09);
#ifndef EGG_NO_GLITTER
  if (uHasMask) {
    vec2 muv = vUv * uMaskST.xy + uMaskST.zw;
    vec4 mk = texture(uMask, muv);
    float m = mk.r * mk.a * (1.0 - faceA);
    if (m > 0.0) {
      // Glitter: a metallic lift of the paint and, per small cell, a fleck that twinkles in time
      // and glints when its tilted facet mirrors the light.
      vec2 g = muv * vec2(160.0, 110.0);
      vec2 cell = floor(g);
      vec2 f = fract(g) - 0.5;
      float h1 = Hash(cell), h2 = Hash(cell + 17.31), h3 = Hash(cell + 5.17);
      float d = length(f - (vec2(h1, h2) - 0.5) * 0.5);
      float twinkle = pow(0.5 + 0.5 * sin(uTime * (2.5 + h3 * 4.0) + h2 * 6.2831), 5.0);
      float fleck = smoothstep(0.32, 0.0, d) * twinkle * step(0.35, h3);
      vec3 facet = normalize(N + (vec3(h1, h2, h3) - 0.5) * 0.9);
      float glint = pow(max(0.0, dot(reflect(-V, facet), normalize(kLightDir))), 30.0);
      vec3 metal = albedo * 0.75 + vec3(0.22);
      col = mix(col, SoftLight(metal, N, V, 48.0, 0.5), m * 0.6);
      col += m * mix(vec3(1.0), albedo + 0.5, 0.35) * (fleck * 1.3 + glint * smoothstep(0.2, 0.0, d) * 1.5);
    }
  }
#endif
  fragColor = vec4(col, 1.0);
}
)";

// The ripple is taken from world position, so it stays in place when the mesh moves. It tilts the
// normal by at most 0.04 along x and z before renormalizing, which shifts the highlight but moves
// no vertex. Only uColor and the texture set alpha; the Fresnel term adds up to 0.15 to the colour
// at grazing angles.
const char* kWaterFragment = EGG_FRAG_IN EGG_LIGHTING R"(
uniform vec4 uColor;
uniform sampler2D uMain;
uniform vec4 uMainST;
uniform bool uHasMain;
uniform float uTime;
void main() {
  vec3 N = normalize(gl_FrontFacing ? vNormal : -vNormal);
  // A slow ripple in the normal keeps the surface alive.
  N = normalize(N + 0.04 * vec3(sin(vWorldPos.x * 9.0 + uTime * 1.7), 0.0, cos(vWorldPos.z * 8.0 + uTime * 1.3)));
  vec3 V = normalize(uCamPos - vWorldPos);
  vec4 c = uColor;
  if (uHasMain) c *= texture(uMain, vUv * uMainST.xy + uMainST.zw);
  vec3 col = SoftLight(c.rgb, N, V, 80.0, 0.45);
  float fres = pow(1.0 - max(0.0, dot(N, V)), 4.0);
  fragColor = vec4(col + fres * 0.15, c.a);
}
)";

// Positions are pixels from the bottom left, y up. On an 800 x 600 uScreen, (400, 150) becomes (0,
// -0.5) in clip space. uScreen must not hold a zero.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyph mode turns red into alpha over white, so the vertex colour sets the text's colour:
// coverage 0.5 with vColor.a = 0.8 gives alpha 0.4. Modes 0 and 2 compute the same product, so
// plain colour depends on the white texture being bound.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uMode;  // 0 picture, 1 glyph coverage in red, 2 plain colour (the white texture)
void main() {
  // One fetch for every mode: the software renderer builds each texture read into the code it
  // generates for a state, whichever mode the state is drawn in.
  vec4 s = texture(uTex, vUv);
  fragColor = (uMode == 1 ? vec4(1.0, 1.0, 1.0, s.r) : s) * vColor;
}
)";

}  // namespace eng::shaders
