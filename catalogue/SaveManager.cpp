// Saving and opening designs. Write order of a save: the number is handed out (and stored)
// first, then the design file and both textures, and only when all three are complete the index
// entry, then the thumbnail. A save cut short at any point therefore leaves an index whose every
// entry opens. The files are written by the file writer, in that order, while the frames go on
// (the thumbnail is captured meanwhile); the routine looks at their tickets on later frames.
#include "catalogue/SaveManager.h"

#include <future>

#include "catalogue/DesignCanvas.h"
#include "catalogue/Parser.h"
#include "platform/graphics/ImageResize.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene3d/Camera.h"
#include "platform/storage/Durability.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/ui/ScreenShape.h"

namespace {
// Encodes and shrinks run on helper threads; the page has no threads, so there each runs on this
// thread when its result is collected.
#ifdef __EMSCRIPTEN__
constexpr auto kHelperPolicy = std::launch::deferred;
#else
constexpr auto kHelperPolicy = std::launch::async;
#endif

DesignCanvas* Egg() {
  DesignCanvas* canvas = DesignCanvas::Installed();
  return canvas && canvas->HasEgg() ? canvas : nullptr;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& png) {
  if (path.empty()) return false;
  if (png.empty() || !eng::Files::WriteBytes(path, png.data(), png.size())) {
    eng::Log::Error("Nije uspelo upisivanje slike: " + path);
    return false;
  }
  return true;
}

// Switches the interface camera off for the thumbnail capture and on again however the save
// ends: finished, failed, or its routine stopped with its object.
class CameraOff {
 public:
  explicit CameraOff(eng::Camera* camera) : camera_(camera) {
    if (camera) camera->SetEnabled(false);
  }
  ~CameraOff() { Restore(); }
  CameraOff(const CameraOff&) = delete;
  CameraOff& operator=(const CameraOff&) = delete;
  void Restore() {
    if (camera_) camera_->SetEnabled(true);
    camera_.reset();
  }

 private:
  eng::Ref<eng::Camera> camera_;
};

}  // namespace

// Clears the "saving" flag when the routine ends in any way (also with its component gone).
class SaveManager::SavingFlag {
 public:
  explicit SavingFlag(SaveManager* owner) : owner_(owner) { owner->saving_ = true; }
  ~SavingFlag() {
    if (owner_) owner_->saving_ = false;
  }
  SavingFlag(const SavingFlag&) = delete;
  SavingFlag& operator=(const SavingFlag&) = delete;

 private:
  eng::Ref<SaveManager> owner_;
};

SaveManager::SaveManager() {
  RegisterReferences(&SaveManager::interfejsCamera);
  Expose("SaveDesignFunc", &SaveManager::SaveDesignFunc);
  Expose("ReLoadDesign", &SaveManager::ReLoadDesign);
}

ThumbnailCrop SaveManager::CropFor(int w, int h) {
  ThumbnailCrop crop;
  if (w <= 0 || h <= 0) return crop;
  if (w > h) {
    crop.side = h;
    crop.x = (w - h) / 2;
  } else {
    // t = (12h - 16w) / 3h, so t * h / 10 = (12h - 16w) / 30: no rounding on the way.
    const long long num = 12LL * h - 16LL * w;
    const long long den = 3LL * h;
    const int k = num <= 0 ? 0 : num >= den ? h / 10 : static_cast<int>(num / 30);
    crop.side = w;
    crop.y = h - k - w;
  }
  crop.thumbSide = crop.side / 4;
  return crop;
}

void SaveManager::OnLevelWasLoaded(int buildIndex) {
  if (buildIndex == 0) {
    currentSaveItem = nullptr;
    return;
  }
  eng::GameObject* cameraObject = eng::GameObject::Find("Camera");
  interfejsCamera = cameraObject ? cameraObject->GetComponent<eng::Camera>() : nullptr;
  if (!interfejsCamera) eng::Log::Warning("SaveManager: no interface camera \"Camera\"");
  if (currentSaveItem) LoadDesignFrom(currentSaveItem);
}

void SaveManager::OnDestroy() {
  // The engine's start textures may still point at these; they are freed with the scene.
  MainTex.reset();
  Maskazasljokice.reset();
}

void SaveManager::SaveDesignFunc() {
  if (saving_) {
    eng::Log::Warning("SaveDesignFunc: a save is still running");
    return;
  }
  StartCoroutine(SaveDesign());
}

