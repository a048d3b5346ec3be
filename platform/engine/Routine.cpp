// Routine waits: each records what it waits for and when it may end.
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace eng {

// Logs the failure and returns normally, so the coroutine reaches its final suspend and counts as
// done: a routine awaiting it resumes as if it had ended well.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine failed: ") + e.what());
  } catch (...) {
    Log::Error("A routine failed");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitNextFrame{World::Get().frameCount()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  World& w = World::Get();
  // Awaited during the end-of-frame phase of frame 10, it ends in frame 11; awaited earlier in
  // frame 10, at that frame's own end.
  wait = WaitEndOfFrame{w.inEndOfFrame() ? w.frameCount() + 1 : w.frameCount()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds s) {
  wait = WaitTime{World::Get().time() + s.seconds, World::Get().frameCount()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil u) {
  wait = WaitPredicate{std::move(u.predicate), World::Get().frameCount()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  // Takes the coroutine frame over from the Routine, whose destructor would otherwise destroy it
  // while the chain still waits on it.
  wait = WaitChild{child.Release()};
  return {};
}

}  // namespace eng
