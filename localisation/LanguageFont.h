// The font handle the language code hands to text elements, and the faces the app ships with.
#pragma once
#include <memory>

namespace eng {
class Font;
}

using LanguageFont = std::shared_ptr<eng::Font>;
