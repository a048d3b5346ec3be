// Cost of one touch's ray cast against the egg mesh (a linear scan of its triangles).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/Physics.h"

using namespace eng;

static void BM_RaycastEgg(benchmark::State& state) {
  World::Get().Reset();
  GameObject* go = GameObject::Create("Egg");
  go->layer = 8;
  go->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
  go->AddComponent<MeshCollider>();
  int i = 0, hits = 0;
  for (auto _ : state) {
    // Rays from the camera's side towards varying points of the egg's face.
    float a = 0.05f * static_cast<float>(i++ % 97);
    Ray r({0.5f * std::sin(a), 0.8f * std::cos(a * 1.3f), 10}, {0, 0, -1});
    RaycastHit hit;
    hits += Physics::Raycast(r, hit, 100, 1 << 8);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = go->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
  World::Get().Reset();
}
BENCHMARK(BM_RaycastEgg)->Unit(benchmark::kMicrosecond);
