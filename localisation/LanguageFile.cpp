// Language files through pugixml.
#include "localisation/LanguageFile.h"

#include <pugixml.hpp>

#include "platform/xml/XmlLoad.h"

namespace {
void AppendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node n : node.children()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      out += n.value();
    else if (n.type() == pugi::node_element)
      AppendText(n, out);
  }
}
}  // namespace

LanguageFileContent ParseLanguageFile(std::string_view xml) {
  LanguageFileContent content;
  pugi::xml_document doc;
  if (!eng::xml::Load(doc, xml, content.error, pugi::parse_default, pugi::encoding_utf8)) return content;
  pugi::xml_node root = doc.document_element();
  if (!root) {
    content.error = "no root element";
    return content;
  }
  content.wellFormed = true;
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string text;
    AppendText(child, text);
    content.children.push_back(std::move(text));
  }
  return content;
}
