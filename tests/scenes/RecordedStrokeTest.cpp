// The recorded stroke is what the real decorating scene gives: its journey is replayed on the
// frame loop in the app's own scenes, each frame's pointer from the press on the egg to the
// release is taken as the painting engine reads it, with the egg's texel under it, and the result
// must match the committed recording. EGG_RECORD_STROKE=1 writes the recording again instead
// (after a change to the egg, its camera or the journey).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/GlobalVariables.h"
#include "input/Input.h"
#include "paint/Farbanje.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Physics.h"
#include "platform/script/JourneyRunner.h"
#include "platform/storage/Files.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordedStroke.h"

namespace eggtest {
namespace {

constexpr int kEggLayerMask = 1 << 8;
constexpr int kWindowW = 540, kWindowH = 960;

class RecordedStrokeScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    ::Input::ResetState();
    GlobalVariables::isFirstSceneLoaded = false;
    GlobalVariables::currentSaveItem = nullptr;
    backend.Init({});
    eng::Screen::Set(kWindowW, kWindowH, 160);
    RegisterScenes();
  }
  void TearDown() override {
    EngineTest::TearDown();
    GlobalVariables::currentSaveItem = nullptr;
    eng::Log::SetStderrLevel(eng::LogLevel::Info);
  }

  // The egg's texel under a screen point, found as the painting engine finds it.
  static std::optional<MyPoint> TexelUnder(const Farbanje& f, eng::Vector3 pointer) {
    eng::RaycastHit hit;
    if (!f.kamera || !eng::Physics::Raycast(f.kamera->ScreenPointToRay(pointer), hit, 5000.0f, kEggLayerMask))
      return std::nullopt;
    return MyPoint(static_cast<int>(std::floor(hit.textureCoord.x * static_cast<float>(f.dimenzijeFarbe.x))),
                   static_cast<int>(std::floor(hit.textureCoord.y * static_cast<float>(f.dimenzijeFarbe.y))));
  }

  // Replays the journey and takes the samples at the end of each frame, after the engine's turn.
  RecordedStroke Record() {
    RecordedStroke stroke;
    stroke.windowW = kWindowW;
    stroke.windowH = kWindowH;
    std::string error;
    std::optional<std::string> text = eng::Files::ReadText(RecordedStrokeJourneyPath());
    EXPECT_TRUE(text) << RecordedStrokeJourneyPath();
    if (!text) return stroke;
    auto commands = eng::ParseJourney(*text, error);
    EXPECT_TRUE(commands) << error;
    if (!commands) return stroke;
    // As the program starts a journey: the first scene, then the runner.
    eng::World::Get().LoadScene(0);
    eng::JourneyRunner runner(std::move(*commands), false);
    bool recording = false, done = false;
    eng::Vector3 lastPointer;
    const int recorder = eng::World::Get().AddSystem(eng::FramePhase::EndOfFrame, [&] {
      eng::GameObject* engine = eng::GameObject::Find("Farbanje");
      Farbanje* f = engine ? engine->GetComponent<Farbanje>() : nullptr;
      if (!f || done) return;
      const eng::Vector3 pointer = ::Input::mousePosition;
      StrokeSample s;
      s.screen = {pointer.x, pointer.y};
      s.texel = TexelUnder(*f, pointer);
      if (::Input::GetMouseButtonDown(0)) {
        if (!s.texel) return;  // a tap on a button, not the stroke
        recording = true;
        s.event = StrokeSample::Event::Down;
      } else if (!recording) {
        return;
      } else if (::Input::GetMouseButtonUp(0)) {
        s.event = StrokeSample::Event::Up;
        done = true;
      } else if (!::Input::GetMouseButton(0) || pointer == lastPointer) {
        return;
      }
      lastPointer = pointer;
      stroke.textureSide = f->dimenzijeFarbe.x;
      stroke.samples.push_back(s);
    });
    for (int frame = 0; frame < 60 * 30 && !runner.finished(); ++frame) eng::RunLoop(backend, 1);
    eng::World::Get().RemoveSystem(recorder);
    EXPECT_FALSE(runner.failed());
    return stroke;
  }

  eng::HeadlessBackend backend;
};

TEST_F(RecordedStrokeScene, TheCommittedRecordingIsWhatTheDecoratingSceneGives) {
  const RecordedStroke recorded = Record();
  ASSERT_FALSE(recorded.samples.empty()) << "no press on the egg";
  if (std::getenv("EGG_RECORD_STROKE")) {
    ASSERT_TRUE(eng::Files::WriteText(RecordedStrokePath(), FormatRecordedStroke(recorded)));
    std::string error;
    ASSERT_TRUE(ReadRecordedStroke(RecordedStrokePath(), error)) << error;
    GTEST_SKIP() << "recorded " << recorded.samples.size() << " samples into " << RecordedStrokePath();
  }
  std::string error;
  std::optional<RecordedStroke> committed = ReadRecordedStroke(RecordedStrokePath(), error);
  ASSERT_TRUE(committed) << error;
  EXPECT_EQ(committed->windowW, recorded.windowW);
  EXPECT_EQ(committed->windowH, recorded.windowH);
  EXPECT_EQ(committed->textureSide, recorded.textureSide);
  ASSERT_EQ(committed->samples.size(), recorded.samples.size()) << "record it again: EGG_RECORD_STROKE=1";
  // The texels within one of the recording's: a ray's hit may round the other way on another
  // compiler's or library's arithmetic; a changed egg or camera moves them much further.
  for (size_t i = 0; i < recorded.samples.size(); ++i) {
    const StrokeSample &want = committed->samples[i], &got = recorded.samples[i];
    EXPECT_EQ(want.event, got.event) << "sample " << i;
    EXPECT_NEAR(want.screen.x, got.screen.x, 0.06) << "sample " << i;
    EXPECT_NEAR(want.screen.y, got.screen.y, 0.06) << "sample " << i;
    ASSERT_EQ(want.texel.has_value(), got.texel.has_value()) << "sample " << i;
    if (!want.texel) continue;
    EXPECT_NEAR(want.texel->x, got.texel->x, 1) << "sample " << i;
    EXPECT_NEAR(want.texel->y, got.texel->y, 1) << "sample " << i;
  }
}

}  // namespace
}  // namespace eggtest
