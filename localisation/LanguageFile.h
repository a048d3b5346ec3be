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
// A file may hold more texts after those, each optional: a complete file that stops before one
// gets its built-in text. In order: the alert for a design that could not be saved, the
// question before leaving the app, the notice that a shared picture is in the Pictures folder,
// the question before leaving an egg changed since it was saved, the grown-up gate's title.
inline constexpr int kNotSavedPosition = 54;
inline constexpr int kLeaveAppPosition = 55;
inline constexpr int kSharedToPicturesPosition = 56;
inline constexpr int kLeaveUnsavedPosition = 57;
inline constexpr int kGrownUpGatePosition = 58;
inline constexpr int kLastOptionalPosition = kGrownUpGatePosition;
