// Arabic shaping for text drawn glyph by glyph from left to right: letters become their joined
// presentation forms (U+FB50..U+FDFF, U+FE70..U+FEFF) and each line comes back in display order.
#pragma once
#include <string>
#include <string_view>

namespace eng {

struct ArabicShapeOptions {
  bool keepVowelMarks = false;   // off: the marks (tashkeel, U+064B..U+065F and kin) are dropped
  bool convertDigits = false;    // on: European digits become Eastern Arabic ones (U+0660..)
};

struct ArabicShaper {
  // UTF-8 in, UTF-8 out. Each line ("\n"-separated) is reordered on its own, its base direction
  // taken from its first strong letter, so an Arabic line reads right to left with Latin words
  // and numbers inside kept left to right. Text without Arabic comes back unchanged. Invalid
  // UTF-8 comes back as it was.
  static std::string Shape(std::string_view utf8, ArabicShapeOptions options = {});

  // Wrapping a line that Shape() wrote must follow reading order, else a right-to-left sentence
  // starts on its last line. ToReadingOrder turns one display-order line (no '\n') back: a line
  // reads from the right when its first strong letter is right-to-left, or when its last one is
  // and such letters are the majority (Shape() puts a right-to-left line's first letter at its
  // right end). A line that reads from the left comes back unchanged.
  struct ReadingLine {
    std::u32string text;
    bool rightToLeft = false;
  };
  static ReadingLine ToReadingOrder(std::u32string_view displayLine);
  // A piece of a reading-order line (one wrapped line of it) in display order again.
  static std::u32string ToDisplayOrder(std::u32string_view readingPiece, bool rightToLeft);
};

}  // namespace eng
