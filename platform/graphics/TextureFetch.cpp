// File fetches decode on the frame thread at the next frame's message step.
#include "platform/graphics/TextureFetch.h"

#include <filesystem>

#include "platform/engine/World.h"
#include "platform/graphics/Png.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace eng {
namespace {
// Loads a PNG named by a file address and reports through a shared TextureFetch. Start only stores
// the address and posts the work to World; when that runs, Complete fills in either the texture or
// the error.
constexpr std::string_view kFileScheme = "file://";

void Complete(TextureFetch& f) {
  if (f.url.compare(0, kFileScheme.size(), kFileScheme) != 0) {
    f.error = "Unsupported address (only file:// is fetched): " + f.url;
    Log::Error(f.error);
    return;
  }
  std::string path = f.url.substr(kFileScheme.size());
  if (path.empty() || !Files::Exists(path) || Files::IsDirectory(path)) {
    f.error = "Cannot open file: " + path;
    return;
  }
  auto bytes = Files::ReadBytes(path);
  if (!bytes) {
    f.error = "Cannot read file: " + path;
    return;
  }
  f.texture = Png::DecodeTexture(*bytes, std::filesystem::path(path).stem().string());
  if (!f.texture) f.error = "Not a readable PNG image: " + path;
}
}  // namespace

std::shared_ptr<TextureFetch> TextureFetch::Start(const std::string& url) {
  auto f = std::make_shared<TextureFetch>();
  f->url = url;
  World::Get().Post([f] {
    Complete(*f);
    // Set last, so whoever sees isDone finds the outcome already in place. The captured pointer
    // keeps the fetch alive even if the caller drops its own.
    f->isDone = true;
  });
  return f;
}

}  // namespace eng
