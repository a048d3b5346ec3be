// Routines and delayed calls on the frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
// Runs coroutines, delayed calls, named messages and posted work against the frame clock. Worker's
// routines and exposed methods append to this shared list, often with the frame number, so a test
// can check both the order and the frame of each step. A routine starts through StartCoroutine and
// moves on only as Frames, RunFor or World::Frame advance the world. SetUp empties the list and
// makes a new Worker for each test.
std::vector<std::string> trace;

class Worker : public ComponentBase<Worker> {
 public:
  Worker() {
    // Invoke and SendMessage find methods by these strings, so a method has to be exposed here
    // before it can be called by name.
    Expose("Ping", &Worker::Ping);
    Expose("Say", &Worker::Say);
  }
  // Off by default, so that the other tests' lists hold only their own entries.
  void LateUpdate() override { if (recordLate) trace.push_back("late" + std::to_string(Time::frameCount())); }
  void Ping() { trace.push_back("ping@" + std::to_string(Time::frameCount())); }
  void Say(const std::string& s) { trace.push_back("say " + s); }

  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    trace.push_back("eof" + std::to_string(Time::frameCount()));
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    trace.push_back("after " + std::to_string(Time::frameCount()));
  }
  Routine Outer() {
    trace.push_back("outer start");
    co_await Inner();
    trace.push_back("outer end " + std::to_string(Time::frameCount()));
  }
  Routine Inner() {
    trace.push_back("inner start");
    co_await NextFrame{};
    trace.push_back("inner end " + std::to_string(Time::frameCount()));
  }
  Routine Forever() {
    for (;;) {
      // The wait comes before the entry, so starting the routine adds nothing and each later frame
      // adds one tick.
      co_await NextFrame{};
      trace.push_back("tick");
    }
  }
  // A routine awaiting another that never ends; both hold a Held while their frames exist.
  struct Held {
    Held() { ++held; }
    ~Held() { --held; }
    // Not copyable, so the count equals the number of routine frames holding one.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
  };
  Routine Waiting() {
    Held h;
    co_await Endless();
  }
  Routine Endless() {
    Held h;
    for (;;) co_await NextFrame{};
  }
  // Static, so it can still be read after the Worker whose routines it counts has been destroyed.
  static inline int held = 0;
  bool recordLate = false;
};

class RoutineTest : public eggtest::EngineTest {
 protected:
  Worker* w = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    w = GameObject::Create("w")->AddComponent<Worker>();
  }
};

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  w->recordLate = true;
  Frames(1);
  w->StartCoroutine(w->EndOfFrame());
  Frames(1);
  // The routine starts between the frames, so frame 1 has only its late entry; in frame 2 the
  // routine resumes after LateUpdate has run.
  EXPECT_EQ(trace, (std::vector<std::string>{"late1", "late2", "eof2"}));
}

