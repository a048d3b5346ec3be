// Replays a journey on the frame loop. Pointer and key commands queue input events at the start
// of a frame; screenshots and dumps happen at the end of the frame, after it has been drawn.
// While it runs, the frame clock advances a fixed 1/60 s a frame whatever the window's pace, so
// "wait 1.5" is 90 frames and a replay draws the same frames on a loaded machine, in the window,
// headless and in the page; the app's random choices (Chance) follow one fixed sequence too, and
// each frame begins once the file writer has written what was handed to it before.
// A command that cannot be carried out logs an error naming its line and ends the run (and the
// app) with exit code 3.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/script/Journey.h"

namespace eng {

class GameObject;

class JourneyRunner {
 public:
  static constexpr int kFailed = 3;
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // The random choices' sequence while a journey runs (Chance): every build picks the same.
  static constexpr uint32_t kChanceSeed = 20240317;

  // quitAtEnd: when the script ends without "quit", end the app too (headless runs);
  // otherwise the app goes on for the person at the window.
  JourneyRunner(std::vector<JourneyCommand> commands, bool quitAtEnd);
  ~JourneyRunner();
  JourneyRunner(const JourneyRunner&) = delete;
  JourneyRunner& operator=(const JourneyRunner&) = delete;

  bool finished() const { return index_ >= commands_.size() || failed_; }
  bool failed() const { return failed_; }
  int exitCode() const { return failed_ ? kFailed : 0; }

  // A driver outside the program (the browser tests) can take over the pointer and key commands:
  // each is handed to it as a request, and the journey holds until the driver reports it delivered
  // the matching real event (ExternalDelivered), which the backend then reads like any other.
  struct ExternalInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyBackDown, KeyBackUp } kind;
    float x = 0, y = 0;  // the point as a fraction of the screen, from the top left
  };
  using ExternalDriver = std::function<void(const ExternalInput&)>;
  static void SetExternalDriver(ExternalDriver driver);
  static void ExternalDelivered();
  // With an external driver: the journey waits on what the desktop has at once, the real event
  // it asked for or the lasting store's copy of the files committed so far. The page runs no
  // frame meanwhile, so its frames match the desktop's one for one however long the browser takes.
  static bool WaitingOnOutside();

  // Whether a journey's frames wait for the file writer (the default). A benchmark that replays a
  // journey to time the app as a person runs it turns that off.
  static void SetFramesWaitForFiles(bool wait);

  // The object at PATH and, with child > 0, its child-th shown child (template skipped); the
  // error says why there is none. Exposed for tests.
  static GameObject* Resolve(const std::string& path, int child, std::string& error);

 private:
  void OnInput();
  void OnEndOfFrame();
  void Fail(const JourneyCommand& c, const std::string& why);
  void Next();
  void Pointer(int kind, Vector2 screen);
  // Queues the event, or with an external driver asks it for the real one and holds.
  void Send(int kind, Vector2 screen);
  bool awaitingExternal_ = false;
  // The screen pixel of a command's point (reference coordinates, or fractions of its `on`
  // object); nothing after failing the command when that object is not on the screen.
  std::optional<Vector2> PointerAt(const JourneyCommand& c, Vector2 point);

  std::vector<JourneyCommand> commands_;
  bool quitAtEnd_;
  size_t index_ = 0;
  int step_ = 0;          // frames spent on the current command
  double started_ = 0;    // clock when the current command began
  bool failed_ = false;
  bool endOfFrameWork_ = false;
  bool quit_ = false;
  int framesAfterEnd_ = 0;
  bool handedBack_ = false;  // the clock and chance are the person's again
  Vector2 tapPoint_{};
  int inputSystem_ = 0, endSystem_ = 0;
};

}  // namespace eng
