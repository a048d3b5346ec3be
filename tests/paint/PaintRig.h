// A small decorating set-up for painting tests: the painting engine on "Farbanje" with start
// textures of one colour, and a stencil whose picture the test writes directly.
#pragma once
#include <memory>
#include <string>

#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/MeshRenderer.h"

namespace painttest {

using eng::Color32;

inline const Color32 kBase{10, 20, 30, 255};      // the egg before painting
inline const Color32 kRed{200, 0, 0, 255};        // the paint
inline const Color32 kOpen{0, 0, 0, 0};           // stencil pixel: open
inline const Color32 kWhite{255, 255, 255, 255};  // glitter on
inline const Color32 kClear{0, 0, 0, 0};          // glitter off

inline eng::TexturePtr SolidTexture(int size, Color32 c) {
  auto t = std::make_shared<eng::Texture2D>(size, size);
  t->SetPixels32(PixelVector(static_cast<size_t>(size) * size, c));
  return t;
}

struct PaintRig {
  Farbanje* farbanje = nullptr;
  StencilController* stencil = nullptr;
  Egg* egg = nullptr;
  Aplikacija* app = nullptr;
  eng::GameObject* undoPattern = nullptr;
  eng::GameObject* undoSticker = nullptr;
  int size = 0;
  // Start pictures in place of the solid ones, when set before Build.
  eng::TexturePtr colourStart, maskStart;

  // Builds the objects as a scene would and runs the first frame (start-ups).
  void Build(int texSize, Color32 stencilPixel = kOpen) {
    size = texSize;
    Farbanje::scaleTex = 1;
    Farbanje::rotateTexX = Farbanje::rotateTexY = 1;
    Farbanje::isGlitter = Farbanje::lastIsGlitter = false;
    auto& world = eng::World::Get();
    world.BeginBuild();
    farbanje = eng::GameObject::Create("Farbanje")->AddComponent<Farbanje>();
    farbanje->teksturaFarbeStart = colourStart ? colourStart : SolidTexture(texSize, kBase);
    farbanje->teksturaSljokiceStart = maskStart ? maskStart : SolidTexture(texSize, kClear);
    farbanje->bojaCetkice = kRed;
    eng::GameObject* st = eng::GameObject::Create("Stencil");
    eng::GameObject::Create("Egg", st)->AddComponent<eng::MeshRenderer>()->sharedMaterial =
        std::make_shared<eng::Material>();
    stencil = st->AddComponent<StencilController>();
    stencil->emptyTex = SolidTexture(texSize, stencilPixel);
    // the egg: a tilting parent, the egg object, its child "Egg" with the material
    eng::GameObject* tilt = eng::GameObject::Create("EggParent");
    eng::GameObject* eggObj = eng::GameObject::Create("EggObject", tilt);
    eng::GameObject::Create("Egg", eggObj)->AddComponent<eng::MeshRenderer>()->sharedMaterial =
        std::make_shared<eng::Material>();
    egg = eggObj->AddComponent<Egg>();
    GlobalVariables::isFirstSceneLoaded = true;
    app = eng::GameObject::Create("App")->AddComponent<Aplikacija>();
    undoPattern = eng::GameObject::Create("UndoPattern");
    undoSticker = eng::GameObject::Create("UndoSticker");
    undoPattern->SetActive(false);
    undoSticker->SetActive(false);
    app->btnUndoPattern = undoPattern;
    app->btnUndoSticker = undoSticker;
    world.EndBuild();
    world.Frame(1.0f / 60);
    SetStencilPicture(stencilPixel);
  }
  void SetStencilPicture(Color32 c) {
    stencil->arrayFarbe.SetArray(size, std::make_shared<PixelVector>(static_cast<size_t>(size) * size, c));
  }
  bool UndoShown() const { return undoPattern->activeSelf() && undoSticker->activeSelf(); }
  bool UndoHidden() const { return !undoPattern->activeSelf() && !undoSticker->activeSelf(); }
  Color32 Pixel(int x, int y) const { return farbanje->arrayFarbe.GetColor(x, y); }
  Color32 Glitter(int x, int y) const { return farbanje->arrayFarbeMaskaSljokice.GetColor(x, y); }
  Color32 Shown(int x, int y) const { return farbanje->teksturaFarbe->GetPixel32(x, y); }
  bool Stamp(MyPoint p, int copies = 8) {
    const MyPoint pts[1] = {p};
    return farbanje->NamestiListuBojaZaTexturu(pts, 1, FarbanjeMode::BrushColor, farbanje->arrayFarbe,
                                               farbanje->poludimenzija, farbanje->bojaCetkice, farbanje->arrayCetkice,
                                               true, &farbanje->arrayFarbeMaskaSljokice, copies);
  }
};

}  // namespace painttest
