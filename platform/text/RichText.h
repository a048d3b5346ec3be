// Rich-text markup: the tags a text element may carry, which are not drawn.
#pragma once
#include <string>

namespace eng {

// The text as drawn: rich-text tags (<b>, <i>, <color=...>, <size=...> and their ends) removed.
std::string StripRichText(const std::string& text);

}  // namespace eng
