// What the GL renderer draws, in its own terms: meshes with a shading kind and texture bindings,
// camera views, interface images and texts. The scene and interface adapters fill these from the
// engine's objects, so the renderer itself knows nothing of components.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class Font;
class Texture2D;

// How a material is shaded.
//   Standard    _MainTex x _Color, soft lighting, opaque
//   Unlit       _MainTex x _Color, no lighting (backgrounds, pictures in the scene)
//   Transparent _MainTex x _Color, alpha-blended, no depth writes (the stencil surface)
//   Water       _Color with a soft sheen, alpha-blended
//   Egg         shell + _MainTex (shell shows where its alpha is low) + glitter where
//               _Maskazasljokice is white + the face _EmoTex on the front (+z) side
enum class ShaderKind { Standard, Unlit, Transparent, Water, Egg };

struct TexBinding {
  Texture2D* texture = nullptr;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

struct MeshView {
  int key = 0;       // a never-reused id of the mesh (its instance id)
  int version = 0;   // a change re-uploads the arrays
  const std::vector<Vector3>* vertices = nullptr;
  const std::vector<Vector3>* normals = nullptr;  // may be empty
  const std::vector<Vector2>* uv = nullptr;       // may be empty
  const std::vector<int>* triangles = nullptr;
  Vector3 boundsMin{}, boundsMax{};
};

struct MeshItem {
  MeshView mesh;
  Matrix4x4 model;
  ShaderKind shader = ShaderKind::Standard;
  TexBinding main, mask, face;
  Color color = Color::white();
  int queue = 2000;      // 2500 and above draw after the opaque ones, back to front
  bool twoSided = false;
};

enum class ClearKind { Color, Depth, None };

// A box of the framebuffer in whole pixels from the bottom left.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelBox&) const = default;
};

struct CameraView {
  Matrix4x4 view, projection;
  int x = 0, y = 0, width = 0, height = 0;  // viewport, pixels from the bottom left
  ClearKind clear = ClearKind::Color;
  Color background{0, 0, 0, 1};
};

// An interface picture: the texture's uv rectangle (0..1, v up) drawn on the four corners
// (bottom-left, top-left, top-right, bottom-right, screen pixels). No texture: plain colour.
// With nine-slice borders (pixels of the texture: left, bottom, right, top) the corners must
// form an axis-aligned box.
struct UiImage {
  std::array<Vector2, 4> corners{};
  Texture2D* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  Color color = Color::white();
  bool clipped = false;
  Rect clip;
  bool sliced = false;
  Vector4 border{};      // pixels of the texture
  float pixelsPerUnit = 1;  // screen pixels per texture pixel for the borders
};

struct UiText {
  std::string text;
  std::shared_ptr<Font> font;  // none: the default interface font
  float pixelSize = 32;
  Vector2 align{0.5f, 0.5f};  // 0 left/bottom, 0.5 centre, 1 right/top
  Rect rect;
  Color color = Color::white();
  float lineSpacing = 1;
  bool wrap = true;
  bool bestFit = false;
  float minPixelSize = 1;
  bool clipped = false;
  Rect clip;
};

}  // namespace eng
