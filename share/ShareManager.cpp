// The share capture: three frames from hiding the interface to the written picture. Whatever
// ends the capture (its end, a failed write, the component going away), the interface camera is
// switched back on and the logo hidden.
#include "share/ShareManager.h"

#include <algorithm>
#include <future>

#include "ads/AndroidExtension.h"
#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/graphics/Png.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScreenShape.h"

int ShareSquare::TopOffset(int width, int height) {
  // t = (W/H - 3/4) / (9/16 - 3/4) clamped to 0..1 and off = t * H / 10 reduce to
  // off = 2 (3H - 4W) / 15; kept in integers so that exact results are not cut one short.
  long long w = width, h = height;
  long long d = 3 * h - 4 * w;
  if (h <= 0 || d <= 0) return 0;
  if (4 * d >= 3 * h) return static_cast<int>(h / 10);
  return static_cast<int>(2 * d / 15);
}

ShareSquare ShareSquare::ForCapture(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (width > height) return Centred(width, height);
  return {0, height - TopOffset(width, height) - width, width};
}

ShareSquare ShareSquare::Centred(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  int side = std::min(width, height);
  return {(width - side) / 2, (height - side) / 2, side};
}

namespace {
// A square of the part of the screen the app draws in (a letterboxed screen's bars left out).
ShareSquare InView(ShareSquare (*cut)(int, int)) {
  const eng::Rect view = eng::ScreenView();
  ShareSquare square = cut(static_cast<int>(view.width), static_cast<int>(view.height));
  square.x += static_cast<int>(view.x);
  square.y += static_cast<int>(view.y);
  return square;
}

// The page has no threads: there the encoding runs on this thread when it is collected.
#ifdef __EMSCRIPTEN__
constexpr auto kHelperPolicy = std::launch::deferred;
#else
constexpr auto kHelperPolicy = std::launch::async;
#endif

// Puts the screen back as it was before the capture, once, however the capture ends.
class CaptureScope {
 public:
  CaptureScope(eng::Ref<eng::Camera> camera, eng::Ref<eng::GameObject> logo)
      : camera_(std::move(camera)), logo_(std::move(logo)) {
    if (camera_) camera_->SetEnabled(false);
    if (logo_) logo_->SetActive(true);
  }
  CaptureScope(const CaptureScope&) = delete;
  CaptureScope& operator=(const CaptureScope&) = delete;
  ~CaptureScope() { Restore(); }

  void Restore() {
    if (done_) return;
    done_ = true;
    if (camera_) camera_->SetEnabled(true);
    if (logo_) logo_->SetActive(false);
  }

 private:
  eng::Ref<eng::Camera> camera_;
  eng::Ref<eng::GameObject> logo_;
  bool done_ = false;
};

}  // namespace

ShareManager::ShareManager() {
  RegisterReferences(&ShareManager::uiImgShare, &ShareManager::interfejsCamera, &ShareManager::appLogo);
  Expose("SetShareDesign", &ShareManager::SetShareDesignOf);
  Expose("ShareTo", &ShareManager::ShareTo);
}

void ShareManager::Awake() {
  if (eng::GameObject* cam = eng::GameObject::Find(kInterfaceCamera)) interfejsCamera = cam->GetComponent<eng::Camera>();
  if (!interfejsCamera) eng::Log::Error("ShareManager: nema kamere interfejsa \"Camera\"");
  if (appLogo) appLogo->SetActive(false);
}

std::string ShareManager::SharedFilePath() { return GlobalVariables::GetDataPath() + kShareFile; }

void ShareManager::SetShareDesignOf(eng::GameObject* imageObject) {
  SetShareDesign(imageObject ? imageObject->GetComponent<eng::Image>() : nullptr);
}

void ShareManager::SetShareDesign(eng::Image* img) {
  if (!img) {
    eng::Log::Error("SetShareDesign get null for Image UI");
    return;
  }
  if (capturing_) {
    eng::Log::Warning("SetShareDesign: slika se vec pravi");
    return;
  }
  uiImgShare = img;
  StartCoroutine(Capture());
}

void ShareManager::ReleasePicture() {
  if (uiImgShare) uiImgShare->sprite = nullptr;
  sprite.reset();
  if (textureShare) textureShare->Destroy();
  textureShare.reset();
}

