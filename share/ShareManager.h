// ShareManager: makes the picture of the finished egg for sharing. Over four frames it hides the
// interface camera, shows the app logo, reads a square of the drawn screen, shows it on the share
// panel, has it written as a PNG into the data folder (by the file writer), and on request hands
// the file, once written, to the native activity's "ShareToAll".
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"
#include "platform/math/Vector.h"
#include "platform/storage/FileWriter.h"

namespace eng {
class Camera;
class Image;
}  // namespace eng

// The screen square a share picture is cut from, in screen pixels with rows from the bottom.
struct ShareSquare {
  int x = 0, y = 0, side = 0;
  bool operator==(const ShareSquare&) const = default;

  // The capture's square for a W x H screen. Portrait: the full width, its top edge off pixels
  // below the top of the screen, where off grows linearly from 0 on a 3:4 screen to H / 10 on a
  // 9:16 or taller one (cut toward zero). Wider than tall: the largest centred square.
  static ShareSquare ForCapture(int width, int height);
  // The plain centred square of the debug grab: full width, centred vertically (the largest
  // centred square when wider than tall).
  static ShareSquare Centred(int width, int height);
  // Pixels the capture's top edge lies below the top of a portrait screen.
  static int TopOffset(int width, int height);
};

class ShareManager : public eng::ComponentBase<ShareManager> {
 public:
  static constexpr const char* kShareFile = "/ShareScreenShoot.png";
  static constexpr const char* kInterfaceCamera = "Camera";

  ShareManager();

  // ---- state; textureShare and sprite are owned, one pair alive at a time ----
  eng::TexturePtr textureShare;      // RGB24, side x side
  eng::Ref<eng::Image> uiImgShare;   // where the picture is shown (set by each SetShareDesign)
  eng::Ref<eng::Camera> interfejsCamera;
  eng::Ref<eng::GameObject> appLogo; // set in the scene; visible only during a capture
  eng::SpritePtr sprite;
  bool grab = false;                 // scene setting: the next after-render step takes a centred grab

  void Awake() override;
  void OnPostRender() override;

  // Starts a capture shown in img. A second call while one runs is ignored (logged).
  void SetShareDesign(eng::Image* img);
  // The same for a button that passes the image's object.
  void SetShareDesignOf(eng::GameObject* imageObject);
  // Hands the shared file and the store link to the native activity.
  void ShareTo();

  // The data folder followed by "/ShareScreenShoot.png".
  static std::string SharedFilePath();
  bool capturing() const { return capturing_; }

 private:
  eng::Routine Capture();
  // A new RGB24 texture holding the square of the frame being drawn.
  static eng::TexturePtr ReadSquare(const ShareSquare& square);
  void ReleasePicture();
  // Hands the picture being encoded, if any, to the file writer as the shared file (its failure
  // logged, and no older file left in its place).
  void WritePendingFile();
  eng::Routine HandOverWhenWritten();
  void HandOver();

  bool capturing_ = false;
  // The PNG of the picture on show, until written (held only between a capture's last two frames).
  std::shared_ptr<std::future<std::vector<uint8_t>>> pendingFile_;
  // The shared file's last write: the picture is handed over once it is done.
  eng::FileWriter::Ticket fileWrite_;
};
