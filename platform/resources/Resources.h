// The app's read-only resources, loaded by path without extension ("XML/Shop" is
// resources/XML/Shop.xml). Looked up in each root in turn: the build's generated resources
// first, then the source tree's.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A background load; isDone turns true on a later frame.
struct TextRequest {
  bool isDone = false;
  std::optional<std::string> text;
};

// What a resource type supplies to Load<T>: specialised beside each loadable type
// (Texture2D, Sprite, AudioClip). One(file path, resource path) loads one object; All(...) the
// objects a file holds, in file order; extensions lists the file endings tried, in order.
template <class T> struct ResourceLoader;

// A background load; isDone turns true on a later frame, asset stays null when it failed.
template <class T> struct ResourceRequest {
  bool isDone = false;
  std::shared_ptr<T> asset;
};

struct Resources {
  static void SetRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& Roots();
  // The file on disk for a resource path with one of the given extensions, or nothing.
  static std::optional<std::string> FindFile(std::string_view path, const std::vector<std::string>& extensions);

  // A text resource (".xml", ".txt" or no extension); nothing when missing (logged).
  static std::optional<std::string> LoadText(std::string_view path);
  // The same, completing on the next frame.
  static std::shared_ptr<TextRequest> LoadTextAsync(std::string_view path);

  // Frees loaded assets that nothing uses any more. Each cache of loaded assets registers, once,
  // how it lets go of the entries only it still holds.
  static void UnloadUnusedAssets();
  static void AddUnloadHandler(std::function<void()> handler);
  // A typed resource, cached by type and path: later loads give the same object. Null when
  // missing or unreadable (logged).
  template <class T> static std::shared_ptr<T> Load(std::string_view path);
  // Every object of type T the resource holds, in file order (the sprites of a sheet); empty
  // when missing. Cached as Load is.
  template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path);
  // Load, completing at the start of the next frame.
  template <class T> static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);
  // Empties the cache (tests start from nothing).
  static void ClearCache();

  // ---- the cache, shared by the typed loads ----
  struct CacheEntry {
    std::shared_ptr<void> value;
    std::function<bool()> inUse;  // true while something outside the cache holds the value
  };
  static CacheEntry* FindCached(const std::string& key);
  static void StoreCached(const std::string& key, CacheEntry entry);
  static void Post(std::function<void()> fn);
};

template <class T> std::shared_ptr<T> Resources::Load(std::string_view path) {
  const std::string key = std::string(ResourceLoader<T>::kind) + ":" + std::string(path);
  if (CacheEntry* e = FindCached(key)) {
    auto cached = std::static_pointer_cast<T>(e->value);
    // A cached object someone destroyed counts as not loaded.
    if constexpr (requires(const T& t) { t.IsAlive(); }) {
      if (cached->IsAlive()) return cached;
    } else {
      return cached;
    }
  }
  auto file = FindFile(path, ResourceLoader<T>::extensions());
  std::shared_ptr<T> asset = file ? ResourceLoader<T>::One(*file, std::string(path)) : nullptr;
  if (!asset) return nullptr;
  std::weak_ptr<T> watch = asset;
  StoreCached(key, {asset, [watch] { return watch.use_count() > 1; }});
  return asset;
}

template <class T> std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view path) {
  using List = std::vector<std::shared_ptr<T>>;
  const std::string key = std::string(ResourceLoader<T>::kind) + "[]:" + std::string(path);
  if (CacheEntry* e = FindCached(key)) {
    auto& cached = *std::static_pointer_cast<List>(e->value);
    bool alive = true;
    if constexpr (requires(const T& t) { t.IsAlive(); })
      for (auto& item : cached) alive = alive && item->IsAlive();
    if (alive) return cached;
  }
  auto file = FindFile(path, ResourceLoader<T>::extensions());
  if (!file) return {};
  auto list = std::make_shared<List>(ResourceLoader<T>::All(*file, std::string(path)));
  if (list->empty()) return {};
  std::weak_ptr<List> watch = list;
  StoreCached(key, {list, [watch] {
                      auto l = watch.lock();
                      if (!l) return false;
                      for (auto& item : *l)
                        if (item.use_count() > 1) return true;
                      return false;
                    }});
  return *list;
}

template <class T> std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
  auto req = std::make_shared<ResourceRequest<T>>();
  Post([req, p = std::string(path)] {
    req->asset = Load<T>(p);
    req->isDone = true;
  });
  return req;
}

}  // namespace eng
