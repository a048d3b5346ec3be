// Regional date formats through ICU, in the local time zone. The fields of a DateTime are
// Gregorian whatever calendar the convention shows (Persian, Buddhist, ...); reading is lenient
// about what other writers of the same convention vary: the space before AM/PM (plain, no-break
// or narrow no-break), the comma between date and time, and two- or four-digit years.
#include "platform/time/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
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

// Years in full, so that a date reads back the same in any century.
void FullYears(icu::UnicodeString& pattern) {
  if (pattern.indexOf(u"yyyy") < 0) pattern.findAndReplace(u"yy", u"y");
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat() {
  icu::Locale loc(RegionalDates::Locale().c_str());
  std::unique_ptr<icu::DateFormat> f(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, loc));
  auto* sdf = dynamic_cast<icu::SimpleDateFormat*>(f.get());
  if (!sdf) return nullptr;
  f.release();
  std::unique_ptr<icu::SimpleDateFormat> out(sdf);
  icu::UnicodeString pattern;
  out->toPattern(pattern);
  FullYears(pattern);
  out->applyPattern(pattern);
  out->setLenient(false);
  return out;
}

std::unique_ptr<icu::GregorianCalendar> Gregorian() {
  UErrorCode err = U_ZERO_ERROR;
  auto cal = std::make_unique<icu::GregorianCalendar>(err);
  if (U_FAILURE(err)) return nullptr;
  cal->setLenient(false);
  return cal;
}

// The spaces that writers put between a time and its AM/PM, or around other separators, read as
// one plain space; the marks that only steer right-to-left display are dropped.
icu::UnicodeString Normalised(const icu::UnicodeString& in) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < in.length(); ++i) {
    const char16_t c = in.charAt(i);
    if (c == u'\u200e' || c == u'\u200f' || c == u'\u061c') continue;
    const bool space = c == u' ' || c == u'\u00a0' || c == u'\u202f' || c == u'\u2009';
    if (space) {
      if (out.length() > 0 && out.charAt(out.length() - 1) != u' ') out.append(u' ');
      continue;
    }
    out.append(c);
  }
  while (out.length() > 0 && out.charAt(out.length() - 1) == u' ') out.truncate(out.length() - 1);
  return out;
}

icu::UnicodeString PatternOf(const icu::DateFormat& f) {
  icu::UnicodeString p;
  if (auto* sdf = dynamic_cast<const icu::SimpleDateFormat*>(&f)) sdf->toPattern(p);
  return p;
}

// The patterns a date of the current convention is read with: the convention's own, and its
// date and time joined by a comma and a space, or by a space alone.
std::vector<icu::UnicodeString> ReadPatterns() {
  icu::Locale loc(RegionalDates::Locale().c_str());
  std::vector<icu::UnicodeString> out;
  auto add = [&out](icu::UnicodeString p) {
    FullYears(p);
    p = Normalised(p);
    for (const auto& q : out)
      if (q == p) return;
    out.push_back(p);
  };
  std::unique_ptr<icu::DateFormat> both(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, loc));
  std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, loc));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, loc));
  if (both) add(PatternOf(*both));
  if (date && time) {
    const icu::UnicodeString d = PatternOf(*date), t = PatternOf(*time);
    add(d + u", " + t);
    add(d + u" " + t);
  }
  return out;
}

std::optional<DateTime> FieldsOf(UDate when) {
  thread_local std::unique_ptr<icu::GregorianCalendar> cal = Gregorian();
  if (!cal) return std::nullopt;
  UErrorCode err = U_ZERO_ERROR;
  cal->setTime(when, err);
  DateTime t;
  t.year = cal->get(UCAL_YEAR, err);
  if (cal->get(UCAL_ERA, err) == icu::GregorianCalendar::BC) t.year = 1 - t.year;
  t.month = cal->get(UCAL_MONTH, err) + 1;
  t.day = cal->get(UCAL_DATE, err);
  t.hour = cal->get(UCAL_HOUR_OF_DAY, err);
  t.minute = cal->get(UCAL_MINUTE, err);
  t.second = cal->get(UCAL_SECOND, err);
  if (U_FAILURE(err)) return std::nullopt;
  return t;
}

