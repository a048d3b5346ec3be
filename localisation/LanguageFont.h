// The font handle the language manager hands to text elements, and the faces the app ships with.
#pragma once
#include "platform/text/Font.h"

using LanguageFont = eng::FontPtr;

// Drawn with the fallback font: Latin with Polish and Turkish letters, Cyrillic, Greek and the
// Arabic presentation forms are all in this one face; Chinese and Japanese come from the CJK
// faces of its fallback chain. Both families are Debian font packages (scripts/packages.txt).
inline constexpr const char* kFallBackFontFamily = "DejaVu Sans";
inline constexpr const char* kKoreanFontFamily = "Noto Sans CJK KR";
