// Journeys: what a script line means, and a replay through the frame loop that taps buttons by
// path, counts list children past the template, drags in reference coordinates, presses the
// back key, writes pictures, and stops with exit code 3 on the first line it cannot carry out;
// its frame clock and random choices, and an outside driver's journey holding for the driver and the store.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/backend/Application.h"
#include "platform/engine/Chance.h"
#include "platform/graphics/Png.h"
#include "platform/log/Log.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/script/Journey.h"
#include "platform/script/JourneyRunner.h"
#include "platform/storage/Durability.h"
#include "platform/storage/Files.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/ui/UiFixture.h"

using namespace eng;

namespace {

TEST(JourneyParse, ReadsEveryCommandAndSkipsCommentsAndBlanks) {
  std::string error;
  auto cmds = ParseJourney(
      "# a session\n"
      "wait 1.5\n"
      "\n"
      "frames 3   # settle\n"
      "tap Canvas/MainMenu/ButtonPlay\n"
      "tap Canvas/Load/Mask/Scroll 2\n"
      "press 10 20\nmove 30 40\nrelease 50 60\n"
      "drag 100 200 300 400 8\n"
      "key back\n"
      "screenshot out/menu.png\n"
      "dump Jaje/Egg _MainTex tex.png\n"
      "quit\n",
      error);
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 12u);
  using K = JourneyCommand::Kind;
  const auto& c = *cmds;
  EXPECT_EQ(c[0].kind, K::Wait);
  EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
  EXPECT_EQ(c[1].kind, K::Frames);
  EXPECT_EQ(c[1].count, 3);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].path, "Canvas/MainMenu/ButtonPlay");
  EXPECT_EQ(c[2].count, 0);
  EXPECT_EQ(c[3].count, 2);
  EXPECT_EQ(c[4].kind, K::Press);
  EXPECT_EQ(c[6].from, (Vector2{50, 60}));
  EXPECT_EQ(c[7].to, (Vector2{300, 400}));
  EXPECT_EQ(c[7].count, 8);
  EXPECT_EQ(c[8].kind, K::KeyBack);
  EXPECT_EQ(c[9].file, "out/menu.png");
  EXPECT_EQ(c[10].slot, "_MainTex");
  EXPECT_EQ(c[11].kind, K::Quit);
}

// Found by fuzzing: a line of blank characters the trim keeps (vertical tab, form feed) has no
// words; it was read as a command with no name, past the end of its word list.
TEST(JourneyParse, ALineOfOtherBlankCharactersIsABlankLine) {
  std::string error;
  auto cmds = ParseJourney("\v\v\f\n \v # note\nframes 2\n\f\n", error);
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 1u);
  EXPECT_EQ((*cmds)[0].kind, JourneyCommand::Kind::Frames);
  EXPECT_EQ((*cmds)[0].line, 3);
}

TEST(JourneyParse, BadLinesAreNamedByNumber) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"wait\n", "line 1 (wait)"},
      {"frames 2\nwait -1\n", "line 2 (wait -1)"},
      {"frames 1.5\n", "whole number"},
      {"tap\n", "tap needs a path"},
      {"tap A/B 0\n", "counts from 1"},
      {"press 1\n", "press needs X Y"},
      {"move x y\n", "move needs X Y"},
      {"drag 1 2 3 4 0\n", "steps"},
      {"key home\n", "only key is back"},
      {"screenshot\n", "one file name"},
      {"dump A _MainTex\n", "dump needs"},
      {"quit now\n", "quit takes nothing"},
      {"\n# fine\nfly 1 2\n", "line 3 (fly 1 2): unknown command fly"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJourney(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " gave: " << error;
  }
}

int clicks = 0;
std::vector<std::string> tapped;

// Records, each frame, where the held pointer is and whether the back key went down.
class Probe : public ComponentBase<Probe> {
 public:
  void Update() override {
    if (Input::GetMouseButton(0)) held.push_back(Input::mousePosition());
    if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
  }
  std::vector<Vector2> held;
  int backs = 0;
};

