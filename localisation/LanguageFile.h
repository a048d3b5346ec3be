// Reading a language file: an XML document whose root's direct children, by position, hold the
// texts. Names of the children are not looked at; a child's value is all the text inside it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct LanguageFileContent {
  bool wellFormed = false;
  std::string error;                  // the parser's description when not well formed
  std::vector<std::string> children;  // the root's child elements' text, in document order
};

LanguageFileContent ParseLanguageFile(std::string_view xml);

// Number of children of a complete language file (positions 0..53).
inline constexpr int kLanguageFileChildren = 54;
// A file may hold one more text after those: the alert for a design that could not be saved.
// Files without it are complete all the same; the built-in text stands in for it.
inline constexpr int kNotSavedPosition = 54;
