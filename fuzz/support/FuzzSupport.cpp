// Shared pieces of the fuzz targets.
#include "fuzz/support/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace fuzz {
namespace {
// Builds a throwaway folder tree the first time Data(), Resources() or PutResource() is called,
// and points the engine's data folder, preferences and resource lookup at it. Later calls reuse
// the same static object, so a target has to make one of these calls before engine code that reads
// those places. What one input writes there is still present for the next.
struct Folders {
  std::string root, data, resources;
  Folders() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "eggfuzz-XXXXXX").string();
    root = mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp");
    data = root + "/data";
    resources = root + "/resources";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(resources);
    eng::DataFolder::Set(data);
    eng::PlayerPrefs::Reload();
    eng::Resources::SetRoots({resources});
    eng::Log::SetStderrEnabled(false);
  }
  ~Folders() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};
Folders& Get() {
  static Folders folders;
  return folders;
}
}  // namespace

const std::string& Data() { return Get().data; }
const std::string& Resources() { return Get().resources; }

void PutResource(const std::string& relativePath, const std::string& text) {
  const std::string path = Resources() + "/" + relativePath;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // Check(false) does not return, so f is never null below.
  if (!f) Check(false, "cannot write a resource");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  // abort skips static destructors, so ~Folders does not run and the folders of a failed run stay
  // on disk.
  abort();
}

bool LoggedError(const eng::LogCapture& log) { return log.CountLevel(eng::LogLevel::Error) > 0; }

}  // namespace fuzz
