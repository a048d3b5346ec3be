// Base of everything the engine can destroy, and Ref<T>: a handle that reads as empty once its
// target is destroyed. The app's "destroyed counts as missing" rule rests on this.
#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()), id_(NextId()) {}
  explicit Object(std::string n) : name(std::move(n)), token_(std::make_shared<LifeToken>()), id_(NextId()) {}
  // A copy is a new object: same name, its own life.
  Object(const Object& o) : name(o.name), token_(std::make_shared<LifeToken>()), id_(NextId()) {}
  Object& operator=(const Object& o) { name = o.name; return *this; }
  virtual ~Object() { token_->alive = false; }

  std::string name;

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  int GetInstanceID() const { return id_; }

 protected:
  void MarkDestroyed() { token_->alive = false; }

 private:
  static int NextId() {
    static int next = 1;
    return next++;
  }
  std::shared_ptr<LifeToken> token_;
  int id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), token_(o.get() ? o.get()->lifeToken() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  void reset() { ptr_ = nullptr; token_.reset(); }
  // True when it once pointed at something that has been destroyed since.
  bool WasDestroyed() const { return token_ && !token_->alive; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