class JourneyRun : public eggtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::Set(540, 960, 160);  // half the reference: coordinates must scale
    clicks = 0;
    tapped.clear();
    canvas = MakeCanvas();
    MakeEventSystem();
    Button* play = MakeButton("Play", canvas, {0, 600});
    play->onClick.AddListener([] { ++clicks; });
    GameObject* list = MakeRect("List", canvas, {0, 0}, {900, 200});
    for (const char* n : {"ButtonEmpty", "Red", "Blue"}) {
      Button* b = MakeButton(n, list, {n[0] == 'R' ? -300.0f : n[0] == 'B' ? 300.0f : 0.0f, 0});
      std::string name = n;
      b->onClick.AddListener([name] { tapped.push_back(name); });
    }
    list->FindChild("ButtonEmpty")->SetActive(false);
    GameObject* hidden = MakeRect("Hidden", canvas, {0, -600}, {400, 200});
    MakeButton("Ok", hidden, {0, 0});
    hidden->SetActive(false);
    probe = GameObject::Create("Probe")->AddComponent<Probe>();
    Frames(1);
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos) {
    return MakeImage(name, parent, pos, {200, 100})->gameObject()->AddComponent<Button>();
  }
  // Runs the script to its end (or 600 frames); returns the runner's exit code.
  int Run(const std::string& script) {
    std::string error;
    auto cmds = ParseJourney(script, error);
    EXPECT_TRUE(cmds) << error;
    if (!cmds) return -1;
    JourneyRunner runner(std::move(*cmds), true);
    for (int i = 0; i < 600 && !Application::IsQuitRequested(); ++i) Frames(1);
    EXPECT_TRUE(runner.finished());
    return runner.exitCode();
  }
  GameObject* canvas = nullptr;
  Probe* probe = nullptr;
};

TEST_F(JourneyRun, TapsByPathAndByChildNumberPastTheTemplate) {
  EXPECT_EQ(Run("tap Canvas/Play\nframes 2\ntap Canvas/List 2\ntap Canvas/List 1\ntap Canvas/Play\n"), 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(tapped, (std::vector<std::string>{"Blue", "Red"}));
}

TEST_F(JourneyRun, DragsInReferenceCoordinatesFromTheTopLeft) {
  EXPECT_EQ(Run("drag 0 0 1080 960 4\nkey back\n"), 0);
  // Reference (0, 0) is the screen's top left; (1080, 960) its right edge half-way down.
  ASSERT_GE(probe->held.size(), 5u);
  EXPECT_EQ(probe->held.front(), (Vector2{0, 960}));
  EXPECT_EQ(probe->held[2], (Vector2{270, 720}));
  EXPECT_EQ(probe->held.back(), (Vector2{540, 480}));
  EXPECT_EQ(probe->backs, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));  // let go at the end
}

TEST_F(JourneyRun, AHiddenOrMissingObjectStopsTheRunWithCode3NamingTheLine) {
  struct Case {
    const char* script;
    const char* expect;
  } cases[] = {
      {"frames 1\ntap Canvas/Hidden/Ok\ntap Canvas/Play\n", "journey line 2 (tap Canvas/Hidden/Ok): Canvas/Hidden/Ok is not shown"},
      {"tap Canvas/Nothing\ntap Canvas/Play\n", "journey line 1 (tap Canvas/Nothing): no object Canvas/Nothing"},
      {"tap Canvas/List 3\ntap Canvas/Play\n", "has 2 shown children, not 3"},
      {"dump Canvas/Play _MainTex x.png\ntap Canvas/Play\n", "has no renderer"},
  };
  for (const Case& c : cases) {
    Application::ClearQuit();
    clicks = 0;
    LogCapture log;
    EXPECT_EQ(Run(c.script), JourneyRunner::kFailed) << c.script;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.expect)) << c.script;
    EXPECT_EQ(clicks, 0) << "nothing after the bad line runs";
  }
}

TEST_F(JourneyRun, WritesTheScreenAndMaterialTexturesAsPng) {
  auto tex = std::make_shared<Texture2D>(8, 4);
  tex->SetPixel32(1, 2, {10, 20, 30, 255});
  tex->Apply();
  GameObject* egg = GameObject::Create("Egg");
  egg->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Quad();
  egg->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>();
  egg->GetComponent<MeshRenderer>()->sharedMaterial->SetTexture("_MainTex", tex);
  std::string shot = dataDir + "/shot.png", dump = dataDir + "/main.png";
  EXPECT_EQ(Run("screenshot " + shot + "\ndump Egg _MainTex " + dump + "\nquit\ntap Canvas/Nothing\n"), 0);
  auto s = Files::ReadBytes(shot);
  ASSERT_TRUE(s);
  auto si = Png::Decode(*s);
  ASSERT_TRUE(si);
  EXPECT_EQ(si->width, 540);
  EXPECT_EQ(si->height, 960);
  auto d = Files::ReadBytes(dump);
  ASSERT_TRUE(d);
  auto di = Png::Decode(*d);
  ASSERT_TRUE(di);
  ASSERT_EQ(di->width, 8);
  EXPECT_EQ(di->pixels[2 * 8 + 1], (Color32{10, 20, 30, 255}));
}