namespace {
// The user hears whether the design is in the gallery now, not only the log.
void TellSaved(bool saved) {
  eng::Log::Info(saved ? "SaveDesign: saved" : "SaveDesign: not saved");
  if (DesignCanvas* canvas = DesignCanvas::Installed()) canvas->TellSaved(saved);
}
}  // namespace

eng::Routine SaveManager::SaveDesign() {
  SavingFlag saving(this);
  // Step 0: the design's files, then its index entry.
  if (!Parser::SetSaveIndex()) {
    TellSaved(false);
    co_return;
  }
  const int n = Parser::saveIndex;  // kept: the shared number may move on before the end
  // The textures are encoded over the next frames rather than in this one; nothing is written
  // before they are done, so a save cut short meanwhile leaves no file behind.
  std::optional<TextureEncodes> encodes = StartTextureEncodes();
  if (!encodes) {
    eng::Log::Error("SaveDesign: the design " + std::to_string(n) + " could not be written; nothing saved");
    TellSaved(false);
    co_return;
  }
  // A fixed number of frames, not "until ready": a run on the fixed time step (journeys,
  // tests) takes the same frames every time; a slower machine waits at the end instead.
  for (int frame = 0; frame < kEncodeFrames; ++frame) co_await eng::NextFrame{};
  std::optional<std::string> designText = Parser::DesignFileText();
  if (!designText) eng::Log::Error("SaveDesign: the design " + std::to_string(n) + " could not be written; nothing saved");
  // The file writer writes them while the frames go on, the thumbnail is captured meanwhile.
  const eng::FileWriter::Ticket files =
      designText ? WriteDesignFilesLater(n, std::move(*designText), std::move(*encodes)) : eng::FileWriter::Ticket();

  // The frames from now on are drawn without the interface, until the square is read at the end
  // of the next one (so that the files just handed over and the read-back are not begun in one
  // frame).
  CameraOff cameraOff(interfejsCamera.get());
  co_await eng::NextFrame{};
  co_await eng::WaitForEndOfFrame{};

  // Step 1: capture the square of the frame just drawn. Its pixels are read late: the renderer
  // copies them aside now and they are taken at the end of the next frame, when neither frame
  // waits for it. A helper then shrinks the square to a quarter and encodes it; it alone touches
  // the thumbnail meanwhile. Cut from the part of the screen the app draws in (a letterboxed
  // screen's bars left out).
  const eng::Rect view = eng::ScreenView();
  ThumbnailCrop crop = CropFor(static_cast<int>(view.width), static_cast<int>(view.height));
  crop.x += static_cast<int>(view.x);
  crop.y += static_cast<int>(view.y);
  eng::TexturePtr thumbnail;
  std::shared_ptr<std::future<std::vector<uint8_t>>> shrunk;
  if (crop.thumbSide < 1) {
    eng::Log::Error("SaveDesign: the screen is too small for a thumbnail");
  } else {
    thumbnail = std::make_shared<eng::Texture2D>(crop.side, crop.side, eng::TextureFormat::RGB24, false);
    eng::Texture2D::ScreenRead square =
        thumbnail->BeginReadPixels(eng::Rect{float(crop.x), float(crop.y), float(crop.side), float(crop.side)}, 0, 0);
    co_await eng::WaitForEndOfFrame{};

    // Step 2: the square arrives; the shrinking begins, and the interface is drawn again.
    thumbnail->EndReadPixels(square);
    thumbnail->Apply();
    cameraOff.Restore();
    shrunk = std::make_shared<std::future<std::vector<uint8_t>>>(
        std::async(kHelperPolicy, [thumbnail, side = crop.thumbSide] {
          eng::ImageResize::Bilinear(*thumbnail, side, side);
          return thumbnail->EncodeToPNG();
        }));
    co_await eng::WaitForEndOfFrame{};
  }

  // Step 3: the index entry once the design's files are whole, then the thumbnail after it.
  if (!files.done()) {
    eng::WaitUntil written{[files] { return files.done(); }};
    co_await std::move(written);
  }
  if (!files.ok()) {
    // The writer has removed whatever of them it wrote.
    if (shrunk) shrunk->wait();  // the helper lets go of the thumbnail before it goes
    if (thumbnail) thumbnail->Destroy();
    cameraOff.Restore();
    TellSaved(false);
    co_return;
  }
  const eng::FileWriter::Ticket index = Parser::AddSaveItemXMLLater(n);
  eng::FileWriter::Ticket thumbWrite;
  if (shrunk) {
    thumbWrite = eng::FileWriter::Submit([shrunk, path = SavePaths::ThumbFile(n)] {
      const bool ok = WriteBytes(path, shrunk->get());
      eng::Log::Info("CaptureScreenshot : " + path);
      return ok;
    });
  }
  co_await eng::NextFrame{};

  // Step 4.
  if (!index.done() || (shrunk && !thumbWrite.done())) {
    eng::WaitUntil written{[index, thumbWrite, thumb = bool(shrunk)] { return index.done() && (!thumb || thumbWrite.done()); }};
    co_await std::move(written);
  }
  if (thumbnail) thumbnail->Destroy();
  cameraOff.Restore();
  const bool indexed = index.ok();
  if (!indexed) eng::Log::Error("SaveDesign: the index could not be written; the entry is kept in memory");
  // "Saved" only when the design really is in the index file, and that file in lasting storage
  // (in the browser the store is written after the files).
  const uint64_t lastFile = eng::Durability::LastCommit();
  if (!eng::Durability::Settled(lastFile)) co_await eng::WaitUntil{[lastFile] { return eng::Durability::Settled(lastFile); }};
  if (indexed && !eng::Durability::Stored(lastFile))
    eng::Log::Error("SaveDesign: the design " + std::to_string(n) + " could not be stored; nothing saved");
  TellSaved(indexed && eng::Durability::Stored(lastFile));
}

