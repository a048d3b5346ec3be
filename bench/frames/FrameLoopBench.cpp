// Frames of the whole app in its window (SDL's offscreen driver, Mesa's software renderer,
// 540 x 960) through scripted phases: start, idle menu, entering the decorating scene, painting,
// idle decorating, save, share, back to the menu, a gallery of 2,000 designs, and eight rounds of
// decorate, save and gallery (the resident size after each). Each phase reports the median, p99
// and worst frame (wall time from its start to its finished picture, without the 60 Hz pacing)
// and the CPU per frame and in cores (process CPU time of every thread: the renderer rasterises
// on its own threads, partly after the frame), and the p99 and worst of the frame thread's own
// CPU time per frame, which a machine busy with other work inflates far less than wall time. The
// first benchmark is a plain window that only clears and swaps, measured the same way in the same
// run, with what its opening and first frame take beside the app's. The phases share one
// session, in order. The GL driver's shader cache starts empty, as at a user's very first start
// (a run of its own folder, made before the first window); MESA_SHADER_CACHE_DIR set outside the
// run keeps that folder instead, so a cache filled by an earlier run gives a later start's figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "ads/desktop/DesktopServices.h"
#include "bench/ProcessFigures.h"
#include "catalogue/SaveItem.h"
#include "catalogue/SaveManager.h"
#include "platform/backend/Application.h"
#include "platform/backend/Backend.h"
#include "platform/engine/World.h"
#include "platform/graphics/Texture2D.h"
#include "platform/log/Log.h"
#include "platform/script/JourneyRunner.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/Scenes.h"

namespace {
using namespace eng;

constexpr int kGallerySize = 2000;

using benchfig::CpuMs;
using benchfig::RssMb;
using benchfig::ThreadCpuMs;
using benchfig::WallMs;

// Frame figures of one phase.
struct Frames {
  std::vector<double> work;  // ms of each frame's work
  std::vector<double> mainCpu;  // ms of the frame thread's own CPU in each frame
  double cpuStart = 0, wallStart = 0;
  void Begin() {
    work.clear();
    mainCpu.clear();
    cpuStart = CpuMs();
    wallStart = WallMs();
  }
  void Report(benchmark::State& state) {
    double cpu = CpuMs() - cpuStart, wall = WallMs() - wallStart;
    if (work.empty()) return;
    std::vector<double> ms = work;
    std::sort(ms.begin(), ms.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
    state.counters["cpu_ms_per_frame"] = cpu / static_cast<double>(ms.size());
    std::vector<double> own = mainCpu;
    std::sort(own.begin(), own.end());
    state.counters["main_cpu_p99_ms"] = own[std::min(own.size() - 1, own.size() * 99 / 100)];
    state.counters["main_cpu_worst_ms"] = own.back();
    state.counters["cores"] = wall > 0 ? cpu / wall : 0;
    state.counters["rss_mb"] = static_cast<double>(RssMb());
  }
};

// One frame as the loop runs it, timed from its start until the renderer has finished its
// picture (a one-pixel read of the back buffer waits for that; it draws nothing of its own),
// apart from the pacing wait.
void TimedFrame(SdlBackend& backend, Frames& f) {
  float dt = backend.NextFrameTime();
  double t0 = WallMs(), c0 = ThreadCpuMs();
  World::Get().Frame(dt);
  backend.renderer()->ReadPixels(0, 0, 1, 1);
  f.work.push_back(WallMs() - t0);
  f.mainCpu.push_back(ThreadCpuMs() - c0);
}

// The driver's shader cache of this run's own, emptied at the end; the driver reads where its
// cache lies when its first context opens.
struct ShaderCache {
  std::string dir;
  ShaderCache() {
    if (getenv("MESA_SHADER_CACHE_DIR")) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "egg-frame-bench-shaders-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir = pattern;
    setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 1);
  }
  ~ShaderCache() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};
const ShaderCache kShaderCache;

// A data folder of this run's own (two runs at once must not share one), with kGallerySize
// designs in the index, each with a 256 x 256 thumbnail.
std::string PrepareDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "egg-frame-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  std::string dir = pattern;
  setenv("HOME", dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  DataFolder::Set(dir + "/data");
  Files::CreateDirectories(DataFolder::Get());
  Texture2D thumb(256, 256, TextureFormat::RGB24);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      thumb.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 180, 255});
  std::vector<uint8_t> png = thumb.EncodeToPNG();
  std::string index = "<saves>\n";
  for (int i = 0; i < kGallerySize; ++i) {
    int n = SavePaths::kFirstUserDesign + kGallerySize - 1 - i;  // newest first
    Files::WriteBytes(SavePaths::ThumbFile(n), png.data(), png.size());
    index += "  <saveItem indexName=\"" + std::to_string(n) + "\" date=\"-\" />\n";
  }
  index += "</saves>\n";
  Files::CreateDirectories(std::filesystem::path(SavePaths::IndexFile()).parent_path().string());
  Files::WriteText(SavePaths::IndexFile(), index);
  // Not a first start: that would replace the index with the bundled designs' one.
  PlayerPrefs::SetInt("isFirstStart", 1);
  PlayerPrefs::SetInt("SaveIndex", SavePaths::kFirstUserDesign + kGallerySize);
  PlayerPrefs::Save();
  return dir;
}

