// The frame record and the comparison with the last frame drawn.
#include "platform/sdl/RedrawGate.h"

#include <cstring>

#include "platform/graphics/Texture2D.h"
#include "platform/scene3d/Camera.h"
#include "platform/sdl/DamageBox.h"
#include "platform/sdl/SceneDraw.h"

namespace eng {
namespace {

// Appends values to the record, as 64-bit words.
struct Writer {
  std::vector<uint64_t>& out;
  void U(uint64_t v) { out.push_back(v); }
  // The float's bits are stored, not its value, so a NaN equals itself and does not force a redraw
  // every frame, while 0.0 and -0.0 count as different.
  void F(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    out.push_back(b);
  }
  void P(const void* p) { out.push_back(reinterpret_cast<uintptr_t>(p)); }
  void V2(Vector2 v) { F(v.x); F(v.y); }
  void V3(Vector3 v) { F(v.x); F(v.y); F(v.z); }
  void C(Color c) { F(c.r); F(c.g); F(c.b); F(c.a); }
  void R(const Rect& r) { F(r.x); F(r.y); F(r.width); F(r.height); }
  void M(const Matrix4x4& m) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) F(m.at(r, c));
  }
  // The length goes first, then the bytes eight at a time with the last word padded by zeros: 10
  // characters give the words 10, bytes 0-7 and bytes 8-9. The length keeps padding from passing
  // for text.
  void S(const std::string& s) {
    U(s.size());
    for (size_t i = 0; i < s.size(); i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
      U(w);
    }
  }
  // A texture by its never-reused id, its version (grows with every Apply) and size.
  void T(const Texture2D* t) {
    // No texture takes one word, a texture three, so a binding that gains or loses its texture
    // shifts all that follows. Damage notices this by the record's size and the slot positions.
    if (!t) return U(0);
    // Id in the high half, version in the low half: Damage depends on this split to tell new
    // pixels in the same texture from another texture.
    U(static_cast<uint64_t>(t->GetInstanceID()) << 32 | static_cast<uint32_t>(t->version()));
    U(static_cast<uint64_t>(t->width()) << 32 | static_cast<uint32_t>(t->height()));
    U(static_cast<uint64_t>(t->wrapMode));
  }
  void B(const TexBinding& b) {
    T(b.texture);
    V2(b.offset);
    V2(b.scale);
  }
};

}  // namespace

// Errs towards true: a box outside the view near one of its corners may lie beyond no single plane
// and still pass. That costs at most a needless redraw, whereas a wrong false would freeze a
// visible shimmer.
bool MaybeInView(const MeshItem& it, const CameraView& view) {
  Matrix4x4 m = view.projection * view.view * it.model;
  const Vector3 lo = it.mesh.boundsMin, hi = it.mesh.boundsMax;
  // Outside when every corner lies beyond the same clip plane.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    // The three bits of k choose low or high per axis: k = 5 (binary 101) is hi.x, lo.y, hi.z.
    Vector3 p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
    float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    // Compared with w before any division, so corners behind the camera, where w is negative or
    // zero, need no special case. With w = 2, x = 3 counts only beyond the right plane.
    outside[0] += x < -w;
    outside[1] += x > w;
    outside[2] += y < -w;
    outside[3] += y > w;
    outside[4] += z < -w;
    outside[5] += z > w;
  }
  // Corners beyond different planes do not add up: a box that surrounds the whole view has all its
  // corners outside, yet no plane counts all eight.
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

