// The design store's canvas over the decorating scene: the controller's egg and painting engine
// (or, without a controller or before it found them, the first of each in the scene).
#pragma once
#include "catalogue/DesignCanvas.h"

class EggDesignCanvas : public DesignCanvas {
 public:
  // The one canvas of the process, installed by the controller when it wakes.
  static EggDesignCanvas& Get();

  bool HasEgg() override;
  EmoticonItem Face() override;
  eng::TexturePtr MainTexture() override;
  eng::TexturePtr GlitterMask() override;
  void SetFace(const EmoticonItem& face) override;
  eng::TexturePtr* StartMainTexture() override;
  eng::TexturePtr* StartGlitterMask() override;
  void TellSaved(bool saved) override;
};
