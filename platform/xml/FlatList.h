// A quick reader and writer for the plainest shape of a long list document: a root element holding only
// empty elements of one name with attributes, and white space. It declines every other text
// (comments, text, other elements, character references, another encoding, a document cut short),
// and the caller then reads the document whole; so what it accepts, it reads as Document would.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace eng::xml {

// One element's attributes as they stand in the text (first of a name wins, as Document's).
class FlatAttributes {
 public:
  // The value, or nothing when the attribute is absent.
  const std::string_view* Find(std::string_view name) const;

 private:
  friend class FlatListReader;
  static constexpr int kMax = 8;
  std::pair<std::string_view, std::string_view> pairs[kMax];
  int count = 0;
};

// Calls each for every child element named childName, in document order, and returns true when
// the whole text has the plain shape; false as soon as it has not (each may have been called for
// some elements by then: the caller discards what it gathered).
bool ReadFlatList(std::string_view text, std::string_view childName, const std::function<void(const FlatAttributes&)>& each);

// The same reading for a text that arrives in pieces (a long file read a block at a time): it
// holds only the part of the last piece after its last whole element, never the text read so far.
// Pieces may be cut anywhere. The elements seen and the answer are those of ReadFlatList on the
// pieces joined.
class FlatListReader {
 public:
  FlatListReader(std::string_view childName, std::function<void(const FlatAttributes&)> each);
  // The next piece; false once the text is known not to have the plain shape (later pieces are
  // then ignored).
  bool Feed(std::string_view piece);
  // The text has ended: true when the whole of it had the plain shape.
  bool Finish();

 private:
  enum class Stage { Start, Root, Children, After };
  // Reads text, a run of whole elements and the text between them, as far as it goes.
  bool Read(std::string_view text);

  std::string childName_;
  std::function<void(const FlatAttributes&)> each_;
  std::string pending_;  // the text after the last whole element of the pieces so far
  std::string root_;
  Stage stage_ = Stage::Start;
  bool plain_ = true;
};

// Appends value as it stands between the double quotes of an attribute: "&", "<", ">" and '"' as
// entities, control characters as character references; what Document reads back as value.
void AppendEscaped(std::string& out, std::string_view value);

}  // namespace eng::xml
