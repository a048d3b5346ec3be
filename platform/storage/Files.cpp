// POSIX file access: capped reads of regular files only, atomic replacement on writes, and no
// write under the data folder that follows a symbolic link out of it.
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/storage/Durability.h"
#include "platform/storage/FileWriter.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// Set by tests on the frame thread, called by whichever thread writes (the file writer's too).
struct FaultHook {
  std::mutex lock;
  Files::WriteFault fault;
};
FaultHook& Hook() {
  static FaultHook h;
  return h;
}
Files::WriteFault Fault() {
  std::lock_guard hold(Hook().lock);
  return Hook().fault;
}

std::string& DataDir() {
  static std::string d;
  return d;
}

std::string Reason() { return std::strerror(errno); }

// Closes a descriptor however the scope ends.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int Release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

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

// Opens a regular file of at most maxSize bytes for reading, and tells its size. The file is
// opened without blocking (a FIFO or a device answers at once) and its kind is checked on the
// open descriptor, so what is read is what was checked.
Fd OpenToRead(const std::string& path, size_t maxSize, size_t& size) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.ok()) {
    if (errno != ENOENT) Log::Error("Could not read " + path + ": " + Reason());
    return fd;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    Log::Error("Could not read " + path + ": " + Reason());
    return Fd(-1);
  }
  if (!S_ISREG(st.st_mode)) {
    Log::Error("Could not read " + path + ": not a regular file");
    return Fd(-1);
  }
  if (static_cast<unsigned long long>(st.st_size) > maxSize) {
    Log::Error("Could not read " + path + ": " + std::to_string(st.st_size) + " bytes, more than the " +
               std::to_string(maxSize) + " any file of the app may have");
    return Fd(-1);
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

// Reads a whole regular file of at most maxSize bytes into out.
template <class Buffer> bool ReadInto(const std::string& path, size_t maxSize, Buffer& out) {
  size_t size = 0;
  Fd fd = OpenToRead(path, maxSize, size);
  if (!fd.ok()) return false;
  out.resize(size);
  size_t got = 0;
  // The size is only a hint (the file may grow or shrink meanwhile); never more than the cap.
  for (;;) {
    if (got == out.size()) {
      // One byte tells whether the file goes on: the buffer grows only when it does (a file read
      // whole is not followed by a zeroed buffer twice its size).
      char probe;
      ssize_t more = ::read(fd.get(), &probe, 1);
      if (more == 0) break;
      if (more < 0 && errno == EINTR) continue;
      if (more < 0 || out.size() >= maxSize) {
        Log::Error("Could not read " + path + ": " + (more < 0 ? Reason() : "it grows past " + std::to_string(maxSize) + " bytes"));
        return false;
      }
      out.resize(std::min(maxSize, std::max<size_t>(out.size() * 2, 4096)));
      out[got++] = static_cast<typename Buffer::value_type>(probe);
      continue;
    }
    ssize_t r = ::read(fd.get(), out.data() + got, out.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      Log::Error("Could not read " + path + ": " + Reason());
      return false;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  out.resize(got);
  return true;
}

// The data folder's path relative to which path lies, or nothing when path is not inside it.
std::optional<std::string> InsideDataFolder(const std::string& path) {
  const std::string& root = DataFolder::Get();
  if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
      path[root.size()] != '/')
    return std::nullopt;
  return path.substr(root.size() + 1);
}

std::vector<std::string> Components(const std::string& relative) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= relative.size()) {
    size_t slash = relative.find('/', at);
    if (slash == std::string::npos) slash = relative.size();
    std::string part = relative.substr(at, slash - at);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    at = slash + 1;
  }
  return parts;
}

// Opens the folder that holds path, and gives the file's own name. Inside the data folder every
// folder on the way is opened without following a symbolic link (and ".." is refused), so
// nothing written through the descriptor can land outside the data folder; with create, missing
// folders are made on the way. Elsewhere (a picture shared into the user's Pictures folder) the
// folder is opened as named.
Fd OpenParent(const std::string& path, std::string& name, bool create, std::string& error) {
  std::optional<std::string> relative = InsideDataFolder(path);
  if (!relative) {
    const fs::path p(path);
    name = p.filename().string();
    const std::string dir = p.parent_path().string();
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok()) error = Reason();
    return fd;
  }
  std::vector<std::string> parts = Components(*relative);
  if (parts.empty()) {
    error = "no file name";
    return Fd();
  }
  name = parts.back();
  parts.pop_back();
  Fd fd(::open(DataFolder::Get().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.ok()) {
    error = Reason();
    return fd;
  }
  for (const std::string& part : parts) {
    if (part == "..") {
      error = "the path leaves the data folder";
      return Fd();
    }
    if (create && ::mkdirat(fd.get(), part.c_str(), 0755) != 0 && errno != EEXIST) {
      error = Reason();
      return Fd();
    }
    Fd next(::openat(fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.ok()) {
      error = errno == ELOOP || errno == ENOTDIR ? part + " is not a folder of the data folder (a link or a file)"
                                                 : Reason();
      return Fd();
    }
    fd = std::move(next);
  }
  if (name == "..") {
    error = "the path leaves the data folder";
    return Fd();
  }
  return fd;
}

// A fresh temporary file beside the target: never an existing file, never through a link. A
// leftover of the usual name (a killed write's, or a planted link) is removed, not followed; when
// something that cannot be removed holds it (a folder), a name of this process's own is taken.
// tmp is set to the name used.
Fd CreateTemporary(int dir, const std::string& name, std::string& tmp) {
  const std::string suffix(Files::kTempSuffix);
  for (int attempt = 0; attempt < 8; ++attempt) {
    tmp = attempt == 0 ? name + suffix : name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + suffix;
    Fd fd(::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.ok() || errno != EEXIST) return fd;
    Fd again(::unlinkat(dir, tmp.c_str(), 0) == 0
                 ? ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)
                 : -1);
    if (again.ok()) return again;
  }
  errno = EEXIST;
  return Fd();
}
}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxSize) {
  std::string out;
  if (!ReadInto(path, maxSize, out)) return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path, size_t maxSize) {
  std::vector<uint8_t> out;
  if (!ReadInto(path, maxSize, out)) return std::nullopt;
  return out;
}