std::optional<UDate> ParseWith(icu::SimpleDateFormat& fmt, const icu::UnicodeString& text) {
  icu::ParsePosition pos(0);
  const UDate when = fmt.parse(text, pos);
  if (pos.getIndex() == 0 || pos.getErrorIndex() >= 0 || pos.getIndex() != text.length()) return std::nullopt;
  return when;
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

namespace {

// What reading and writing in one convention needs, made once per convention and thread: ICU
// builds a formatter from the locale's data in tens of microseconds, and a long index reads and
// writes thousands of dates.
struct Formats {
  std::string locale;
  std::unique_ptr<icu::SimpleDateFormat> write;
  std::unique_ptr<icu::GregorianCalendar> calendar;
  std::vector<icu::UnicodeString> patterns;
  // One formatter per read pattern, in the convention's calendar; and, made when first needed,
  // the same with the Gregorian calendar (for conventions of another calendar).
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> read, readGregorian;
  bool gregorianConvention = true;
};

Formats* Current() {
  thread_local Formats f;
  const std::string locale = RegionalDates::Locale();
  if (f.write && f.locale == locale) return &f;
  f = Formats{};
  f.write = MakeFormat();
  f.calendar = Gregorian();
  if (!f.write || !f.calendar) {
    f.write.reset();
    return nullptr;
  }
  f.locale = locale;
  f.patterns = ReadPatterns();
  for (const icu::UnicodeString& pattern : f.patterns) {
    f.read.emplace_back(static_cast<icu::SimpleDateFormat*>(f.write->clone()));
    f.read.back()->applyPattern(pattern);
  }
  f.gregorianConvention = f.write->getCalendar()->getDynamicClassID() == icu::GregorianCalendar::getStaticClassID();
  return &f;
}

std::optional<DateTime> ReadWith(std::vector<std::unique_ptr<icu::SimpleDateFormat>>& formats, const icu::UnicodeString& u) {
  for (auto& fmt : formats)
    if (std::optional<UDate> when = ParseWith(*fmt, u)) return FieldsOf(*when);
  return std::nullopt;
}

}  // namespace

std::string RegionalDates::Format(const DateTime& t) {
  Formats* f = Current();
  if (!f) return {};
  UErrorCode err = U_ZERO_ERROR;
  f->calendar->clear();
  f->calendar->set(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
  const UDate when = f->calendar->getTime(err);
  if (U_FAILURE(err)) return {};
  icu::UnicodeString out;
  f->write->format(when, out);
  std::string s;
  out.toUTF8String(s);
  return s;
}

std::optional<DateTime> RegionalDates::Parse(std::string_view text) {
  Formats* f = Current();
  if (!f) return std::nullopt;
  const icu::UnicodeString u =
      Normalised(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
  if (u.isEmpty()) return std::nullopt;
  std::optional<DateTime> read = ReadWith(f->read, u);
  // Earlier versions wrote the Gregorian numbers into conventions of another calendar (a Persian
  // date showed the Gregorian year 2026, which reads as centuries ahead): such a text reads with
  // the Gregorian calendar.
  const bool farAhead = read && read->year > DateTime::Now().year + 200;
  if ((read && !farAhead) || f->gregorianConvention) return read;
  if (f->readGregorian.empty()) {
    for (size_t i = 0; i < f->read.size(); ++i) {
      f->readGregorian.emplace_back(static_cast<icu::SimpleDateFormat*>(f->read[i]->clone()));
      if (auto cal = Gregorian()) f->readGregorian.back()->adoptCalendar(cal.release());
      f->readGregorian.back()->applyPattern(f->patterns[i]);
    }
  }
  if (std::optional<DateTime> gregorian = ReadWith(f->readGregorian, u)) return gregorian;
  return read;
}

}  // namespace eng
