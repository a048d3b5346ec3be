// Regional date formats through ICU, in the local time zone.
#include "platform/time/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace eng {
namespace {
std::string& LocaleOverride() {
  static std::string s;
  return s;
}

std::string EnvLocale() {
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find('.'));
    s = s.substr(0, s.find('@'));
    if (s == "C" || s == "POSIX") continue;
    return s;
  }
  return "en_US";
}

std::unique_ptr<icu::DateFormat> MakeFormat() {
  icu::Locale loc(RegionalDates::Locale().c_str());
  std::unique_ptr<icu::DateFormat> f(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, loc));
  if (!f) return f;
  // Years in full, so that a date reads back the same in any century.
  if (auto* sdf = dynamic_cast<icu::SimpleDateFormat*>(f.get())) {
    icu::UnicodeString pattern;
    sdf->toPattern(pattern);
    if (pattern.indexOf(u"yyyy") < 0) {
      pattern.findAndReplace(u"yy", u"y");
      sdf->applyPattern(pattern);
    }
  }
  f->setLenient(false);
  return f;
}
}  // namespace

DateTime DateTime::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void RegionalDates::SetLocale(const std::string& localeId) { LocaleOverride() = localeId; }
std::string RegionalDates::Locale() { return LocaleOverride().empty() ? EnvLocale() : LocaleOverride(); }

std::string RegionalDates::Format(const DateTime& t) {
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(icu::Locale(Locale().c_str()), err));
  auto fmt = MakeFormat();
  if (U_FAILURE(err) || !fmt) return {};
  cal->clear();
  cal->set(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
  UDate when = cal->getTime(err);
  if (U_FAILURE(err)) return {};
  icu::UnicodeString out;
  fmt->format(when, out);
  std::string s;
  out.toUTF8String(s);
  return s;
}

std::optional<DateTime> RegionalDates::Parse(std::string_view text) {
  auto fmt = MakeFormat();
  if (!fmt) return std::nullopt;
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition pos(0);
  UDate when = fmt->parse(u, pos);
  if (pos.getIndex() == 0 || pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) return std::nullopt;
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(icu::Locale(Locale().c_str()), err));
  if (U_FAILURE(err)) return std::nullopt;
  cal->setTime(when, err);
  DateTime t;
  t.year = cal->get(UCAL_YEAR, err);
  if (cal->get(UCAL_ERA, err) == 0) t.year = 1 - t.year;
  t.month = cal->get(UCAL_MONTH, err) + 1;
  t.day = cal->get(UCAL_DATE, err);
  t.hour = cal->get(UCAL_HOUR_OF_DAY, err);
  t.minute = cal->get(UCAL_MINUTE, err);
  t.second = cal->get(UCAL_SECOND, err);
  if (U_FAILURE(err)) return std::nullopt;
  return t;
}

}  // namespace eng
