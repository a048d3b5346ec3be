// Frame time of an egg view at 540 x 960 whose 1024 x 1024 colour texture and glitter mask are
// applied again every frame (as painting does), and the upload of one 1024 x 1024 texture.
// Runs under SDL's offscreen driver (Mesa llvmpipe) unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlBackend.h"

namespace {
using namespace eng;

TexturePtr Painted(uint8_t seed) {
  auto t = std::make_shared<Texture2D>(1024, 1024);
  Color32* p = t->data();
  for (int i = 0; i < 1024 * 1024; ++i)
    p[i] = {static_cast<uint8_t>(i * 7 + seed), static_cast<uint8_t>(i >> 9), seed, static_cast<uint8_t>(i & 255)};
  t->Apply();
  return t;
}

struct Scene {
  SdlBackend backend;
  TexturePtr paint, mask;
  bool ok = false;
  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World::Get().Reset();
    BackendConfig c;
    c.sound = false;
    ok = backend.Init(c);
    if (!ok) return;
    auto* cam = GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, 7};
    cam->AddComponent<Camera>()->fieldOfView = 30;
    auto* back = GameObject::Create("Background");
    back->transform().localPosition = {0, 0, -3};
    back->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Quad(20, 20);
    back->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(shader::kUnlit);
    auto* egg = GameObject::Create("Egg");
    egg->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
    auto mat = std::make_shared<Material>(shader::kEgg);
    paint = Painted(1);
    mask = Painted(2);
    mat->SetTexture("_MainTex", paint);
    mat->SetTexture("_Maskazasljokice", mask);
    egg->AddComponent<MeshRenderer>()->sharedMaterial = mat;
  }
  ~Scene() {
    backend.Shutdown();
    World::Get().Reset();
  }
  void Frame() {
    backend.Render();
    backend.ReadPixels(0, 0, 1, 1);  // waits for the frame to be finished
    backend.Present();
  }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Full re-apply of both textures each frame (no row information: whole uploads).
void BM_FrameWithTexturesReappliedEveryFrame(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("no GL context");
  s.Frame();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    s.paint->Apply();
    s.mask->Apply();
    s.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, ms);
}
BENCHMARK(BM_FrameWithTexturesReappliedEveryFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// A brush stroke's band of 48 rows changed and applied on both textures each frame.
void BM_FrameWithAStrokeBandEveryFrame(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("no GL context");
  s.Frame();
  std::vector<double> ms;
  int row = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    row = (row + 48) % (1024 - 48);
    s.paint->MarkRowsChanged(row, row + 47);
    s.paint->Apply();
    s.mask->MarkRowsChanged(row, row + 47);
    s.mask->Apply();
    s.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, ms);
}
BENCHMARK(BM_FrameWithAStrokeBandEveryFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// One 1024 x 1024 RGBA upload, finished on the GPU side.
void BM_Upload1024Texture(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("no GL context");
  auto t = Painted(3);
  s.backend.renderer()->textures().Prepare(*t);
  for (auto _ : state) {
    t->Apply();
    s.backend.renderer()->textures().Prepare(*t);
    s.backend.ReadPixels(0, 0, 1, 1);
  }
  state.SetBytesProcessed(state.iterations() * 1024LL * 1024 * 4);
}
BENCHMARK(BM_Upload1024Texture)->Unit(benchmark::kMillisecond);

}  // namespace
