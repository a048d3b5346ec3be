// A saved design's entry in the index of saved designs, and the names of the files that hold
// one design. Entries are shared by reference (SaveItemPtr); removal compares by reference.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

class SaveItem {
 public:
  // A date in the year 2000 means that no date was recorded.
  static constexpr eng::DateTime kNoDate{2000, 1, 1, 0, 0, 0};

  SaveItem() = default;
  SaveItem(int designNumber, eng::DateTime savedOn) : indexName(designNumber), date_(savedOn) {}
  // An entry read from the index whose date text (texts[offset, offset + length), kept alive by
  // the entry) is read under the regional convention only when the date is first asked for: a
  // long index opens without reading thousands of dates nobody looks at.
  SaveItem(int designNumber, std::shared_ptr<const std::string> texts, uint32_t offset, uint32_t length);
  // An entry whose date text did not read under the current convention (the region changed
  // since it was written): it is written back unchanged so it is not lost.
  static std::shared_ptr<SaveItem> WithUnreadDate(int designNumber, std::string text);

  int indexName = 0;  // the design number; names all files of the design

  // The date; kNoDate when none was recorded or its text does not read.
  const eng::DateTime& date() const;
  // The date text that did not read as a date, or "".
  std::string_view unreadDate() const;
  bool HasDate() const { return date().year != 2000; }
  // The index's "date" text: "-" for none; a text not read yet, or one that did not read, as it
  // stood in the index; otherwise the date in the current convention.
  std::string IndexText() const;

 private:
  enum class DateState : uint8_t { Known, Pending, Unread };
  std::string_view Text() const;

  mutable eng::DateTime date_ = kNoDate;
  mutable DateState state_ = DateState::Known;
  uint32_t offset_ = 0, length_ = 0;
  std::shared_ptr<const std::string> texts_;
};

using SaveItemPtr = std::shared_ptr<SaveItem>;

// Where the files of design n lie. Numbers come from stored data, so every path is built from
// a checked number only: a design number is a decimal integer in 0..kMaxDesignNumber.
struct SavePaths {
  static constexpr int kMaxDesignNumber = 999'999'999;
  static constexpr int kFirstUserDesign = 2;  // 0 and 1 are the designs that come with the app
  // The largest index the app reads (some fifteen million entries at under 70 bytes each): above
  // the limit of other files, so an index the app wrote is not refused at the next start.
  static constexpr size_t kMaxIndexBytes = size_t{1} << 30;

  static bool IsValidDesignNumber(long long n) { return n >= 0 && n <= kMaxDesignNumber; }
  // The number written as plain decimal digits (no sign, no spaces, at most nine digits), or
  // nothing.
  static std::optional<int> ParseDesignNumber(std::string_view text);
  // The number of an index entry: a decimal integer, with surrounding white space, a leading "+"
  // and leading zeros allowed as other writers of the index put them; nothing for anything else.
  static std::optional<int> ReadIndexNumber(std::string_view text);

  // Full paths under the data folder. Each returns "" (and logs an error) for an invalid n.
  static std::string IndexFile();                 // "Save/XML/SavedItems.xml"
  static std::string DesignFile(int n);           // "Save/XML/EggSave<n>.xml"
  static std::string MainTexFile(int n);          // "MainTex<n>.png"
  static std::string MaskFile(int n);             // "Maskazasljokice<n>.png"
  static std::string ThumbFile(int n);            // "thumbScreenShoot<n>.png"
  // Written before the index entry of design n is removed and deleted after its files: a start
  // that finds it knows the deletion was under way ("Save/XML/EggSave<n>.deleting~").
  static std::string DeletingMarkerFile(int n);
  // The app resource holding the design file of a bundled design (0 or 1), "XML/EggSave<n>".
  static std::string BundledDesignResource(int n);
  static bool IsBundled(int n) { return n == 0 || n == 1; }
};