eng::FileWriter::Ticket SaveManager::WriteDesignFilesLater(int n, std::string designText, TextureEncodes encodes) {
  auto pictures = std::make_shared<TextureEncodes>(std::move(encodes));
  return eng::FileWriter::Submit([n, text = std::move(designText), pictures] {
    if (Parser::WriteDesignFile(n, text) && WriteTextureFiles(n, *pictures)) return true;
    eng::Log::Error("SaveDesign: the design " + std::to_string(n) + " could not be written; nothing saved");
    for (const std::string& path : {SavePaths::DesignFile(n), SavePaths::MainTexFile(n), SavePaths::MaskFile(n)})
      eng::Files::Delete(path);
    return false;
  });
}

std::optional<SaveManager::TextureEncodes> SaveManager::StartTextureEncodes() {
  DesignCanvas* egg = Egg();
  eng::TexturePtr main = egg ? egg->MainTexture() : nullptr;
  eng::TexturePtr mask = egg ? egg->GlitterMask() : nullptr;
  if (!main || !mask) {
    eng::Log::Error("SaveTextureFace: the egg has no textures to save");
    return std::nullopt;
  }
  if (main->width() < 1 || main->height() < 1 || mask->width() < 1 || mask->height() < 1) {
    eng::Log::Error("SaveTextureFace: the egg's textures are empty");
    return std::nullopt;
  }
  // The encodings take tens of milliseconds; helpers do them from copies taken now, so the
  // frames go on and a brush may even touch the egg meanwhile. Each copy is read by its helper
  // only; files and the log stay on this thread.
  auto mainCopy = std::make_shared<const eng::Texture2D>(*main);
  auto maskCopy = std::make_shared<const eng::Texture2D>(*mask);
  TextureEncodes e;
  e.main = std::async(kHelperPolicy, [mainCopy] { return mainCopy->EncodeToPNG(); });
  e.mask = std::async(kHelperPolicy, [maskCopy] { return maskCopy->EncodeToPNG(); });
  return e;
}

bool SaveManager::WriteTextureFiles(int n, TextureEncodes& encodes) {
  const std::vector<uint8_t> mainPng = encodes.main.get();
  const std::vector<uint8_t> maskPng = encodes.mask.get();
  return WriteBytes(SavePaths::MainTexFile(n), mainPng) && WriteBytes(SavePaths::MaskFile(n), maskPng);
}

bool SaveManager::SaveTextureFace() {
  std::optional<TextureEncodes> encodes = StartTextureEncodes();
  return encodes && WriteTextureFiles(Parser::saveIndex, *encodes);
}

void SaveManager::LoadDesign(const SaveItemPtr& save) { currentSaveItem = save; }

