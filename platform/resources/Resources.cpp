// Resource lookup over the roots, and background text loads completed by the frame loop.
#include "platform/resources/Resources.h"

#include <map>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#ifndef EGG_RESOURCE_DIR
#define EGG_RESOURCE_DIR "resources"
#endif
#ifndef EGG_SOURCE_RESOURCE_DIR
#define EGG_SOURCE_RESOURCE_DIR "resources"
#endif

namespace eng {
namespace {
// Finds resource files by trying the roots, reads text, and keeps the cache behind the typed
// loads. Text is read from disk on each call and not cached. The cache and the root list are built
// on first use. Deferred loads are posted to the World, and the first StoreCached ties the cache
// to UnloadUnusedAssets.
std::map<std::string, Resources::CacheEntry>& Cache() {
  static std::map<std::string, Resources::CacheEntry> cache;
  return cache;
}
std::vector<std::string>& RootList() {
  static std::vector<std::string> roots{EGG_RESOURCE_DIR, EGG_SOURCE_RESOURCE_DIR};
  return roots;
}
// A sheet's sprites hold its texture, so dropping them can free the texture: repeat until
// nothing more goes.
void DropUnusedCached() {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = Cache().begin(); it != Cache().end();) {
      if (!it->second.inUse()) {
        it = Cache().erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
}

}  // namespace

// Assets already cached stay, whichever root they came from.
void Resources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }
const std::vector<std::string>& Resources::Roots() { return RootList(); }

std::optional<std::string> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
  // Resource paths never climb out of their roots.
  if (path.find("..") != std::string_view::npos || (!path.empty() && path.front() == '/')) {
    // Two dots anywhere are refused, even inside a name such as "a..b".
    Log::Error("Refusing resource path " + std::string(path));
    return std::nullopt;
  }
  // Roots are the outer loop, so a .txt in the first root wins over a .xml in the second.
  for (const std::string& root : RootList())
    for (const std::string& ext : extensions) {
      std::string f = root + "/" + std::string(path) + ext;
      if (Files::Exists(f) && !Files::IsDirectory(f)) return f;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindFile(path, {".xml", ".txt", ""});
  if (!file) {
    Log::Warning("Resource not found: " + std::string(path));
    return std::nullopt;
  }
  return Files::ReadText(*file);
}

std::shared_ptr<TextRequest> Resources::LoadTextAsync(std::string_view path) {
  auto req = std::make_shared<TextRequest>();
  // The view may no longer be valid when the posted function runs, so it needs its own copy.
  std::string p(path);
  World::Get().Post([req, p] {
    // A missing file still ends the request: isDone turns true with text left empty.
    req->text = LoadText(p);
    req->isDone = true;
  });
  return req;
}

// The pointer holds until its entry is erased; storing other keys does not move it.
Resources::CacheEntry* Resources::FindCached(const std::string& key) {
  auto it = Cache().find(key);
  return it == Cache().end() ? nullptr : &it->second;
}

void Resources::StoreCached(const std::string& key, CacheEntry entry) {
  // A static's initialiser runs once, so the handler is added once however many assets are stored.
  static const bool registered = [] {
    AddUnloadHandler(DropUnusedCached);
    return true;
  }();
  (void)registered;
  Cache()[key] = std::move(entry);
}

void Resources::Post(std::function<void()> fn) { World::Get().Post(std::move(fn)); }

void Resources::ClearCache() { Cache().clear(); }

}  // namespace eng
