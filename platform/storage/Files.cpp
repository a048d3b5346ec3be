// POSIX file access with atomic replacement.
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
Files::WriteFault& Fault() {
  static Files::WriteFault f;
  return f;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}
}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return out;
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::string& path, const void* data, size_t size) {
  std::string tmp = path + std::string(kTempSuffix);
  if (Fault() && !Fault()(path, size)) {
    Log::Error("Could not write " + path + ": no space left on device");
    return false;
  }
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Could not write " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("Could not write " + path + ": " + std::strerror(err));
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    Log::Error("Could not write " + path + ": " + std::strerror(err));
    return false;
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().string();
    std::error_code entryError;  // one entry that cannot be looked at does not end the sweep
    if (!path.ends_with(kTempSuffix) || !it->is_regular_file(entryError)) continue;
    if (::unlink(path.c_str()) == 0) {
      Log::Info("Removed a half-written file left by an earlier run: " + path);
      ++removed;
    }
  }
  return removed;
}

bool Files::Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log::Error("Could not delete " + path + ": " + std::strerror(errno));
  return false;
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec && !fs::is_directory(path)) {
    Log::Error("Could not create folder " + path + ": " + ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> Files::List(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

void Files::SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

namespace {
std::string& DataDir() {
  static std::string d;
  return d;
}
}  // namespace

void DataFolder::Set(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  DataDir() = d;
}

std::string DataFolder::DefaultPath() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/eggstudio";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/eggstudio";
}

const std::string& DataFolder::Get() {
  if (DataDir().empty()) DataDir() = DefaultPath();
  return DataDir();
}

}  // namespace eng
