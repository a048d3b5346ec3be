// Painting by touch: every frame the pointer is read through the app's input facade, cast onto
// the egg (layer 8) and turned into texture pixels; a press stamps once, a drag stamps along its
// path, and in sticker mode a press lays the sticker. A stroke's first stamp takes its undo snapshot.
#include <cmath>

#include "input/Input.h"
#include "paint/Farbanje.h"
#include "paint/PaintHost.h"
#include "paint/StrokePoints.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/Physics.h"

namespace {
constexpr float kRayRange = 5000.0f;
constexpr int kEggLayerMask = 1 << 8;
constexpr int kCopiesAroundEgg = 8;
// A texture brush stamps again only once the hit is this many half-sizes from its last stamp.
constexpr float kTextureBrushSpacing = 1.15f;
}  // namespace

void Farbanje::EnablePaint(bool flag) { isPaintEnabled = flag; }

void Farbanje::EnableSticker(bool flag) { isStickerEnabled = flag; }

std::vector<MyPoint> Farbanje::NamestiListuTacakaZaFarbanje() {
  return StrokePoints(texPozicijaOld, texPozicija, poludimenzija);
}

bool Farbanje::PronadjiTackuSudara(eng::Vector3 rayVector) {
  if (!isPaintEnabled && !isStickerEnabled) return false;
  if (!kamera) return false;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(kamera->ScreenPointToRay(rayVector), hit, kRayRange, kEggLayerMask)) return false;
  eng::MeshRenderer* renderer = hit.collider ? hit.collider->renderer() : nullptr;
  if (!renderer || !renderer->sharedMaterial || !hit.collider->GetComponent<eng::MeshCollider>()) return false;
  texPozicija = MyPoint(static_cast<int>(std::floor(hit.textureCoord.x * static_cast<float>(dimenzijeFarbe.x))),
                        static_cast<int>(std::floor(hit.textureCoord.y * static_cast<float>(dimenzijeFarbe.y))));
  return true;
}

void Farbanje::LateUpdate() {
  // A press held on a slider, a list or a button is not a stroke on the egg.
  if (PaintHost::clickedOnGUI) return;
  const eng::Vector3 pointer = ::Input::mousePosition;
  const int threshold = eng::Screen::width() / 200;

  if (::Input::GetMouseButtonDown(0)) {
    prethodnaPozicija = pointer;
    // Every press begins a stroke of its own, wherever it lands: its first stamp, on the press
    // or later in the drag, begins the undo step the rest of the stroke adds to.
    strokeNeedsSnapshot = true;
    history_.Cut();
    // One hit test serves the press: both uses ask about the same point in the same frame.
    const bool onEgg = PronadjiTackuSudara(pointer);
    if (!onEgg) {
      // A press beside the egg ends the stroke before it: a drag that slides onto the egg
      // starts afresh at its first hit instead of drawing a line from the old stroke's end.
      texPozicijaOld = MyPoint(0, 0);
      return;
    }
    texPozicijaOld = texPozicija;
    if (isStickerEnabled) {
      FarbamoCeoStencilSticker();
      return;
    }
    if (threshold == 0) return;
    const MyPoint at[1] = {texPozicija};
    NamestiListuBojaZaTexturu(at, 1, FarbanjeMode::BrushColor, arrayFarbe, poludimenzija, bojaCetkice, arrayCetkice,
                              parametarskaCetkica, &arrayFarbeMaskaSljokice, kCopiesAroundEgg);
    UpdateSljokiceTexture(true);
    UpdateBaseTexture(true);
    history_.Seal();
    strokeNeedsSnapshot = false;
    return;
  }
  if (::Input::GetMouseButtonUp(0) || !::Input::GetMouseButton(0)) return;

  // A drag sample is handled once the pointer has moved more than the threshold since the last
  // handled one; smaller movements add up over the frames.
  const float dx = pointer.x - prethodnaPozicija.x, dy = pointer.y - prethodnaPozicija.y;
  if (std::sqrt(dx * dx + dy * dy) <= static_cast<float>(threshold)) return;
  prethodnaPozicija = pointer;
  if (!PronadjiTackuSudara(pointer) || isStickerEnabled) {
    texPozicijaOld = MyPoint(0, 0);  // the stroke ends; coming back starts a fresh one
    return;
  }
  if (texPozicijaOld == texPozicija) return;

  if (parametarskaCetkica) {
    const std::vector<MyPoint> points = NamestiListuTacakaZaFarbanje();
    if (NamestiListuBojaZaTexturu(points, static_cast<int>(points.size()), FarbanjeMode::BrushColor, arrayFarbe,
                                  poludimenzija, bojaCetkice, arrayCetkice, true, &arrayFarbeMaskaSljokice,
                                  kCopiesAroundEgg)) {
      UploadStrokeSample();
    }
    texPozicijaOld = texPozicija;
    return;
  }
  const float tx = static_cast<float>(texPozicija.x - texPozicijaOld.x);
  const float ty = static_cast<float>(texPozicija.y - texPozicijaOld.y);
  if (std::sqrt(tx * tx + ty * ty) <= static_cast<float>(poludimenzija) * kTextureBrushSpacing) return;
  const MyPoint at[1] = {texPozicija};
  NamestiListuBojaZaTexturu(at, 1, FarbanjeMode::BrushColor, arrayFarbe, poludimenzija, bojaCetkice, arrayCetkice,
                            false, &arrayFarbeMaskaSljokice, kCopiesAroundEgg);
  UploadStrokeSample();
  texPozicijaOld = texPozicija;
}

// A drag that started beside the egg (or whose press stamped nothing) has no snapshot yet; its
// first painted sample takes it, so undo never removes the stroke before along with this one.
void Farbanje::UploadStrokeSample() {
  const bool first = strokeNeedsSnapshot;
  strokeNeedsSnapshot = false;
  UpdateBaseTexture(first);
  UpdateSljokiceTexture(first);
  if (first) history_.Seal();
}