bool SaveManager::LoadDesignFrom(const SaveItemPtr& save) {
  eng::Log::Info("// Podesavamo saku na osnovu SaveItem-a");
  if (!save) {
    eng::Log::Error("LoadDesign: nema dizajna");
    return false;
  }
  const int n = save->indexName;
  eng::Log::Info("LoadDesign : " + std::to_string(n));
  if (!SavePaths::IsValidDesignNumber(n)) {
    eng::Log::Error("LoadDesign: neispravan broj dizajna " + std::to_string(n));
    return false;
  }
  std::optional<std::string> result;
  std::string path;
  if (SavePaths::IsBundled(n)) {
    result = eng::Resources::LoadText(SavePaths::BundledDesignResource(n));
  } else {
    path = SavePaths::DesignFile(n);
    result = eng::Files::ReadText(path);
  }
  eng::Log::Info("result: " + result.value_or(""));
  eng::Log::Info("path: " + path);
  if (!result) {
    eng::Log::Error("LoadDesign: cannot read the design file of " + std::to_string(n));
    return false;
  }
  if (!Parser::ReadXMLDesign(*result)) return false;
  return LoadTextureFace(n);
}

void SaveManager::ReLoadDesign() {
  if (!currentSaveItem) {
    eng::Log::Info("ReLoadDesign: no saved design is open");
    return;
  }
  LoadDesignFrom(currentSaveItem);
}

bool SaveManager::LoadTextureFace(int indexSave) {
  DesignCanvas* canvas = DesignCanvas::Installed();
  eng::TexturePtr* startMain = canvas ? canvas->StartMainTexture() : nullptr;
  eng::TexturePtr* startMask = canvas ? canvas->StartGlitterMask() : nullptr;
  if (!startMain || !startMask) {
    eng::Log::Error("LoadTextureFace: nema Farbanje");
    return false;
  }
  const std::string mainPath = SavePaths::MainTexFile(indexSave);
  if (!TakeTexture(MainTex, GetTextureFormPath(mainPath), *startMain, mainPath)) return false;
  const std::string maskPath = SavePaths::MaskFile(indexSave);
  return TakeTexture(Maskazasljokice, GetTextureFormPath(maskPath), *startMask, maskPath);
}

bool SaveManager::TakeTexture(eng::TexturePtr& held, eng::TexturePtr loaded, eng::TexturePtr& engineStart,
                              const std::string& path) {
  if (!loaded) {
    eng::Log::Error("LoadTextureFace: cannot load " + path);
    return false;
  }
  // The painting engine sizes both live textures by its start textures, so a picture of another
  // size (written by another program) is scaled to fit its buffers.
  const int side = engineStart ? engineStart->width() : kTextureSide;
  const int rows = engineStart ? engineStart->height() : kTextureSide;
  if (loaded->width() != side || loaded->height() != rows) {
    eng::Log::Warning("LoadTextureFace: " + path + " is " + std::to_string(loaded->width()) + " x " +
                      std::to_string(loaded->height()) + "; scaled to " + std::to_string(side) + " x " +
                      std::to_string(rows));
    eng::ImageResize::Bilinear(*loaded, side, rows);
    if (loaded->width() != side || loaded->height() != rows) {
      eng::Log::Error("LoadTextureFace: " + path + " could not be scaled");
      return false;
    }
  }
  // The old one goes only now, so a failed load never leaves the engine a destroyed texture.
  if (held && held != loaded) held->Destroy();
  held = std::move(loaded);
  held->Apply();
  engineStart = held;
  return true;
}

eng::TexturePtr SaveManager::GetTextureFormPath(const std::string& filePath) {
  if (filePath.empty() || !eng::Files::NameExists(filePath)) return nullptr;
  std::optional<std::vector<uint8_t>> bytes = eng::Files::ReadBytes(filePath);
  if (!bytes) {
    eng::Log::Error("GetTextureFormPath: cannot read " + filePath);
    return nullptr;
  }
  auto texture = std::make_shared<eng::Texture2D>(kTextureSide, kTextureSide, eng::TextureFormat::RGBA32, false);
  if (!texture->LoadImage(*bytes)) {
    eng::Log::Error("GetTextureFormPath: not a picture: " + filePath);
    return nullptr;
  }
  texture->name = filePath.substr(filePath.find_last_of('/') + 1);
  return texture;
}
