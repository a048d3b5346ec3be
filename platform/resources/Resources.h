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
};

}  // namespace eng