// However long the window's frames take, a journey's frames advance the clock by 1/60 s: the
// waits are the same number of frames everywhere. The real clock is back once it has ended.
TEST_F(JourneyRun, TheClockAdvancesAFixedStepWhileAJourneyRuns) {
  std::string error;
  auto cmds = ParseJourney("wait 0.5\ntap Canvas/Play\n", error);
  ASSERT_TRUE(cmds) << error;
  JourneyRunner runner(std::move(*cmds), false);
  int frames = 0;
  const double start = World::Get().time();
  for (; frames < 200 && clicks == 0; ++frames) Frames(1, frames % 3 == 0 ? 0.1f : 0.004f);
  EXPECT_EQ(clicks, 1);
  // The wait's 30 frames (the press queued in the last), the release queued in the next, and the
  // click in the one after: 32 however the frame times above vary.
  EXPECT_EQ(frames, 32);
  EXPECT_NEAR(World::Get().time() - start, frames * JourneyRunner::kFrameTime, 1e-4);
  Frames(2, 0.25f);
  EXPECT_TRUE(runner.finished());
  EXPECT_FLOAT_EQ(World::Get().deltaTime(), 0.25f);
}

// A journey's random choices are the same in every run and build; once it has handed the app back
// to the person at the window, they are no longer foreseeable.
TEST_F(JourneyRun, RandomChoicesFollowOneSequenceWhileAJourneyRuns) {
  auto picks = [this](std::vector<uint32_t>& after) {
    std::string error;
    auto cmds = ParseJourney("frames 2\n", error);
    EXPECT_TRUE(cmds) << error;
    Chance::Unforeseeable();
    JourneyRunner runner(std::move(*cmds), false);
    std::vector<uint32_t> during;
    for (int i = 0; i < 3; ++i) during.push_back(Chance::Next());
    Frames(4);
    EXPECT_TRUE(runner.finished());
    for (int i = 0; i < 3; ++i) after.push_back(Chance::Next());
    return during;
  };
  std::vector<uint32_t> afterFirst, afterSecond;
  const std::vector<uint32_t> first = picks(afterFirst), second = picks(afterSecond);
  EXPECT_EQ(first, second);
  std::mt19937 expected(JourneyRunner::kChanceSeed);
  EXPECT_EQ(first[0], expected());
  // The same three numbers again after the journey would mean the seed stayed.
  EXPECT_NE(afterFirst, afterSecond);
}

// With an outside driver (the browser tests), each pointer or key request is answered later by a
// real event: until then, and until the files committed so far are in lasting storage, the
// journey says it waits on the outside (the page runs no frame meanwhile).
TEST_F(JourneyRun, AnOutsideDriversJourneyWaitsForItsEventsAndTheStore) {
  std::vector<JourneyRunner::ExternalInput::Kind> asked;
  JourneyRunner::SetExternalDriver([&](const JourneyRunner::ExternalInput& in) { asked.push_back(in.kind); });
  uint64_t flushed = 0;
  Durability::SetFlusher([&](uint64_t commit) { flushed = commit; });
  std::string error;
  auto cmds = ParseJourney("key back\n", error);
  ASSERT_TRUE(cmds) << error;
  {
    JourneyRunner runner(std::move(*cmds), false);
    EXPECT_FALSE(JourneyRunner::WaitingOnOutside());
    Frames(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], JourneyRunner::ExternalInput::Kind::KeyBackDown);
    EXPECT_TRUE(JourneyRunner::WaitingOnOutside()) << "the key is asked for, not delivered";
    JourneyRunner::ExternalDelivered();
    EXPECT_FALSE(JourneyRunner::WaitingOnOutside());

    ASSERT_TRUE(Files::WriteText(dataDir + "/kept.txt", "x"));
    EXPECT_TRUE(JourneyRunner::WaitingOnOutside()) << "a committed file is not stored yet";
    Durability::Settle(flushed, false);
    EXPECT_FALSE(JourneyRunner::WaitingOnOutside()) << "a failed copy is settled too";
  }
  JourneyRunner::SetExternalDriver({});
  Durability::SetFlusher({});
  ASSERT_TRUE(Files::WriteText(dataDir + "/more.txt", "x"));
  EXPECT_FALSE(JourneyRunner::WaitingOnOutside()) << "the desktop waits on nothing outside";
}

}  // namespace
