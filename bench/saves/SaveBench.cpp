// Saving a design frame by frame (step 0 writes the design file, two 1024 x 1024 PNGs and the
// index; then capture, shrink and write of the thumbnail on a 1080 x 1920 screen) and opening a
// design into the painting engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "catalogue/Parser.h"
#include "catalogue/SaveManager.h"
#include "core/GlobalVariables.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/DecoratingScene.h"

namespace {

constexpr int kSide = SaveManager::kTextureSide;
constexpr float kDt = 1.0f / 60;

// A painted-looking picture: smooth gradients with stripes, so PNG has real work to do.
eng::TexturePtr Painted(bool glitter) {
  auto t = std::make_shared<eng::Texture2D>(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool stripe = ((x + y) / 37) % 3 == 0;
      t->SetPixel32(x, y, glitter ? (stripe ? eng::Color32{255, 255, 255, 255} : eng::Color32{0, 0, 0, 0})
                                  : eng::Color32{uint8_t(x / 4), uint8_t(y / 4), uint8_t(stripe ? 220 : 40), 255});
    }
  return t;
}

struct Rig {
  std::string dir;
  SaveManager* saves = nullptr;

  // Drops the saved designs, so every save runs against the same small index.
  void Forget() {
    for (const SaveItemPtr& item : Parser::listSaveItem)
      for (const std::string& path : {SavePaths::DesignFile(item->indexName), SavePaths::MainTexFile(item->indexName),
                                      SavePaths::MaskFile(item->indexName), SavePaths::ThumbFile(item->indexName)})
        eng::Files::Delete(path);
    Parser::listSaveItem.clear();
  }

  Rig() {
    eng::Log::SetStderrEnabled(false);
    dir = (std::filesystem::temp_directory_path() / "eggbench-saves").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/Save/XML");
    eng::DataFolder::Set(dir);
    eng::PlayerPrefs::Reload();
    eng::PlayerPrefs::SetInt("SaveIndex", 2);
    Parser::listSaveItem.clear();
    GlobalVariables::isFirstSceneLoaded = true;
    eng::Screen::Set(1080, 1920, 420);
    auto capture = std::make_shared<eng::HeadlessFrameCapture>();
    capture->SetFrame(1080, 1920, std::vector<eng::Color32>(1080 * 1920, {90, 140, 200, 255}));
    eng::FrameCapture::Set(capture);

    eng::World::Get().Reset();
    eng::World::Get().ClearScenes();
    eng::World::Get().RegisterScene("Decorating", 1, [] {
      eggtest::DecoratingOptions options;
      options.colourStart = Painted(false);
      options.glitterStart = Painted(true);
      options.paint = false;
      options.saving = true;
      eggtest::BuildDecoratingScene(options);
    });
    eng::World::Get().LoadSceneNow(1);
    eng::World::Get().Frame(kDt);
    saves = eng::GameObject::Find("Aplikacija")->GetComponent<SaveManager>();
  }
  ~Rig() {
    eng::World::Get().Reset();
    eng::World::Get().ClearScenes();
    eng::FrameCapture::Set(nullptr);
    Parser::listSaveItem.clear();
    std::filesystem::remove_all(dir);
  }
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each frame of one save; the counters are the medians' inputs (ms): step0 is the call that
// starts the save, frame1..frame4 the frames after it (capture, shrink, write, end).
void BM_SaveFrameByFrame(benchmark::State& state) {
  Rig rig;
  const int frame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (frame == 0) rig.saves->SaveDesignFunc();
    state.PauseTiming();
    if (frame != 0) rig.saves->SaveDesignFunc();
    for (int i = 1; i < frame; ++i) eng::World::Get().Frame(kDt);
    state.ResumeTiming();
    if (frame != 0) eng::World::Get().Frame(kDt);
    state.PauseTiming();
    while (rig.saves->isSaving()) eng::World::Get().Frame(kDt);
    rig.Forget();
    state.ResumeTiming();
  }
  state.SetLabel(frame == 0 ? "step 0: design file, two PNGs, index" : "frame " + std::to_string(frame));
}
BENCHMARK(BM_SaveFrameByFrame)->DenseRange(0, 4)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// The slowest frame of a whole save, measured frame by frame.
void BM_SaveSlowestFrame(benchmark::State& state) {
  Rig rig;
  double worst = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    rig.saves->SaveDesignFunc();
    double slowest = Ms(std::chrono::steady_clock::now() - t0);
    while (rig.saves->isSaving()) {
      t0 = std::chrono::steady_clock::now();
      eng::World::Get().Frame(kDt);
      slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - t0));
    }
    state.SetIterationTime(slowest / 1000.0);
    worst = std::max(worst, slowest);
    rig.Forget();
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_SaveSlowestFrame)->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();

// Opening a saved design: design file, two 1024 x 1024 PNG decodes, into the engine's start.
void BM_LoadDesign(benchmark::State& state) {
  Rig rig;
  rig.saves->SaveDesignFunc();
  while (rig.saves->isSaving()) eng::World::Get().Frame(kDt);
  SaveItemPtr item = Parser::listSaveItem.front();
  for (auto _ : state) benchmark::DoNotOptimize(rig.saves->LoadDesignFrom(item));
}
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of step 0: one texture's PNG encoding, and one atomic (flushed) file write.
void BM_EncodeTexture(benchmark::State& state) {
  eng::TexturePtr t = Painted(state.range(0) == 1);
  size_t bytes = 0;
  for (auto _ : state) bytes = t->EncodeToPNG().size();
  state.SetLabel(state.range(0) == 1 ? "glitter mask" : "colour");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AtomicWrite(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "eggbench-write").string();
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 7);
  for (auto _ : state) eng::Files::WriteBytes(dir + "/f.png", data.data(), data.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtomicWrite)->Arg(1 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
