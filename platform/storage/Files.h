// Whole-file storage. Every write is atomic: a fresh temporary file beside the target is written,
// flushed to disk and renamed over it, so a crash leaves either the old file or the new one.
// Under the data folder no write, folder creation or deletion follows a symbolic link: what the
// app changes there stays there. Reads take regular files only, up to a size cap, and never
// block on a FIFO or a device; no operation throws.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Files {
  // Larger than any file the app reads (a design texture of the largest picture size it decodes
  // is far below this; the biggest resource is under a megabyte).
  static constexpr size_t kMaxReadSize = 64u << 20;
  // Nothing (logged, unless the file is simply missing) for what is not a regular file, a file
  // larger than maxSize, or a read error.
  static std::optional<std::string> ReadText(const std::string& path, size_t maxSize = kMaxReadSize);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, size_t maxSize = kMaxReadSize);
  // The same file a piece of up to kPieceSize bytes at a time, for a file too long to hold whole
  // beside what is made of it. False (logged as above, or a read error) when it cannot be read;
  // pieces given before an error count for nothing.
  static constexpr size_t kPieceSize = 1u << 20;
  static bool ReadPieces(const std::string& path, size_t maxSize, const std::function<void(std::string_view)>& each);
  // False (with a logged error) when the file could not be written; the old file is then intact.
  static bool WriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, const void* data, size_t size);
  static bool Exists(const std::string& path);      // something readable by that name (links followed)
  static bool NameExists(const std::string& path);  // anything by that name, a dangling link too
  static bool IsDirectory(const std::string& path);
  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(const std::string& path);
  static bool CreateDirectories(const std::string& path);
  static std::vector<std::string> List(const std::string& dir);  // names, sorted

  // The suffix of temporary files; a file ending in it is never a finished file.
  static constexpr std::string_view kTempSuffix = ".tmp~";
  // Deletes the temporary files under dir (its subfolders too, not folders behind links) that a
  // process killed in the middle of a write left behind, and links named like them; each is
  // logged. Only for start-up: a write still running in
  // another process would lose its temporary file and fail (logged, its old file intact).
  static int RemoveLeftoverTemporaries(const std::string& dir);

  // Test hook: called before each write with the target path and the bytes about to be written,
  // on the thread that writes; returning false makes that write fail as a full disk would
  // (nothing renamed), and taking its time makes it as slow as a busy disk. Setting it first
  // waits for the file writer to finish what it holds.
  using WriteFault = std::function<bool(const std::string& path, size_t size)>;
  static void SetWriteFault(WriteFault fault);
};

// The app's persistent data folder (preferences and saved designs live under it).
struct DataFolder {
  static void Set(const std::string& dir);
  // The folder set by --data-dir, else $XDG_DATA_HOME/eggstudio or ~/.local/share/eggstudio.
  static const std::string& Get();
  static std::string DefaultPath();
};

}  // namespace eng