TEST_F(RoutineTest, WaitForSecondsOverUnevenFrames) {
  w->StartCoroutine(w->Seconds(0.5f));
  for (float dt : {0.1f, 0.3f, 0.05f}) World::Get().Frame(dt);  // 0.45 s: still waiting
  EXPECT_TRUE(trace.empty());
  // The wait ends on the first frame whose total reaches 0.5 s, here the fourth.
  World::Get().Frame(0.2f);  // 0.65 s
  EXPECT_EQ(trace, (std::vector<std::string>{"after 4"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  w->StartCoroutine(w->Outer());
  // No frame has run yet: StartCoroutine carries the routine, and the one it awaits, up to the
  // first real wait.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
  Frames(1);
  // Outer goes on in the same frame in which Inner ends; awaiting a routine costs no extra frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end 1", "outer end 1"}));
}

TEST_F(RoutineTest, StopAndDeactivateEndRoutines) {
  w->StartCoroutine(w->Forever());
  Frames(2);
  EXPECT_EQ(trace.size(), 2u);
  w->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(trace.size(), 2u);
  w->gameObject()->SetActive(true);
  w->StartCoroutine(w->Forever());
  Frames(1);
  w->StopAllCoroutines();
  Frames(2);
  // Only the newly started routine added the third tick. Had activation revived the old one, there
  // would be four, and a tick after StopAllCoroutines would also raise the count.
  EXPECT_EQ(trace.size(), 3u);
}

// However a routine ends, its frame goes, and so does the frame of the routine it awaits.
TEST_F(RoutineTest, EveryFrameOfAStoppedChainIsFreed) {
  struct Case {
    const char* how;
    void (*end)(Worker*);
  } cases[] = {
      {"stopped", [](Worker* chain) { chain->StopAllCoroutines(); }},
      {"object destroyed", [](Worker* chain) { GameObject::Destroy(chain->gameObject()); }},
      {"world reset", [](Worker*) { World::Get().Reset(); }},
  };
  for (const Case& c : cases) {
    // Each pass builds its own Worker, since a case may destroy the one it was given.
    Worker* worker = GameObject::Create("chain")->AddComponent<Worker>();
    worker->StartCoroutine(worker->Waiting());
    Frames(2);
    // One Held in Waiting and one in Endless. This proves both frames exist before the ending is
    // tried, so the zero below means they were freed.
    ASSERT_EQ(Worker::held, 2) << c.how;
    c.end(worker);
    // Destroy takes effect only at the end of a frame, so one is run before the count is read.
    Frames(1);
    EXPECT_EQ(Worker::held, 0) << c.how;
  }
}

TEST_F(RoutineTest, InvokeAndCancelInvoke) {
  w->Invoke("Ping", 0.1f);
  w->Invoke("Ping", 1.0f);
  EXPECT_TRUE(w->IsInvoking("Ping"));
  RunFor(0.2f, 0.05f);
  // With frames of 0.05 s the 0.1 s call falls due on frame 2; the 1.0 s call is still pending.
  EXPECT_EQ(trace, (std::vector<std::string>{"ping@2"}));
  w->CancelInvoke();
  // Brings the clock to about 1.7 s, well past the moment the cancelled call was due.
  RunFor(1.5f, 0.05f);
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_FALSE(w->IsInvoking("Ping"));
}

TEST_F(RoutineTest, MessagesByNameWithAnArgument) {
  LogCapture log;
  EXPECT_TRUE(w->gameObject()->SendMessage("Say", std::string("hi")));
  EXPECT_FALSE(w->gameObject()->SendMessage("Nope"));
  // A name without a receiver is reported in the log as well as by the false result.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nope has no receiver!"));
  EXPECT_EQ(trace, (std::vector<std::string>{"say hi"}));
}

TEST_F(RoutineTest, PostedWorkRunsOnTheNextFrameInOrder) {
  World::Get().Post([] { trace.push_back("one"); });
  World::Get().Post([] { trace.push_back("two"); });
  // Post only queues the work, even when called between frames.
  EXPECT_TRUE(trace.empty());
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"one", "two"}));
}

}  // namespace

namespace {
// A predicate that owns what it watches, awaited in the named form the engine asks for.
class Waiter : public ComponentBase<Waiter> {
 public:
  int resumed = 0;
  // The flag is taken by value, so the routine's frame shares ownership of it while it waits.
  Routine Wait(std::shared_ptr<int> flag) {
    WaitUntil ready{[flag] { return *flag > 0; }};
    co_await std::move(ready);
    ++resumed;
  }
};

TEST_F(RoutineTest, WaitUntilWithAnOwningPredicate) {
  auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
  auto flag = std::make_shared<int>(0);
  waiter->StartCoroutine(waiter->Wait(flag));
  // The predicate sees 0 in these frames, so the routine stays suspended.
  Frames(2);
  EXPECT_EQ(waiter->resumed, 0);
  *flag = 1;
  Frames(1);
  EXPECT_EQ(waiter->resumed, 1);
  // Only the test's own pointer is left: the routine's parameter and the lambda's capture went
  // when its frame was freed.
  EXPECT_EQ(flag.use_count(), 1) << "the finished routine let go of its predicate";
}
}  // namespace