// The app, started once and carried through the phases in order.
struct Session {
  SdlBackend backend;
  std::unique_ptr<FrameLoop> loop;
  bool ok = false;
  std::string error;
  std::string folder;
  double startMs = 0, startCpuMs = 0;
  // The start's two parts, wall and frame-thread CPU ms: the window with its context and
  // renderer; the first frame, which builds the first scene and draws it.
  std::pair<double, double> openMs, frameMs;

  Session() {
    // Timed as a person runs the app: no frame waits for the file writer.
    JourneyRunner::SetFramesWaitForFiles(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetStderrLevel(LogLevel::Error);
    folder = PrepareDataFolder();
    if (folder.empty()) {
      error = "no data folder";
      return;
    }
    double t0 = WallMs(), c0 = ThreadCpuMs();
    // As the app does before its window opens, and while it opens.
    std::future<int> sweep =
        std::async(std::launch::async, [dir = DataFolder::Get()] { return Files::RemoveLeftoverTemporaries(dir); });
    PrefetchSceneAssets(0);
    BackendConfig config;
    const bool opened = backend.Init(config);
    sweep.get();
    if (!opened) {
      error = "no window";
      return;
    }
    const double t1 = WallMs(), c1 = ThreadCpuMs();
    RegisterScenes();
    InstallDesktopServices(false);
    World::Get().LoadScene(0);
    loop = std::make_unique<FrameLoop>(backend);
    Frames first;
    TimedFrame(backend, first);
    startMs = WallMs() - t0;
    startCpuMs = ThreadCpuMs() - c0;
    openMs = {t1 - t0, c1 - c0};
    frameMs = {WallMs() - t1, ThreadCpuMs() - c1};
    ok = true;
  }
  ~Session() {
    loop.reset();
    World::Get().Reset();
    backend.Shutdown();
    FileWriter::WaitIdle();  // its last preferences are written before the folder goes
    if (!folder.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  }

  // Runs the script, then idles until `atLeast` frames have passed; every frame is timed.
  bool Run(const std::string& script, int atLeast, Frames& f) {
    std::string why;
    auto commands = ParseJourney(script, why);
    if (!commands) {
      error = why;
      return false;
    }
    JourneyRunner runner(std::move(*commands), false);
    int n = 0;
    while ((!runner.finished() || n < atLeast) && loop->Running() && n < 5000) {
      TimedFrame(backend, f);
      ++n;
    }
    if (runner.failed()) error = "the script failed (see the log)";
    return !runner.failed() && loop->Running();
  }

  // Runs timed frames until done() holds (at most 5000).
  bool RunUntil(const std::function<bool()>& done, Frames& f) {
    for (int n = 0; !done(); ++n) {
      if (n >= 5000 || !loop->Running()) {
        error = "the phase did not end";
        return false;
      }
      TimedFrame(backend, f);
    }
    return true;
  }
};

Session& App() {
  static Session s;
  return s;
}

void Phase(benchmark::State& state, const char* script, int atLeast) {
  Session& s = App();
  if (!s.ok) return state.SkipWithError(s.error.c_str());
  Frames f;
  for (auto _ : state) {
    f.Begin();
    if (!s.Run(script, atLeast, f)) return state.SkipWithError(s.error.c_str());
  }
  f.Report(state);
}

// ---- the plain window: the same backend and pacing, each frame only cleared and swapped

// Opens the plain window and draws its first frame; the wall and frame-thread CPU ms it took.
// It builds no shading ahead: its CPU would not be a plain window's, and the states it stored
// would make the app's start, later in the run, no first start.
std::pair<double, double> OpenPlainWindow(SdlBackend& backend) {
  const char* outside = getenv("EGG_WARM_UP");
  const std::string kept = outside ? outside : "";
  setenv("EGG_WARM_UP", "off", 1);
  double t0 = WallMs(), c0 = ThreadCpuMs();
  BackendConfig c;
  c.sound = false;
  const bool opened = backend.Init(c);
  if (outside) setenv("EGG_WARM_UP", kept.c_str(), 1);
  else unsetenv("EGG_WARM_UP");
  if (!opened) return {-1, -1};
  backend.drawHook = [](GlRenderer&) {};
  FrameLoop loop(backend);
  Frames first;
  TimedFrame(backend, first);
  return {WallMs() - t0, ThreadCpuMs() - c0};
}

void BM_PlainWindowClearAndSwap(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  World::Get().Reset();
  // The first window of the process loads the GL driver; the app's session, later in this run,
  // opens its window with the driver already loaded, as the second plain window does.
  SdlBackend coldBackend;
  const auto [coldMs, coldCpuMs] = OpenPlainWindow(coldBackend);
  coldBackend.Shutdown();
  World::Get().Reset();
  SdlBackend backend;
  const auto [firstMs, firstCpuMs] = OpenPlainWindow(backend);
  if (firstMs < 0 || coldMs < 0) return state.SkipWithError("no window");
  state.counters["first_frame_cold_ms"] = coldMs;
  state.counters["first_frame_cold_main_cpu_ms"] = coldCpuMs;
  state.counters["first_frame_ms"] = firstMs;
  state.counters["first_frame_main_cpu_ms"] = firstCpuMs;
  Frames f;
  {
    FrameLoop loop(backend);
    for (auto _ : state) {
      f.Begin();
      for (int i = 0; i < 180; ++i) TimedFrame(backend, f);
    }
    f.Report(state);
  }
  backend.Shutdown();
  World::Get().Reset();
}
BENCHMARK(BM_PlainWindowClearAndSwap)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the app's phases, in the order a person goes through them

void BM_Start(benchmark::State& state) {
  Session& s = App();
  if (!s.ok) return state.SkipWithError(s.error.c_str());
  for (auto _ : state) {
  }
  state.counters["first_frame_ms"] = s.startMs;
  state.counters["first_frame_main_cpu_ms"] = s.startCpuMs;
  for (const auto& [name, part] : {std::pair{"open", s.openMs}, {"frame", s.frameMs}}) {
    state.counters[std::string(name) + "_ms"] = part.first;
    state.counters[std::string(name) + "_main_cpu_ms"] = part.second;
  }
  state.counters["rss_mb"] = static_cast<double>(RssMb());
}
BENCHMARK(BM_Start)->Iterations(1)->Unit(benchmark::kMillisecond);

// The menu's first second: the warm-up threads build (or load) the later screens' shading beside
// it, half a second on a first start.
void BM_IdleMenu(benchmark::State& state) { Phase(state, "wait 1\n", 180); }
BENCHMARK(BM_IdleMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same menu a second later, the warm-up done: what an idle menu costs for as long as it is left.
void BM_IdleMenuSettled(benchmark::State& state) { Phase(state, "wait 1\n", 180); }
BENCHMARK(BM_IdleMenuSettled)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnterDecorating(benchmark::State& state) {
  Phase(state, "tap Canvas/MainMenu/ButtonPlay\nwait 2.5\ntap Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll 4\nwait 3.5\n", 0);
}
BENCHMARK(BM_EnterDecorating)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Painting(benchmark::State& state) {
  Phase(state,
        "tap Canvas/KuvanjeMenu/TopBar/ButtonNext\nwait 1.5\n"
        "tap Canvas/PatternMenu/Tools/ScrolHolderBrushColor/Mask/Scroll 1\n"
        "tap Canvas/PatternMenu/Tools/ScrolHolderPattern/Mask/Scroll 5\nwait 0.5\n"
        "drag 330 650 750 670 60\ndrag 750 700 330 720 60\ndrag 330 760 750 780 60\n",
        0);
}
BENCHMARK(BM_Painting)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleDecorating(benchmark::State& state) { Phase(state, "wait 1\n", 180); }
BENCHMARK(BM_IdleDecorating)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  Session& s = App();
  if (!s.ok) return state.SkipWithError(s.error.c_str());
  // On a busy disk the save's writes may outlast the wait: the frames go on until it has ended.
  auto saved = [] {
    GameObject* controller = GameObject::Find("Aplikacija");
    SaveManager* saves = controller ? controller->GetComponent<SaveManager>() : nullptr;
    return !saves || !saves->isSaving();
  };
  Frames f;
  for (auto _ : state) {
    f.Begin();
    if (!s.Run("tap Canvas/PatternMenu/TopBar/ButtonNext\nwait 2\ntap Canvas/StickerMenu/TopBar/ButtonNext\nwait 2\n"
               "tap Canvas/EmoticonMenu/TopBar/ButtonNext\nwait 2\n"
               "tap Canvas/SaveShareMenu/Tools/ButtonSave\nwait 2.5\n",
               0, f) ||
        !s.RunUntil(saved, f) || !s.Run("tap Canvas/PopUpInfo/ButtonClose\nwait 1\n", 0, f))
      return state.SkipWithError(s.error.c_str());
  }
  f.Report(state);
}
BENCHMARK(BM_Save)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Share(benchmark::State& state) {
  Phase(state, "tap Canvas/SaveShareMenu/Tools/ButtonShare\nwait 2\ntap Canvas/SharePicture/Card/ButtonExit\nwait 0.5\n", 0);
}
BENCHMARK(BM_Share)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BackToMenu(benchmark::State& state) { Phase(state, "tap Canvas/SaveShareMenu/TopBar/ButtonHome\nwait 3\n", 0); }
BENCHMARK(BM_BackToMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GalleryOpen2000(benchmark::State& state) { Phase(state, "tap Canvas/MainMenu/ButtonLoad\nwait 2\n", 0); }
BENCHMARK(BM_GalleryOpen2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GalleryScroll2000(benchmark::State& state) {
  Phase(state, "drag 540 1500 540 500 40\nwait 0.3\ndrag 540 1500 540 500 40\nwait 0.3\ndrag 540 500 540 1500 40\nwait 0.5\n", 0);
}
BENCHMARK(BM_GalleryScroll2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GalleryIdle2000(benchmark::State& state) { Phase(state, "wait 1\n", 180); }
BENCHMARK(BM_GalleryIdle2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The phase before still has the last fling's glide in it; by now the list is at rest.
void BM_GalleryIdleSettled2000(benchmark::State& state) { Phase(state, "wait 1\n", 180); }
BENCHMARK(BM_GalleryIdleSettled2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Memory over eight rounds of decorate -> save -> gallery: the resident size after each round.
void BM_DecorateSaveGalleryCycles(benchmark::State& state) {
  static const char* kCycle =
      "key back\nwait 1.5\n"
      "tap Canvas/MainMenu/ButtonPlay\nwait 2.5\n"
      "tap Canvas/KuvanjeMenu/TopBar/ButtonNext\nwait 1.5\n"
      "drag 330 650 750 670 20\n"
      "tap Canvas/PatternMenu/TopBar/ButtonNext\nwait 2\ntap Canvas/StickerMenu/TopBar/ButtonNext\nwait 2\n"
      "tap Canvas/EmoticonMenu/TopBar/ButtonNext\nwait 2\n"
      "tap Canvas/SaveShareMenu/Tools/ButtonSave\nwait 2.5\ntap Canvas/PopUpInfo/ButtonClose\nwait 1\n"
      "tap Canvas/SaveShareMenu/TopBar/ButtonHome\nwait 3\ntap Canvas/MainMenu/ButtonLoad\nwait 2\n";
  Session& s = App();
  if (!s.ok) return state.SkipWithError(s.error.c_str());
  Frames f;
  for (auto _ : state) {
    f.Begin();
    for (int round = 1; round <= 8; ++round) {
      if (!s.Run(kCycle, 0, f)) return state.SkipWithError(s.error.c_str());
      state.counters["rss_mb_" + std::to_string(round)] = static_cast<double>(RssMb());
    }
  }
  f.Report(state);
}
BENCHMARK(BM_DecorateSaveGalleryCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
