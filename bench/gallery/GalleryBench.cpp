// Opening the saved-design gallery with 500 designs: the list rebuilt from the index, then the
// frames until the thumbnails of the window have loaded; and one window pass over the list.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GlobalVariables.h"
#include "localisation/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "tests/core/GalleryScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// count designs with 256 x 256 thumbnails, written once (a longer count adds the missing ones).
const std::string& DataDir(int count) {
  static std::string dir;
  static int written = 0;
  if (dir.empty()) {
    dir = (std::filesystem::temp_directory_path() / "egg-gallery-bench").string();
    std::filesystem::remove_all(dir);
  }
  eng::DataFolder::Set(dir);
  if (written < count) {
    for (int i = written; i < count; ++i) eggtest::WriteDesign(2 + i, 256, 256);
    written = count;
  }
  Parser::listSaveItem.clear();
  for (int i = 0; i < count; ++i) Parser::listSaveItem.insert(Parser::listSaveItem.begin(), std::make_shared<SaveItem>(2 + i, SaveItem::kNoDate));
  return dir;
}

// A fresh world with the main menu's language manager (the entries ask it for their font).
void Fresh() {
  eng::Log::SetStderrEnabled(false);
  eng::World::Get().Reset();
  eng::Screen::Set(1080, 1920, 320);
  GlobalVariables::semafor = 0;
  eng::World::Get().BeginBuild();
  eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  eng::World::Get().EndBuild();
}

// OpenScroll alone: 500 entries made from the template, given their records, stacked.
void BM_OpenScroll500(benchmark::State& state) {
  DataDir(500);
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    eggtest::GalleryScene s = eggtest::GalleryScene::Build();
    eng::World::Get().Frame(kFrame);
    state.ResumeTiming();
    s.list->OpenScroll();
    eng::World::Get().Frame(kFrame);  // the frame that runs the entries' set-up and language pass
  }
}
BENCHMARK(BM_OpenScroll500)->Unit(benchmark::kMillisecond);

// The window at the top of 500 entries is entries 1 to 6.
bool WindowShown(const eggtest::GalleryScene& s) {
  std::vector<ScrollItemLoad*> items = s.Items();
  for (int k = 0; k < 6; ++k)
    if (k >= static_cast<int>(items.size()) || !items[k]->showsThumbnail()) return false;
  return true;
}

// From OpenScroll until the window's thumbnails are all shown (the frames a person waits).
void BM_OpenGallery500UntilThumbnailsShown(benchmark::State& state) {
  DataDir(500);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    eggtest::GalleryScene s = eggtest::GalleryScene::Build();
    eng::World::Get().Frame(kFrame);
    state.ResumeTiming();
    s.list->OpenScroll();
    frames = 0;
    for (; frames < 600; ++frames) {
      eng::World::Get().Frame(kFrame);
      if (GlobalVariables::semafor == 0 && WindowShown(s)) break;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_OpenGallery500UntilThumbnailsShown)->Unit(benchmark::kMillisecond);

// A gallery of count designs, opened, with its window's thumbnails loaded.
eggtest::GalleryScene OpenedGallery(int count) {
  DataDir(count);
  Fresh();
  eggtest::GalleryScene s = eggtest::GalleryScene::Build();
  s.list->OpenScroll();
  for (int i = 0; i < 120; ++i) eng::World::Get().Frame(kFrame);
  return s;
}

// One window pass over 500 entries whose window is already loaded (what every scroll frame costs).
void BM_WindowPass500(benchmark::State& state) {
  eggtest::GalleryScene s = OpenedGallery(500);
  for (auto _ : state) s.list->OnScrolling();
}
BENCHMARK(BM_WindowPass500)->Unit(benchmark::kMicrosecond);

// One frame of an open gallery whose window has loaded, idle (nothing changes), by length.
void BM_IdleGalleryFrame(benchmark::State& state) {
  OpenedGallery(static_cast<int>(state.range(0)));
  for (auto _ : state) eng::World::Get().Frame(kFrame);
}
BENCHMARK(BM_IdleGalleryFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One frame of a gallery scrolled by a fifth of an entry each frame: the window pass, items
// recycled as entries enter, and their thumbnails requested.
void BM_ScrollingGalleryFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eggtest::GalleryScene s = OpenedGallery(count);
  float v = 1;
  const float step = 0.2f / static_cast<float>(count);
  for (auto _ : state) {
    v -= step;
    if (v < 0) v = 1;
    s.bar->SetValue(v);
    eng::World::Get().Frame(kFrame);
  }
}
BENCHMARK(BM_ScrollingGalleryFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