// Writes the frame into now_ in a fixed order, since records are compared word by word. Anything
// the renderer comes to read must be added here, or a change in it leaves the old picture on
// screen.
void RedrawGate::Record(const SceneFrame& scene, const DrawList& ui, int width, int height, Color clear) {
  now_.clear();
  slots_.clear();
  Writer w{now_};
  w.U(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
  w.C(clear);
  for (size_t p = 0; p < scene.passes.size(); ++p) {
    const CameraPass& pass = scene.passes[p];
    const CameraView& v = pass.view;
    w.P(pass.camera.get());
    w.M(v.view);
    w.M(v.projection);
    w.U(static_cast<uint64_t>(v.x) << 32 | static_cast<uint32_t>(v.y));
    w.U(static_cast<uint64_t>(v.width) << 32 | static_cast<uint32_t>(v.height));
    w.U(static_cast<uint64_t>(v.clear));
    w.C(v.background);
    w.U(pass.items.size());
    for (size_t i = 0; i < pass.items.size(); ++i) {
      const MeshItem& it = pass.items[i];
      w.U(static_cast<uint64_t>(it.mesh.key) << 32 | static_cast<uint32_t>(it.mesh.version));
      w.M(it.model);
      w.U(static_cast<uint64_t>(it.shader) << 40 | static_cast<uint64_t>(it.twoSided) << 32 |
          static_cast<uint32_t>(it.queue));
      const TexBinding* bindings[3] = {&it.main, &it.mask, &it.face};
      for (int k = 0; k < 3; ++k) {
        // Noted before the binding is written, so the position is that of its id and version word
        // (or of the single zero for no texture).
        slots_.push_back({now_.size(), static_cast<int>(p), static_cast<int>(i), k});
        w.B(*bindings[k]);
      }
      w.C(it.color);
    }
  }
  w.U(ui.commands.size());
  for (const DrawCommand& c : ui.commands) {
    w.U(static_cast<uint64_t>(c.kind) << 8 | static_cast<uint64_t>(c.cameraCanvas) << 1 | (c.clipped ? 1 : 0));
    // The canvas's camera decides whether the command is drawn at all.
    w.P(c.canvas);
    for (const Vector2& p : c.corners) w.V2(p);
    w.R(c.rect);
    w.C(c.color);
    // An unclipped command's leftover clip box stays out of the record, so a change in it draws
    // nothing.
    if (c.clipped) w.R(c.clip);
    if (c.kind == DrawCommand::Kind::Image) {
      w.U(c.sliced);
      w.P(c.sprite.get());
      if (c.sprite) {
        // Interface textures get no entry in slots_, so new pixels in one make Damage give up and
        // the whole frame is drawn.
        w.T(c.sprite->texture.get());
        w.R(c.sprite->rect);
      }
    } else {
      w.S(c.text);
      w.P(c.font.get());
      w.S(c.fontName);
      w.F(c.fontSize);
      w.U(static_cast<uint64_t>(c.alignment) << 8 | (c.richText ? 1 : 0));
      w.F(c.lineSpacing);
    }
  }
}

// The cheap tests come first: the mask is scanned only for egg shading with a mask that has a
// width, and the bounds are projected only for a mesh that shimmers.
bool RedrawGate::ItemMovesWithTime(const MeshItem& it, const CameraView& view) {
  bool shimmer = it.shader == ShaderKind::Water ||
                 (it.shader == ShaderKind::Egg && it.mask.texture && it.mask.texture->width() > 0 &&
                  glitter_->CanGlitter(*it.mask.texture));
  return shimmer && MaybeInView(it, view);
}

bool RedrawGate::MovesWithTime(const SceneFrame& scene) {
  for (const CameraPass& pass : scene.passes)
    for (const MeshItem& it : pass.items)
      if (ItemMovesWithTime(it, pass.view)) return true;
  return false;
}

// Walks both records together and collects the mesh textures whose version alone differs, then the
// shading that moves. Any other difference returns nothing, which means the whole frame.
std::optional<PixelBox> RedrawGate::Damage(const SceneFrame& scene, int width, int height, bool recordChanged) {
  // Positions can be compared only between records of the same shape, so sizes and slot positions
  // must match before the walk below.
  if (!uploadedVersion || invalid_ || now_.size() != last_.size() || slots_.size() != lastSlots_.size()) return std::nullopt;
  for (size_t k = 0; k < slots_.size(); ++k)
    if (slots_[k].at != lastSlots_[k].at) return std::nullopt;
  std::vector<ChangedSlot> changed;
  size_t next = 0;  // the first slot word at or after the word compared
  for (size_t i = 0; recordChanged && i < now_.size(); ++i) {
    while (next < slots_.size() && slots_[next].at < i) ++next;
    if (now_[i] == last_[i]) continue;
    // Only a texture's version may differ: the same texture, its pixels changed.
    if (next >= slots_.size() || slots_[next].at != i || now_[i] >> 32 != last_[i] >> 32) return std::nullopt;
    const SlotWord& sw = slots_[next];
    const CameraPass& pass = scene.passes[static_cast<size_t>(sw.pass)];
    const MeshItem& it = pass.items[static_cast<size_t>(sw.item)];
    const TexBinding& b = sw.slot == 0 ? it.main : sw.slot == 1 ? it.mask : it.face;
    const Texture2D* t = b.texture;
    // The rows changed since the GPU copy was made are the rows changed since the frame drawn
    // last only when that copy is the one the last frame drew.
    if (!t || uploadedVersion(*t) != static_cast<int>(last_[i] & 0xffffffffu)) return std::nullopt;
    ChangedSlot c{&it, &pass.view, &b, t->dirtyFirstRow(), t->dirtyLastRow(), sw.slot == 2};
    // An empty row range, such as 0 to -1, gives nothing to bound the change by, so the mesh
    // counts whole.
    if (c.firstRow > c.lastRow) c.wholeMesh = true;
    changed.push_back(c);
  }
  // Shading that moves with the clock changes all of its mesh.
  for (const CameraPass& pass : scene.passes)
    for (const MeshItem& it : pass.items)
      if (ItemMovesWithTime(it, pass.view)) changed.push_back({&it, &pass.view, &it.main, 0, -1, true});
  return DamageOf(changed, width, height);
}

// When this returns false, last_ and lastDrawn_ stay as they were, so the next frame is still
// compared with the picture really on screen.
bool RedrawGate::NeedsDrawing(const SceneFrame& scene, const DrawList& ui, int width, int height, Color clear,
                              double time) {
  Record(scene, ui, width, height, clear);
  const bool changed = invalid_ || now_ != last_;
  bool draw = changed;
  // The small tolerance lets a frame through when rounding puts the gap just under 0.05 s. Any
  // draw restarts the interval, since lastDrawn_ moves with it.
  if (!draw && time - lastDrawn_ >= kShimmerInterval - 1e-6) draw = MovesWithTime(scene);
  if (!draw) return false;
  // Must run before the swaps and before invalid_ is cleared: it compares now_ with last_ and
  // reads that flag.
  damage_ = Damage(scene, width, height, changed);
  // Swapping keeps both buffers' memory in use; the old record left in now_ is cleared by the next
  // Record.
  last_.swap(now_);
  lastSlots_.swap(slots_);
  lastList_ = ui;
  lastDrawn_ = time;
  invalid_ = false;
  return true;
}

}  // namespace eng
