// The design on screen as the design store sees it: a source a save reads (the egg's face and its
// two textures) and a sink an opened design is written into (the face, and the painting engine's
// start textures). The egg and the painting engine live above the catalogue, so the controller
// installs the canvas when it wakes; with none installed there is no egg, and saves and opens
// fail with their errors logged.
#pragma once
#include "catalogue/Records.h"
#include "platform/graphics/Texture2D.h"

class DesignCanvas {
 public:
  virtual ~DesignCanvas() = default;

  // ---- source ----
  // False with no egg on screen; then nothing below is asked.
  virtual bool HasEgg() = 0;
  virtual EmoticonItem Face() = 0;
  // The egg's live colour texture and glitter mask (either may be null).
  virtual eng::TexturePtr MainTexture() = 0;
  virtual eng::TexturePtr GlitterMask() = 0;

  // ---- sink ----
  virtual void SetFace(const EmoticonItem& face) = 0;
  // The painting engine's start textures, which an opened design replaces; null with no engine.
  // The engine sizes its live textures by them.
  virtual eng::TexturePtr* StartMainTexture() = 0;
  virtual eng::TexturePtr* StartGlitterMask() = 0;

  // Tells the user whether a save reached the gallery.
  virtual void TellSaved(bool saved) = 0;

  static DesignCanvas* Installed() { return installed_; }
  static void Install(DesignCanvas* canvas) { installed_ = canvas; }

 private:
  static inline DesignCanvas* installed_ = nullptr;
};
