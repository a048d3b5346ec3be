// A thin XML reader and writer for the app's small documents (catalogue, language files, the
// privacy text, the design index and files); app code never sees the XML library's header.
// Elements are light handles into their Document and live as long as it; an empty handle answers
// every question with nothing ("" text, no children), so a chain of lookups needs no checks.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace eng::xml {

class Element {
 public:
  Element() = default;

  explicit operator bool() const { return node_ != nullptr; }
  std::string Name() const;

  // The attribute's value; "" when it is absent (HasAttribute tells the two apart).
  std::string Attribute(const char* name) const;
  bool HasAttribute(const char* name) const;
  // The first child element of that name, or an empty handle.
  Element Child(const char* name) const;
  // The child elements in document order, only those named name when it is given.
  std::vector<Element> Children(const char* name = nullptr) const;
  // Every text and CDATA piece under the element, in document order (a DOM's text content).
  std::string TextContent() const;

  // ---- writing ----
  Element Append(const char* name);
  void SetAttribute(const char* name, std::string_view value);

 private:
  friend class Document;
  explicit Element(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

struct ParseOptions {
  // The text is UTF-8 whatever it looks like; otherwise the encoding is detected (byte-order
  // mark, declaration).
  bool utf8 = false;
  // Keeps a text piece that is only white space when it is an element's only child.
  bool keepLoneSpace = false;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Replaces the content with the parsed text. False, with the document empty, when the text is
  // not well-formed XML or nests deeper than kMaxDepth (XmlLoad.h); Error() then says why and where.
  bool Parse(std::string_view text, const ParseOptions& options = {});
  const std::string& Error() const { return error_; }

  // The root element, or an empty handle.
  Element Root() const;
  // Appends a top-level element (the root of a new document).
  Element Append(const char* name);
  // The document as UTF-8 text, indented by two spaces, with an XML declaration.
  std::string ToText() const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace eng::xml
