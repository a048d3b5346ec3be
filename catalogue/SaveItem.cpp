// Design numbers and the file names built from them.
#include "catalogue/SaveItem.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

// The text is a slice of a string that many entries may share; holding texts_ keeps that whole
// string alive as long as any of them lives.
SaveItem::SaveItem(int designNumber, std::shared_ptr<const std::string> texts, uint32_t offset, uint32_t length)
    : indexName(designNumber), state_(DateState::Pending), offset_(offset), length_(length), texts_(std::move(texts)) {}

std::shared_ptr<SaveItem> SaveItem::WithUnreadDate(int designNumber, std::string text) {
  // Measured before the move below empties the text.
  const auto length = static_cast<uint32_t>(text.size());
  auto item = std::make_shared<SaveItem>(designNumber, std::make_shared<const std::string>(std::move(text)), 0, length);
  // Unread instead of Pending: the index reader has already tried this text and noted the failure,
  // so date() must neither parse nor warn again.
  item->state_ = DateState::Unread;
  return item;
}

std::string_view SaveItem::Text() const {
  return texts_ ? std::string_view(*texts_).substr(offset_, length_) : std::string_view{};
}

// Parses a Pending text on the first call and keeps the outcome, so a bad date is reported once;
// on failure date_ is left as it was.
const eng::DateTime& SaveItem::date() const {
  if (state_ != DateState::Pending) return date_;
  if (std::optional<eng::DateTime> d = eng::RegionalDates::Parse(Text())) {
    date_ = *d;
    state_ = DateState::Known;
  } else {
    eng::Log::Warning("ReadXMLsavedDesign: the date \"" + std::string(Text()) + "\" of entry " + std::to_string(indexName) +
                      " does not read under " + eng::RegionalDates::Locale() + "; kept as written");
    state_ = DateState::Unread;
  }
  return date_;
}

std::string_view SaveItem::unreadDate() const {
  // Settles a Pending entry first, since only then is it known whether the text reads.
  date();
  return state_ == DateState::Unread ? Text() : std::string_view{};
}

std::string SaveItem::IndexText() const {
  // Pending and Unread texts go back exactly as read, so rewriting the index neither parses nor
  // loses them.
  if (state_ != DateState::Known) return std::string(Text());
  if (!HasDate()) return "-";
  return eng::RegionalDates::Format(date_);
}

std::optional<int> SavePaths::ParseDesignNumber(std::string_view text) {
  // Nine digits at most keep the value within int. Leading zeros pass ("007" gives 7), so
  // DesignFilesOnDisk compares the number with its digits again.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (!IsValidDesignNumber(n)) return std::nullopt;
  return static_cast<int>(n);
}

// More lenient than ParseDesignNumber: " +0000000012 " is trimmed, loses its plus and then its
// zeros, and gives 12. Zeros go before the nine-character limit applies, and a lone "0" stays.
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

// An invalid number gives an empty path, which callers must check before using it.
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
