// Saving and opening designs. A save takes a fresh design number, writes the design file and
// the egg's two textures, adds the index entry, then over the next frames captures, shrinks and
// writes the gallery thumbnail. Opening happens when the decorating scene has loaded: the design
// chosen in the gallery becomes the painting engine's start textures and the egg's face.
// Sits on the controller's object; reads and writes the design through the DesignCanvas.
#pragma once
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/SaveItem.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Texture2D.h"
#include "platform/storage/FileWriter.h"

namespace eng {
class Camera;
}

// The screen square a thumbnail is captured from (screen pixels from the bottom left) and the
// side of the thumbnail.
struct ThumbnailCrop {
  int x = 0, y = 0, side = 0;
  int thumbSide = 0;
  bool operator==(const ThumbnailCrop&) const = default;
};

class SaveManager : public eng::ComponentBase<SaveManager> {
 public:
  static constexpr int kTextureSide = 1024;

  // The design to open in the decorating scene (GlobalVariables::currentSaveItem); survives
  // scene changes.
  static inline SaveItemPtr currentSaveItem;

  SaveManager();

  eng::TexturePtr MainTex;          // colour texture loaded last (the engine's start texture)
  eng::TexturePtr Maskazasljokice;  // glitter mask loaded last

  // Portrait screens: the w x w square whose top edge lies k pixels below the screen's top, with
  // k = trunc(t * (h / 10)) and t = clamp((w/h - 3/4) / (9/16 - 3/4), 0, 1) in exact arithmetic.
  // A window wider than tall gives the largest centred square. The thumbnail is side / 4.
  static ThumbnailCrop CropFor(int w, int h);

  void OnLevelWasLoaded(int buildIndex) override;
  void OnDestroy() override;

  // Starts a save; ignored (logged) while one is still running.
  void SaveDesignFunc();
  bool isSaving() const { return saving_; }
  // The gallery's open: remembers the design; the caller then opens the decorating scene.
  static void LoadDesign(const SaveItemPtr& save);
  // Reads the design's face and textures into the egg and the painting engine. False (logged)
  // when the design file or a texture could not be read; what could not be read stays default.
  bool LoadDesignFrom(const SaveItemPtr& save);
  // Loads the open design again; with none open only logs.
  void ReLoadDesign();
  bool LoadTextureFace(int indexSave);
  bool SaveTextureFace();
  // The two textures' PNG encodings, running on helper threads from copies of the pixels taken
  // when they started, so the frames go on meanwhile. Nothing when the egg has no textures.
  struct TextureEncodes {
    std::future<std::vector<uint8_t>> main, mask;
  };
  // Frames a save lets the encodings run before it waits for them.
  static constexpr int kEncodeFrames = 3;
  std::optional<TextureEncodes> StartTextureEncodes();
  // Writes finished encodings as design n's texture files (waiting for them to finish).
  static bool WriteTextureFiles(int n, TextureEncodes& encodes);
  // Hands design n's file and both textures to the file writer: all three are written, or none
  // is left (logged).
  static eng::FileWriter::Ticket WriteDesignFilesLater(int n, std::string designText, TextureEncodes encodes);
  // The picture decoded from the PNG file, or null (logged unless the file is simply absent).
  static eng::TexturePtr GetTextureFormPath(const std::string& filePath);

  eng::Camera* interfaceCamera() const { return interfejsCamera.get(); }

 private:
  class SavingFlag;
  eng::Routine SaveDesign();
  // Takes in a loaded texture of one slot when its size fits the painting engine.
  bool TakeTexture(eng::TexturePtr& held, eng::TexturePtr loaded, eng::TexturePtr& engineStart,
                   const std::string& path);

  eng::Ref<eng::Camera> interfejsCamera;
  bool saving_ = false;
};
