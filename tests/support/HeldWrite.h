// A disk that holds the writes of chosen files until the test lets them go, then lets them
// succeed or fail: for showing that the frames go on while the file writer waits on the disk.
// A write held on the frame thread would hold the test too: after kPatience the hold gives way
// and says so, so that such a fault fails the test rather than hanging it.
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/Files.h"

// The page has no threads: its file jobs run where they are handed over, so a held write holds
// the frame too and these tests have nothing to show there.
#ifdef __EMSCRIPTEN__
#define EGG_SKIP_WITHOUT_FILE_WRITER_THREAD() GTEST_SKIP() << "the page writes where a job is handed over"
#else
#define EGG_SKIP_WITHOUT_FILE_WRITER_THREAD() (void)0
#endif

namespace eggtest {

class HeldWrite {
 public:
  // Holds every write whose path contains `match`; once let go, each such write fails when
  // `fail` is set (as on a full disk) and goes ahead otherwise.
  explicit HeldWrite(std::string match, bool fail = false) : state_(std::make_shared<State>()) {
    eng::Files::SetWriteFault([state = state_, match = std::move(match), fail](const std::string& path, size_t) {
      if (path.find(match) == std::string::npos) return true;
      std::unique_lock hold(state->lock);
      state->reached = true;
      state->changed.notify_all();
      if (!state->changed.wait_for(hold, kPatience, [&] { return state->released; })) state->gaveWay = true;
      return !fail;
    });
  }
  ~HeldWrite() {
    Release();
    eng::Files::SetWriteFault({});  // waits for the writes let go
  }
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;

  void Release() {
    std::lock_guard hold(state_->lock);
    state_->released = true;
    state_->changed.notify_all();
  }
  static constexpr std::chrono::seconds kPatience{20};
  // Blocks until a held write has come to the disk (the file writer is then waiting on it); false
  // when none came within kPatience.
  bool AwaitReached() {
    std::unique_lock hold(state_->lock);
    return state_->changed.wait_for(hold, kPatience, [&] { return state_->reached; });
  }
  // A held write was let go by the patience running out, not by the test.
  bool gaveWay() const {
    std::lock_guard hold(state_->lock);
    return state_->gaveWay;
  }

 private:
  struct State {
    std::mutex lock;
    std::condition_variable changed;
    bool reached = false, released = false, gaveWay = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace eggtest
