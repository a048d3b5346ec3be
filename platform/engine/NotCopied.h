// A field that belongs to one component instance only: a copy (Instantiate) starts from the
// value-initialised state, as an interface event's copy leaves its run-time listeners behind.
// Meant for flags that say such a listener was added.
#pragma once

namespace eng {

template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(T v) : value_(v) {}
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied& operator=(T v) {
    value_ = v;
    return *this;
  }
  operator T() const { return value_; }

 private:
  T value_{};
};

}  // namespace eng
