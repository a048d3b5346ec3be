// eggstudio: parses flags, picks the backend, loads the first scene and runs the frame loop.
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "ads/desktop/DesktopDialogs.h"
#include "ads/desktop/DesktopServices.h"
#include "app/Options.h"
#include "core/SoundManager.h"
#include "localisation/LanguageManager.h"
#include "platform/backend/Backend.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/script/JourneyRunner.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "scenes/Scenes.h"
#ifdef EGG_HAVE_WINDOW
#include "platform/sdl/SdlBackend.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "ads/desktop/DesktopNativeActivity.h"
#include "core/Aplikacija.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/UnsavedWork.h"
#include "platform/web/WebOpeners.h"
#include "platform/web/WebStorage.h"
#endif

namespace {
#ifdef __EMSCRIPTEN__
constexpr auto kAside = std::launch::deferred;  // the page has no threads: where it is waited for
#else
constexpr auto kAside = std::launch::async;
#endif

// The desktop's own windows (the leave question, the share notice) speak the chosen language,
// in its font, and click like the app's buttons.
void InstallDesktopDialogHost() {
  DesktopDialogs::SetHost(
      [] {
        DesktopDialogs::Words w;
        w.leaveApp = LanguageManager::leaveApp;
        w.yes = LanguageManager::listPopUpText[2].buttonYes;
        w.no = LanguageManager::listPopUpText[2].buttonNo;
        w.sharedToPictures = LanguageManager::sharedToPictures;
        if (LanguageManager* languages = LanguageManager::Instance()) w.font = languages->GetFont(nullptr);
        return w;
      },
      [] { SoundManager::PlayClick(); });
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto opts = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!opts) {
    std::fprintf(stderr, "eggstudio: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  eng::Log::SetTimestamps(opts->logTimes);
  if (!opts->logFile.empty() && !eng::Log::SetFile(opts->logFile)) {
    std::fprintf(stderr, "eggstudio: cannot open log file %s\n", opts->logFile.c_str());
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The page's store is mounted there before main runs, its packed files under /app.
  if (opts->dataDir.empty()) opts->dataDir = eng::web::kDataFolder;
  eng::Resources::SetRoots({"/app/resources", "/app/source-resources"});
#endif
  if (!opts->dataDir.empty()) eng::DataFolder::Set(opts->dataDir);
  eng::Files::CreateDirectories(eng::DataFolder::Get());
  // Files half written by a killed run go while the window opens (a walk over the whole folder,
  // thousands of files in a big gallery); the walk ends before anything may write there.
  std::future<int> sweep =
      std::async(kAside, [dir = eng::DataFolder::Get()] { return eng::Files::RemoveLeftoverTemporaries(dir); });

  // The journey is read and checked before anything starts, so a typo costs no run.
  std::vector<eng::JourneyCommand> journey;
  if (!opts->script.empty()) {
    auto text = eng::Files::ReadText(opts->script);
    if (!text) {
      std::fprintf(stderr, "eggstudio: cannot read the script %s\n", opts->script.c_str());
      return 2;
    }
    auto parsed = eng::ParseJourney(*text, error);
    if (!parsed) {
      eng::Log::Error(error);
      return eng::JourneyRunner::kFailed;
    }
    journey = std::move(*parsed);
  }

  // The start scene's pictures decode on helpers while the window and its GL context open.
  PrefetchSceneAssets(0);
  std::unique_ptr<eng::Backend> backend;
#ifdef EGG_HAVE_WINDOW
  if (!opts->headless) backend = std::make_unique<eng::SdlBackend>();
#else
  if (!opts->headless) eng::Log::Info("This build has no window backend; starting headless");
#endif
  if (!backend) backend = std::make_unique<eng::HeadlessBackend>();
  eng::BackendConfig config;
  config.width = opts->width;
  config.height = opts->height;
  const bool opened = backend->Init(config);
  sweep.get();
  if (!opened) {
    eng::Log::Error(opts->headless ? "The backend could not start"
                                   : "No window could be opened (is there a display? --headless runs without one)");
    return 1;
  }
  eng::Log::Info(std::string("eggstudio starting (") + backend->Name() + "), data folder " + eng::DataFolder::Get());

  RegisterScenes();
  InstallDesktopServices(!opts->headless);
  InstallDesktopDialogHost();
#ifdef __EMSCRIPTEN__
  eng::web::InstallBrowserOpeners();
  eng::web::InstallStorageFlusher();
  // No language file has words for "shared" or "downloaded", and "in your Pictures folder" is
  // untrue here: the browser's share sheet or download bar is the only notice.
  DesktopNativeActivity::SetPicturesNotice(false);
  // The folder's copies would only pile up in the page's memory, one per share.
  DesktopNativeActivity::SetKeepSharedCopies(false);
  // Another tab's "Play here" asks first while an egg here has changes not saved.
  eng::web::SetUnsavedWork([] {
    Aplikacija* app = Aplikacija::Instance();
    return app && app->HasUnsavedChanges();
  });
#endif
  eng::World::Get().LoadScene(0);
  std::unique_ptr<eng::JourneyRunner> runner;
#ifdef __EMSCRIPTEN__
  // In the page a journey is always a test's: the app ends with it.
  const bool quitAtEnd = true;
#else
  const bool quitAtEnd = opts->headless;
#endif
  if (!opts->script.empty()) runner = std::make_unique<eng::JourneyRunner>(std::move(journey), quitAtEnd);
#ifdef __EMSCRIPTEN__
  // main returns now; the browser runs the frames and this ends the run after the last.
  std::shared_ptr<eng::JourneyRunner> journeyRun(std::move(runner));
  eng::web::RunInBrowser(std::move(backend), [journeyRun](int frames) {
    eng::Log::Info("eggstudio stopped after " + std::to_string(frames) + " frames");
    const int code = journeyRun ? journeyRun->exitCode() : 0;
    EM_ASM({ if (Module.onAppExit) Module.onAppExit($0); }, code);
    eng::World::Get().Reset();
  });
  return 0;
#else
  int frames = eng::RunLoop(*backend, opts->frames);
  eng::Log::Info("eggstudio stopped after " + std::to_string(frames) + " frames");
  int code = runner ? runner->exitCode() : 0;
  runner.reset();
  // Every object and routine goes while the backend (and its GL context) still stands.
  eng::World::Get().Reset();
  backend->Shutdown();
  // What the writer still holds is written before the process ends.
  eng::FileWriter::WaitIdle();
  return code;
#endif
}
