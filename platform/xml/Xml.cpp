// The XML reader and writer over pugixml; parsing goes through the bounded loader.
#include "platform/xml/Xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "platform/xml/XmlLoad.h"

namespace eng::xml {
namespace {

// Goes through the children in document order and down into elements only, so comments and
// processing instructions add nothing: an element holding x, a child element with y, then z gives
// xyz. It recurses once per level, which kMaxDepth bounds for a tree that came through Load.
void AppendText(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    else if (child.type() == pugi::node_element) AppendText(child, out);
  }
}

}  // namespace

std::string Element::Name() const { return pugi::xml_node(node_).name(); }

std::string Element::Attribute(const char* name) const { return pugi::xml_node(node_).attribute(name).value(); }

bool Element::HasAttribute(const char* name) const { return static_cast<bool>(pugi::xml_node(node_).attribute(name)); }

Element Element::Child(const char* name) const { return Element(pugi::xml_node(node_).child(name).internal_object()); }

// A null name matches every element, and the type test keeps text and comments out. An empty
// handle has no children, so it gives an empty vector.
std::vector<Element> Element::Children(const char* name) const {
  std::vector<Element> out;
  for (const pugi::xml_node& child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && (!name || std::string_view(child.name()) == name))
      out.push_back(Element(child.internal_object()));
  return out;
}

std::string Element::TextContent() const {
  std::string out;
  AppendText(pugi::xml_node(node_), out);
  return out;
}

Element Element::Append(const char* name) { return Element(pugi::xml_node(node_).append_child(name).internal_object()); }

void Element::SetAttribute(const char* name, std::string_view value) {
  // set_value needs a terminated C string, which a string_view does not promise, hence the copy.
  pugi::xml_node(node_).append_attribute(name).set_value(std::string(value).c_str());
}

Document::Document() : doc_(std::make_unique<pugi::xml_document>()) {}
Document::~Document() = default;

bool Document::Parse(std::string_view text, const ParseOptions& options) {
  unsigned flags = pugi::parse_default;
  if (options.keepLoneSpace) flags |= pugi::parse_ws_pcdata_single;
  // Load writes the error only when it fails, so the message of an earlier Parse has to be cleared
  // first.
  error_.clear();
  // Load replaces the tree, so Elements taken from this Document before the call must not be used
  // afterwards.
  return Load(*doc_, text, error_, flags, options.utf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
}

Element Document::Root() const { return Element(doc_->document_element().internal_object()); }

Element Document::Append(const char* name) { return Element(doc_->append_child(name).internal_object()); }

std::string Document::ToText() const {
  std::ostringstream out;
  doc_->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace eng::xml
