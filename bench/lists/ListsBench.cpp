// Reading the catalogue file, and filling and culling a long list.
#include <benchmark/benchmark.h>

#include "catalogue/Parser.h"
#include "lists/ScrollItemKinds.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "tests/lists/ListScene.h"

namespace {

void Quiet() { eng::Log::SetStderrEnabled(false); }

// The shipped catalogue, as the decorating scene reads it on every entry.
void BM_ReadShippedCatalogue(benchmark::State& state) {
  Quiet();
  eng::World::Get().Reset();
  if (!eng::Resources::LoadText("XML/Shop")) {
    state.SkipWithError("no XML/Shop among the resources");
    return;
  }
  for (auto _ : state) {
    Parser::ReadXMLShopItems();
    benchmark::DoNotOptimize(Parser::GetCategoryShop("BrushColor"));
  }
  CategoryPtr colors = Parser::GetCategoryShop("BrushColor");
  state.counters["colors"] = colors ? static_cast<double>(std::get<ColorList>(*colors).size()) : 0;
}
BENCHMARK(BM_ReadShippedCatalogue)->Unit(benchmark::kMicrosecond);

std::vector<std::any> Colors(int n) {
  std::vector<std::any> out;
  for (int i = 0; i < n; ++i)
    out.emplace_back(std::make_shared<ColorID>(std::to_string(i), eng::Color(i / 255.0f, 0.5f, 0.25f, 1.0f)));
  return out;
}

// AddList of 200 dye colours and the frame that destroys the previous items.
void BM_OpenListOf200(benchmark::State& state) {
  Quiet();
  eng::World::Get().Reset();
  eggtest::ListScene s = eggtest::ListScene::Build({});
  std::vector<std::any> records = Colors(200);
  eng::World::Get().Frame(1.0f / 60);
  for (auto _ : state) {
    s.scroll->AddList("ScrolItemColorAll", records);
    eng::World::Get().Frame(1.0f / 60);
  }
  eng::World::Get().Reset();
}
BENCHMARK(BM_OpenListOf200)->Unit(benchmark::kMillisecond);

// One visibility pass over 200 settled items, from a request to the end of its frame.
void BM_VisibilityPass200(benchmark::State& state) {
  Quiet();
  eng::World::Get().Reset();
  eggtest::ListScene s = eggtest::ListScene::Build({});
  s.scroll->AddList("ScrolItemColorAll", Colors(200));
  for (int i = 0; i < 130; ++i) eng::World::Get().Frame(1.0f / 60);  // past the rebuild
  float v = 0;
  for (auto _ : state) {
    v = v > 0.9f ? 0.0f : v + 0.05f;
    s.scrollRect->SetHorizontalNormalizedPosition(v);
    s.scroll->OnScrolling();
    eng::World::Get().Frame(1.0f / 60);
  }
  eng::World::Get().Reset();
}
BENCHMARK(BM_VisibilityPass200)->Unit(benchmark::kMicrosecond);

// The bare frame with the same 200 settled items and no request, to subtract.
void BM_IdleFrame200(benchmark::State& state) {
  Quiet();
  eng::World::Get().Reset();
  eggtest::ListScene s = eggtest::ListScene::Build({});
  s.scroll->AddList("ScrolItemColorAll", Colors(200));
  for (int i = 0; i < 130; ++i) eng::World::Get().Frame(1.0f / 60);
  for (auto _ : state) eng::World::Get().Frame(1.0f / 60);
  eng::World::Get().Reset();
}
BENCHMARK(BM_IdleFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
