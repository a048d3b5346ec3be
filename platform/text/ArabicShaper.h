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
};

}  // namespace eng
