// Prefetched pictures: one helper thread per picture, results kept by file until taken.
#include "platform/graphics/PicturePrefetch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>

#include "platform/graphics/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

namespace eng {
namespace {
std::map<std::string, std::future<std::optional<DecodedImage>>>& Table() {
  static std::map<std::string, std::future<std::optional<DecodedImage>>> table;
  return table;
}

// On a helper thread: nothing is logged here (the log belongs to the frame thread); a failure
// just leaves the picture to the usual load.
std::optional<DecodedImage> ReadAndDecode(const std::string& file) {
  // Regular files only: a pipe or device would hold the helper (and the exit waiting for it).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > Files::kMaxReadSize) return std::nullopt;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  std::string error;
  return Png::Decode(bytes.data(), bytes.size(), error);
}
}  // namespace

void PicturePrefetch::Start(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const std::string key = std::string(ResourceLoader<Texture2D>::kind) + ":" + path;
    if (Resources::CacheEntry* e = Resources::FindCached(key)) {
      auto cached = std::static_pointer_cast<Texture2D>(e->value);
      if (cached && cached->IsAlive()) continue;
    }
    std::optional<std::string> file = Resources::FindFile(path, ResourceLoader<Texture2D>::extensions());
    if (!file || Table().count(*file)) continue;
#ifdef __EMSCRIPTEN__
    // The page has no threads: the picture is decoded when it is taken, as it would be anyway.
    constexpr auto kPolicy = std::launch::deferred;
#else
    constexpr auto kPolicy = std::launch::async;
#endif
    Table().emplace(*file, std::async(kPolicy, [f = *file] { return ReadAndDecode(f); }));
  }
}

std::optional<DecodedImage> PicturePrefetch::Take(const std::string& file) {
  auto it = Table().find(file);
  if (it == Table().end()) return std::nullopt;
  std::optional<DecodedImage> image = it->second.get();
  Table().erase(it);
  return image;
}

size_t PicturePrefetch::Pending() { return Table().size(); }

bool PicturePrefetch::DecodeOneAhead() {
  for (auto& [file, decoded] : Table()) {
    if (decoded.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) continue;
    decoded.wait();  // runs the deferred decoding here; the result waits for Take
    return true;
  }
  return false;
}

}  // namespace eng
