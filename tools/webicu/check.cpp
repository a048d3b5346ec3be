// Prints what the app asks of ICU, for every locale of the kept language families: a design's
// date written with the app's own patterns (short date, medium time), those dates read back, and
// the Arabic shaping and bidi the text layout uses. Run once on the full data file and once on
// the cut one (ICU_DATA), the two outputs must be the same. Run it with a libicudata that holds no
// data (LD_LIBRARY_PATH): ICU looks there for any item the file lacks. Built for the page's own
// ICU and run under node, it shows that library answers as the system's does.
//   check [--data DIR] FAMILY...   (language codes, e.g. ar de en; the data folder is DIR, else
//                                   ICU_DATA's)
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/putil.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

namespace {
std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string PatternOf(const icu::DateFormat* f) {
  icu::UnicodeString p;
  if (auto* sdf = dynamic_cast<const icu::SimpleDateFormat*>(f)) sdf->toPattern(p);
  return Utf8(p);
}

void Dates(const icu::Locale& loc) {
  std::unique_ptr<icu::DateFormat> both(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, loc));
  std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, loc));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, loc));
  if (!both || !date || !time) {
    std::printf("%s: no format\n", loc.getName());
    return;
  }
  std::printf("%s: [%s] [%s] [%s]\n", loc.getName(), PatternOf(both.get()).c_str(), PatternOf(date.get()).c_str(),
              PatternOf(time.get()).c_str());
  UErrorCode err = U_ZERO_ERROR;
  icu::GregorianCalendar cal(err);
  const int when[][6] = {{2026, 0, 3, 7, 8, 44}, {1999, 11, 31, 23, 59, 59}, {2031, 6, 14, 12, 0, 0}};
  for (const auto& w : when) {
    cal.clear();
    cal.set(w[0], w[1], w[2], w[3], w[4], w[5]);
    const UDate at = cal.getTime(err);
    icu::UnicodeString text;
    both->format(at, text);
    icu::ParsePosition pos(0);
    const UDate back = both->parse(text, pos);
    std::printf("  %s -> %.0f (%d)\n", Utf8(text).c_str(), back, pos.getIndex());
  }
}

void Arabic() {
  const icu::UnicodeString in = icu::UnicodeString::fromUTF8("حذف هذا التصميم؟ Egg 12");
  UErrorCode err = U_ZERO_ERROR;
  std::vector<UChar> shaped(in.length() * 2 + 8);
  const int32_t n = u_shapeArabic(in.getBuffer(), in.length(), shaped.data(), static_cast<int32_t>(shaped.size()),
                                  U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &err);
  std::printf("shape %s:", u_errorName(err));
  for (int32_t i = 0; i < n; ++i) std::printf(" %04x", shaped[i]);
  UBiDi* bidi = ubidi_open();
  err = U_ZERO_ERROR;
  ubidi_setPara(bidi, in.getBuffer(), in.length(), UBIDI_DEFAULT_RTL, nullptr, &err);
  std::printf("\nbidi %s runs %d:", u_errorName(err), ubidi_countRuns(bidi, &err));
  for (int32_t i = 0; i < in.length(); ++i) std::printf(" %d", ubidi_getLevelAt(bidi, i));
  std::printf("\n");
  ubidi_close(bidi);
}
}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--data") {
    u_setDataDirectory(argv[2]);
    first = 3;
  }
  for (const char* zone : {"UTC", "Europe/Belgrade", "America/Sao_Paulo", "Asia/Tokyo"}) {
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    std::printf("zone %s\n", zone);
    int32_t count = 0;
    const icu::Locale* all = icu::Locale::getAvailableLocales(count);
    for (int a = first; a < argc; ++a) {
      const std::string family = argv[a];
      Dates(icu::Locale(family.c_str()));
      for (int32_t i = 0; i < count; ++i)
        if (family == all[i].getLanguage()) Dates(all[i]);
    }
    // What a browser can hand over as its language: tags the families do not list themselves.
    for (const char* tag : {"zh_Hant-TW", "sr_Latn-RS", "en_NL", "pt_PT", "de_AT", "en_US_POSIX"}) Dates(icu::Locale(tag));
  }
  Arabic();
  return 0;
}
