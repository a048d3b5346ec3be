// Routines: work that spans frames, written as C++20 coroutines.
//   Routine Fade() { co_await NextFrame{}; co_await WaitForSeconds{0.5f}; co_await Child(); }
// A routine belongs to the component that started it and stops when that component is destroyed
// or its object is deactivated. Awaiting another Routine runs it to its end first.
#pragma once
#include <coroutine>
#include <functional>
#include <variant>

namespace eng {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
// g++ 12 destroys temporaries inside a co_await expression twice. A predicate whose captures
// own something (a shared_ptr, a string) must therefore be named before it is awaited:
//   WaitUntil ready{[job] { return job->done; }};
//   co_await std::move(ready);
// Captures of plain pointers and numbers are safe either way.
struct WaitUntil {
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine waits for. Frame stamps keep a wait from ending in the frame it began.
  struct WaitNextFrame { int afterFrame; };
  struct WaitEndOfFrame { int atOrAfterFrame; };
  struct WaitTime { double until; int afterFrame; };
  struct WaitPredicate { std::function<bool()> predicate; int afterFrame; };
  struct WaitChild { Handle child; };
  using Wait = std::variant<std::monostate, WaitNextFrame, WaitEndOfFrame, WaitTime, WaitPredicate, WaitChild>;

  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = o.h_; o.h_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { Handle h = h_; h_ = {}; return h; }

 private:
  void Reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

// Identifies a started routine, for StopCoroutine.
struct Coroutine {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
