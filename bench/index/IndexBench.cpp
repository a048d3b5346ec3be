// Opening the gallery of a long saved-design index through the real main menu, headless: the
// start that reads the index (100,000 and 1,500,000 entries, dated as a device writes them), then
// a tap on the gallery until its first thumbnails show. Reports the wall time of each step, the
// frame that opens the gallery, and the resident size after it (what the index and gallery hold
// beside the menu) with the peak while opening. The fixtures are written at run time, under /tmp.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/desktop/DesktopServices.h"
#include "bench/ProcessFigures.h"
#include "catalogue/Parser.h"
#include "catalogue/SaveItem.h"
#include "core/ScrollItemLoad.h"
#include "core/ScrollLoad.h"
#include "platform/backend/Backend.h"
#include "platform/engine/World.h"
#include "platform/graphics/Texture2D.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Selectable.h"
#include "scenes/Scenes.h"

namespace {
using namespace eng;

using benchfig::PeakMb;
using benchfig::ResetPeak;
using benchfig::RssMb;
using benchfig::WallMs;

// A data folder whose index lists `count` designs, newest first, with dates a second apart in the
// regional convention; the first designs of the list have thumbnails.
std::string WriteFixture(int count) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("egg-index-bench-" + std::to_string(count))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("HOME", dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  DataFolder::Set(dir + "/data");
  Files::CreateDirectories(DataFolder::Get() + "/Save/XML");
  std::vector<std::string> dates;
  for (int s = 0; s < 1000; ++s) dates.push_back(RegionalDates::Format({2026, 3, 1 + s / 60 % 28, 9 + s / 600, s / 10 % 60, s % 60}));
  Texture2D thumb(64, 48, TextureFormat::RGB24);
  const std::vector<uint8_t> png = thumb.EncodeToPNG();
  std::string index = "<?xml version=\"1.0\"?>\n<saves>\n";
  index.reserve(static_cast<size_t>(count) * 64);
  for (int i = 0; i < count; ++i) {
    const int n = SavePaths::kFirstUserDesign + count - 1 - i;
    if (i < 24) Files::WriteBytes(SavePaths::ThumbFile(n), png.data(), png.size());
    index += "  <saveItem indexName=\"" + std::to_string(n) + "\" date=\"" + dates[static_cast<size_t>(i) % dates.size()] + "\" />\n";
  }
  index += "</saves>\n";
  Files::WriteText(SavePaths::IndexFile(), index);
  PlayerPrefs::SetInt("isFirstStart", 1);
  PlayerPrefs::SetInt("SaveIndex", SavePaths::kFirstUserDesign + count);
  PlayerPrefs::Save();
  return dir;
}

ScrollLoad* Gallery() {
  GameObject* list = GameObject::Find("Canvas")->FindChild("Load/ScrollHolder/Mask/Scroll");
  return list ? list->GetComponent<ScrollLoad>() : nullptr;
}

void BM_OpenGalleryOfLongIndex(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Log::SetStderrLevel(LogLevel::Error);
  const std::string dir = WriteFixture(count);
  World::Get().Reset();
  Parser::listSaveItem = {};
  malloc_trim(0);
  HeadlessBackend backend;
  if (!backend.Init(BackendConfig{})) return state.SkipWithError("no backend");
  RegisterScenes();
  InstallDesktopServices(false);
  FrameLoop loop(backend);
  const double rssBefore = RssMb();
  ResetPeak();
  double startMs = 0, openFrameMs = 0, thumbsMs = 0;
  for (auto _ : state) {
    const double t0 = WallMs();
    World::Get().LoadScene(0);
    for (int f = 0; f < 600 && Parser::listSaveItem.size() != static_cast<size_t>(count); ++f) loop.Step();
    startMs = WallMs() - t0;
    if (Parser::listSaveItem.size() != static_cast<size_t>(count)) return state.SkipWithError("the index was not read whole");
    for (int f = 0; f < 10; ++f) loop.Step();  // the menu settles

    GameObject* button = GameObject::Find("Canvas")->FindChild("MainMenu/ButtonLoad");
    if (!button || !Gallery()) return state.SkipWithError("no gallery");
    const double t1 = WallMs();
    button->GetComponent<Button>()->onClick.Invoke();
    loop.Step();
    openFrameMs = WallMs() - t1;
    ScrollLoad* gallery = Gallery();
    for (int f = 0; f < 600; ++f) {
      ScrollItemLoad* first = gallery->ItemAt(0);
      if (first && first->showsThumbnail()) break;
      loop.Step();
    }
    thumbsMs = WallMs() - t1;
    if (gallery->EntryCount() != count) return state.SkipWithError("the gallery does not list every entry");
  }
  state.counters["start_ms"] = startMs;
  state.counters["open_frame_ms"] = openFrameMs;
  state.counters["until_thumbs_ms"] = thumbsMs;
  state.counters["rss_mb"] = RssMb();
  state.counters["index_and_gallery_mb"] = RssMb() - rssBefore;
  state.counters["peak_rss_mb"] = PeakMb();
  World::Get().Reset();
  Parser::listSaveItem = {};
  backend.Shutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenGalleryOfLongIndex)->Arg(100'000)->Arg(1'500'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
