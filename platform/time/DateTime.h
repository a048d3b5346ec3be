// Local date and time, written and read in the user's regional convention: the short date
// followed by the long time (en_US "12/23/26, 7:08:44 AM", de_DE "23.12.26, 07:08:44").
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  static DateTime Now();
};

struct RegionalDates {
  // The convention in use: set explicitly, else from LC_ALL / LC_TIME / LANG, else en_US.
  static void SetLocale(const std::string& localeId);
  static std::string Locale();
  static std::string Format(const DateTime& t);
  // Nothing when the text is not a date and time in the current convention.
  static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace eng