namespace {
eng::TexturePtr SquareTexture(const ShareSquare& square) {
  auto texture = std::make_shared<eng::Texture2D>(square.side, square.side, eng::TextureFormat::RGB24, false);
  texture->name = "ShareScreenShoot";
  return texture;
}

eng::Rect ScreenRect(const ShareSquare& square) {
  return {static_cast<float>(square.x), static_cast<float>(square.y), static_cast<float>(square.side),
          static_cast<float>(square.side)};
}
}  // namespace

eng::TexturePtr ShareManager::ReadSquare(const ShareSquare& square) {
  eng::TexturePtr texture = SquareTexture(square);
  texture->ReadPixels(ScreenRect(square), 0, 0);
  texture->Apply();
  return texture;
}

eng::Routine ShareManager::Capture() {
  capturing_ = true;
  struct Flag {
    eng::Ref<ShareManager> self;
    ~Flag() {
      if (self) self->capturing_ = false;
    }
  } flag{this};
  CaptureScope scope(interfejsCamera, appLogo);
  if (uiImgShare) uiImgShare->sprite = nullptr;
  sprite.reset();
  co_await eng::NextFrame{};

  if (textureShare) textureShare->Destroy();
  textureShare.reset();
  co_await eng::WaitForEndOfFrame{};

  // The frame just drawn shows the egg and the logo without the interface.
  ShareSquare square = InView(ShareSquare::ForCapture);
  if (square.side <= 0) {
    eng::Log::Error("ShareManager: ekran nema velicinu");
    co_return;
  }
  // Read late: the renderer copies the square aside now, and it is taken at the end of the next
  // frame, when neither frame waits for the renderer.
  eng::TexturePtr texture = SquareTexture(square);
  eng::Texture2D::ScreenRead read = texture->BeginReadPixels(ScreenRect(square), 0, 0);
  co_await eng::WaitForEndOfFrame{};

  texture->EndReadPixels(read);
  texture->Apply();
  textureShare = texture;
  // Encoded by a helper from its own copy while the next frame is drawn; the panel shows the
  // picture now.
  pendingFile_ = std::make_shared<std::future<std::vector<uint8_t>>>(
      std::async(kHelperPolicy, [w = square.side, pixels = textureShare->GetPixels32()] {
        return eng::Png::Encode(pixels.data(), w, w, false);
      }));
  int w = textureShare->width(), h = textureShare->height();
  sprite = eng::Sprite::Create(textureShare, {0, static_cast<float>((h - w) / 2), static_cast<float>(w), static_cast<float>(w)},
                               {0, 0}, "ShareScreenShoot");
  if (uiImgShare) uiImgShare->sprite = sprite;
  scope.Restore();
  if (Aplikacija* app = Aplikacija::Instance()) app->ShowSharePicture();
  else eng::Log::Error("ShareManager: nema Aplikacija za panel slike");
  co_await eng::WaitForEndOfFrame{};

  WritePendingFile();
}

void ShareManager::WritePendingFile() {
  if (!pendingFile_) return;
  // The file writer waits for the encoding and writes it, after every file handed over before.
  fileWrite_ = eng::FileWriter::Submit([png = std::move(pendingFile_), path = SharedFilePath()] {
    const std::vector<uint8_t> bytes = png->get();
    if (eng::Files::WriteBytes(path, bytes.data(), bytes.size())) return true;
    // An older picture must not be shared in place of this one.
    eng::Files::Delete(path);
    eng::Log::Error("ShareManager: slika nije upisana u " + path);
    return false;
  });
  pendingFile_.reset();
}

void ShareManager::OnPostRender() {
  if (!grab) return;
  grab = false;
  ShareSquare square = InView(ShareSquare::Centred);
  if (square.side <= 0) return;
  ReleasePicture();
  textureShare = ReadSquare(square);
}

void ShareManager::ShareTo() {
  // A share in the frame after the panel opened must not find an older picture, or none: the
  // file is handed over once it is written.
  WritePendingFile();
  if (fileWrite_.done()) return HandOver();
  StartCoroutine(HandOverWhenWritten());
}

eng::Routine ShareManager::HandOverWhenWritten() {
  eng::WaitUntil written{[write = fileWrite_] { return write.done(); }};
  co_await std::move(written);
  HandOver();
}

void ShareManager::HandOver() {
  Aplikacija* app = Aplikacija::Instance();
  std::string link = app ? app->rateUrlGooglePlay : std::string();
  if (!AndroidExtension::CallMethod("ShareToAll", std::vector<eng::NativeArg>{SharedFilePath(), link}))
    eng::Log::Error("ShareTo: ShareToAll nije uspeo");
}
