// Design numbers and the file names built from them.
#include "catalogue/SaveItem.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

std::optional<int> SavePaths::ParseDesignNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (!IsValidDesignNumber(n)) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<int> SavePaths::ReadIndexNumber(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(space) - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  return ParseDesignNumber(text);
}

namespace {
std::string InDataFolder(const std::string& name) { return eng::DataFolder::Get() + "/" + name; }

std::string Named(const char* prefix, int n, const char* suffix) {
  if (!SavePaths::IsValidDesignNumber(n)) {
    eng::Log::Error("Neispravan broj dizajna: " + std::to_string(n));
    return "";
  }
  return InDataFolder(std::string(prefix) + std::to_string(n) + suffix);
}
}  // namespace

std::string SavePaths::IndexFile() { return InDataFolder("Save/XML/SavedItems.xml"); }
std::string SavePaths::DesignFile(int n) { return Named("Save/XML/EggSave", n, ".xml"); }
std::string SavePaths::MainTexFile(int n) { return Named("MainTex", n, ".png"); }
std::string SavePaths::MaskFile(int n) { return Named("Maskazasljokice", n, ".png"); }
std::string SavePaths::ThumbFile(int n) { return Named("thumbScreenShoot", n, ".png"); }
std::string SavePaths::DeletingMarkerFile(int n) { return Named("Save/XML/EggSave", n, ".deleting~"); }
std::string SavePaths::BundledDesignResource(int n) { return "XML/EggSave" + std::to_string(n); }
