// The Arabic shaper on ICU: u_shapeArabic joins the letters (in logical order), ubidi then writes
// each line in visual order.
#include "platform/text/ArabicShaper.h"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// Arabic vowel and Quranic marks: the combining marks of the Arabic block.
bool IsArabicMark(UChar32 c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
         c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

bool HasRightToLeft(const icu::UnicodeString& s) {
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
    UCharDirection d = u_charDirection(s.char32At(i));
    if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

icu::UnicodeString StripMarks(const icu::UnicodeString& s) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
    UChar32 c = s.char32At(i);
    if (!IsArabicMark(c)) out.append(c);
  }
  return out;
}

// One line, no '\n' inside. Returns false on an ICU failure (the caller keeps the input).
bool ShapeLine(const icu::UnicodeString& line, const ArabicShapeOptions& options, icu::UnicodeString& out) {
  if (!HasRightToLeft(line)) {
    out = line;
    return true;
  }
  icu::UnicodeString logical = options.keepVowelMarks ? line : StripMarks(line);

  uint32_t shapeFlags = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
  if (options.convertDigits) shapeFlags |= U_SHAPE_DIGITS_EN2AN | U_SHAPE_DIGIT_TYPE_AN;
  UErrorCode err = U_ZERO_ERROR;
  // Shaping never grows the text (lam + alef may shrink it); leave room anyway.
  std::vector<UChar> shaped(static_cast<size_t>(logical.length()) * 2 + 8);
  int32_t shapedLen = u_shapeArabic(logical.getBuffer(), logical.length(), shaped.data(),
                                    static_cast<int32_t>(shaped.size()), shapeFlags, &err);
  if (U_FAILURE(err)) return false;

  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
  if (!bidi) return false;
  ubidi_setPara(bidi.get(), shaped.data(), shapedLen, UBIDI_DEFAULT_LTR, nullptr, &err);
  if (U_FAILURE(err)) return false;
  uint16_t writeFlags = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS;
  if (options.keepVowelMarks) writeFlags |= UBIDI_KEEP_BASE_COMBINING;
  std::vector<UChar> visual(static_cast<size_t>(shapedLen) + 8);
  int32_t visualLen = ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                                           writeFlags, &err);
  if (U_FAILURE(err)) return false;
  out = icu::UnicodeString(visual.data(), visualLen);
  return true;
}

bool IsValidUtf8(std::string_view s) {
  int32_t i = 0, n = static_cast<int32_t>(s.size());
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  while (i < n) {
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

// Reorders one line with the paragraph level fixed. With a right-to-left base the text has two
// levels only (right-to-left runs and the left-to-right runs inside them), and reordering it is
// its own inverse, so the same call turns display order into reading order and back.
std::u32string Reorder(std::u32string_view line, UBiDiLevel level) {
  icu::UnicodeString in = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(line.data()),
                                                        static_cast<int32_t>(line.size()));
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
  if (!bidi) return std::u32string(line);
  ubidi_setPara(bidi.get(), in.getBuffer(), in.length(), level, nullptr, &err);
  std::vector<UChar> out(static_cast<size_t>(in.length()) + 8);
  int32_t n = U_SUCCESS(err) ? ubidi_writeReordered(bidi.get(), out.data(), static_cast<int32_t>(out.size()),
                                                    UBIDI_DO_MIRRORING, &err)
                             : 0;
  if (U_FAILURE(err)) return std::u32string(line);
  icu::UnicodeString reordered(out.data(), n);
  std::u32string result(static_cast<size_t>(reordered.countChar32()), U'\0');
  reordered.toUTF32(reinterpret_cast<UChar32*>(result.data()), static_cast<int32_t>(result.size()), err);
  return U_FAILURE(err) ? std::u32string(line) : result;
}

bool IsRightToLeft(char32_t c) {
  UCharDirection d = u_charDirection(static_cast<UChar32>(c));
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

}  // namespace

ArabicShaper::ReadingLine ArabicShaper::ToReadingOrder(std::u32string_view line) {
  int rtl = 0, ltr = 0, first = 0, last = 0;  // first/last strong letter: 1 right-to-left, -1 not
  for (char32_t c : line) {
    int dir = IsRightToLeft(c) ? 1 : u_charDirection(static_cast<UChar32>(c)) == U_LEFT_TO_RIGHT ? -1 : 0;
    if (dir == 0) continue;
    (dir > 0 ? rtl : ltr)++;
    if (first == 0) first = dir;
    last = dir;
  }
  bool fromRight = rtl > 0 && (first > 0 || (last > 0 && rtl >= ltr));
  if (!fromRight) return {std::u32string(line), false};
  return {Reorder(line, 1), true};
}

std::u32string ArabicShaper::ToDisplayOrder(std::u32string_view piece, bool rightToLeft) {
  return rightToLeft ? Reorder(piece, 1) : std::u32string(piece);
}

std::string ArabicShaper::Shape(std::string_view utf8, ArabicShapeOptions options) {
  if (!IsValidUtf8(utf8)) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu::UnicodeString result;
  int32_t start = 0;
  while (start <= text.length()) {
    int32_t end = text.indexOf(static_cast<UChar>(u'\n'), start);
    if (end < 0) end = text.length();
    icu::UnicodeString line(text, start, end - start), shaped;
    if (!ShapeLine(line, options, shaped)) return std::string(utf8);
    result.append(shaped);
    if (end < text.length()) result.append(static_cast<UChar>(u'\n'));
    start = end + 1;
  }
  std::string out;
  result.toUTF8String(out);
  return out;
}

}  // namespace eng
