// Rich-text markup removal for drawing and measuring.
#include "platform/text/RichText.h"

namespace eng {

// Copies the text byte by byte, skipping from '<' to the next '>' when a known tag follows the
// '<'.
std::string StripRichText(const std::string& text) {
  static const char* kTags[] = {"b>", "/b>", "i>", "/i>", "color=", "/color>", "size=", "/size>"};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      bool tag = false;
      for (const char* t : kTags)
        if (text.compare(i + 1, std::char_traits<char>::length(t), t) == 0) tag = true;
      size_t end = text.find('>', i);
      // "<color=red>Hi</color>" gives "Hi"; an unknown tag, or one with no '>', stays in the text.
      if (tag && end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace eng
