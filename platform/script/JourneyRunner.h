// Replays a journey on the frame loop. Pointer and key commands queue input events at the start
// of a frame; screenshots and dumps happen at the end of the frame, after it has been drawn.
// A command that cannot be carried out logs an error naming its line and ends the run (and the
// app) with exit code 3.
#pragma once
#include <vector>

#include "platform/script/Journey.h"

namespace eng {

class GameObject;

class JourneyRunner {
 public:
  static constexpr int kFailed = 3;

  // quitAtEnd: when the script ends without "quit", end the app too (headless runs);
  // otherwise the app goes on for the person at the window.
  JourneyRunner(std::vector<JourneyCommand> commands, bool quitAtEnd);
  ~JourneyRunner();
  JourneyRunner(const JourneyRunner&) = delete;
  JourneyRunner& operator=(const JourneyRunner&) = delete;

  bool finished() const { return index_ >= commands_.size() || failed_; }
  bool failed() const { return failed_; }
  int exitCode() const { return failed_ ? kFailed : 0; }

  // The object at PATH and, with child > 0, its child-th shown child (template skipped); the
  // error says why there is none. Exposed for tests.
  static GameObject* Resolve(const std::string& path, int child, std::string& error);

 private:
  void OnInput();
  void OnEndOfFrame();
  void Fail(const JourneyCommand& c, const std::string& why);
  void Next();
  void Pointer(int kind, Vector2 screen);

  std::vector<JourneyCommand> commands_;
  bool quitAtEnd_;
  size_t index_ = 0;
  int step_ = 0;          // frames spent on the current command
  double started_ = 0;    // clock when the current command began
  bool failed_ = false;
  bool endOfFrameWork_ = false;
  bool quit_ = false;
  int framesAfterEnd_ = 0;
  Vector2 tapPoint_{};
  int inputSystem_ = 0, endSystem_ = 0;
};

}  // namespace eng