bool Files::ReadPieces(const std::string& path, size_t maxSize, const std::function<void(std::string_view)>& each) {
  size_t size = 0;
  Fd fd = OpenToRead(path, maxSize, size);
  if (!fd.ok()) return false;
  std::string piece(std::clamp<size_t>(size + 1, 4096, kPieceSize), '\0');
  size_t total = 0;
  for (;;) {
    ssize_t r = ::read(fd.get(), piece.data(), piece.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      Log::Error("Could not read " + path + ": " + Reason());
      return false;
    }
    if (r == 0) return true;
    total += static_cast<size_t>(r);
    // The size is only a hint (the file may grow meanwhile); never more than the cap.
    if (total > maxSize) {
      Log::Error("Could not read " + path + ": it grows past " + std::to_string(maxSize) + " bytes");
      return false;
    }
    each(std::string_view(piece.data(), static_cast<size_t>(r)));
  }
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size());
}

bool Files::WriteBytes(const std::string& path, const void* data, size_t size) {
  if (const WriteFault fault = Fault(); fault && !fault(path, size)) {
    Log::Error("Could not write " + path + ": no space left on device");
    return false;
  }
  std::string name, error;
  Fd dir = OpenParent(path, name, false, error);
  if (!dir.ok()) {
    Log::Error("Could not write " + path + ": " + error);
    return false;
  }
  std::string tmp;
  Fd fd = CreateTemporary(dir.get(), name, tmp);
  if (!fd.ok()) {
    Log::Error("Could not write " + path + ": " + Reason());
    return false;
  }
  bool ok = WriteAll(fd.get(), static_cast<const uint8_t*>(data), size) && ::fsync(fd.get()) == 0;
  int err = errno;
  ok = (::close(fd.Release()) == 0) && ok;
  if (!ok) {
    ::unlinkat(dir.get(), tmp.c_str(), 0);
    Log::Error("Could not write " + path + ": " + std::strerror(err));
    return false;
  }
  // A link at the target's name is replaced, not followed.
  if (::renameat(dir.get(), tmp.c_str(), dir.get(), name.c_str()) != 0) {
    err = errno;
    ::unlinkat(dir.get(), tmp.c_str(), 0);
    Log::Error("Could not write " + path + ": " + std::strerror(err));
    return false;
  }
  ::fsync(dir.get());  // makes the rename itself durable
  Durability::NoteCommit();
  return true;
}

int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  // Folders that are links are not entered: what lies behind them is not the app's.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().string();
    if (!path.ends_with(kTempSuffix)) continue;
    std::error_code entryError;  // one entry that cannot be looked at does not end the sweep
    const fs::file_status st = it->symlink_status(entryError);
    if (entryError || (!fs::is_regular_file(st) && !fs::is_symlink(st))) continue;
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

bool Files::NameExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
  std::string name, error;
  Fd dir = OpenParent(path, name, false, error);
  if (!dir.ok()) {
    if (!NameExists(path)) return true;  // no folder, no file
    Log::Error("Could not delete " + path + ": " + error);
    return false;
  }
  if (::unlinkat(dir.get(), name.c_str(), 0) == 0) {
    Durability::NoteCommit();
    return true;
  }
  if (errno == ENOENT) return true;
  Log::Error("Could not delete " + path + ": " + Reason());
  return false;
}

bool Files::CreateDirectories(const std::string& path) {
  if (InsideDataFolder(path)) {
    if (!Files::IsDirectory(DataFolder::Get()) && !CreateDirectories(DataFolder::Get())) return false;
    std::string name, error;
    Fd dir = OpenParent(path, name, true, error);
    bool ok = dir.ok() && (::mkdirat(dir.get(), name.c_str(), 0755) == 0 || errno == EEXIST);
    if (ok) {
      Fd made(::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      ok = made.ok();
      if (!ok) error = name + " is not a folder of the data folder (a link or a file)";
    } else if (dir.ok()) {
      error = Reason();
    }
    if (!ok) Log::Error("Could not create folder " + path + ": " + error);
    return ok;
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec && !fs::is_directory(path, ec)) {
    Log::Error("Could not create folder " + path + ": " + ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> Files::List(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

void Files::SetWriteFault(WriteFault fault) {
  // A hook set applies to the writes handed over after it, not to those the writer still holds.
  FileWriter::WaitIdle();
  std::lock_guard hold(Hook().lock);
  Hook().fault = std::move(fault);
}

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
