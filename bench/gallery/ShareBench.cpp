// The share capture on a 1080 x 1920 screen: the three frames from hiding the interface to the
// written 1080 x 1080 PNG, and the slowest of them (the one that encodes and writes the file).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/GlobalVariables.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene3d/Camera.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "share/ShareManager.h"

namespace {

void BM_ShareCapture1080x1920(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const int w = 1080, h = 1920;
  std::string dir = (std::filesystem::temp_directory_path() / "egg-share-bench").string();
  eng::Files::CreateDirectories(dir);
  eng::DataFolder::Set(dir);
  eng::World::Get().Reset();
  eng::Screen::Set(w, h, 320);
  // A picture with soft gradients and fine detail, as an egg on a background gives.
  std::vector<eng::Color32> frame(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      frame[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                                               static_cast<uint8_t>(((x * 7) ^ (y * 13)) & 0x3f), 255};
  auto capture = std::make_shared<eng::HeadlessFrameCapture>();
  capture->SetFrame(w, h, frame);
  eng::FrameCapture::Set(capture);
  eng::World::Get().BeginBuild();
  eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  ShareManager* share = eng::GameObject::Create("Main Camera")->AddComponent<ShareManager>();
  eng::Image* image = eng::GameObject::Create("ImageShare")->AddComponent<eng::Image>();
  eng::World::Get().EndBuild();
  eng::World::Get().Frame(1.0f / 60);

  double slowest = 0;
  for (auto _ : state) {
    share->SetShareDesign(image);
    for (int i = 0; i < 3; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      eng::World::Get().Frame(1.0f / 60);
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.counters["slowestFrameMs"] = slowest;
  state.counters["pngKB"] = static_cast<double>(eng::Files::ReadBytes(ShareManager::SharedFilePath()).value_or(std::vector<uint8_t>{}).size()) / 1024;
  eng::FrameCapture::Set(nullptr);
  eng::World::Get().Reset();
}
BENCHMARK(BM_ShareCapture1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
