// Language files through the XML reader.
#include "localisation/LanguageFile.h"

#include "platform/xml/Xml.h"

// Parses a language file into the texts of the root's direct children; wellFormed is set to true
// only after the parse succeeds and a root exists, otherwise error gives the reason.
LanguageFileContent ParseLanguageFile(std::string_view xml) {
  LanguageFileContent content;
  eng::xml::Document doc;
  if (!doc.Parse(xml, {.utf8 = true})) {
    content.error = doc.Error();
    return content;
  }
  const eng::xml::Element root = doc.Root();
  if (!root) {
    content.error = "no root element";
    return content;
  }
  content.wellFormed = true;
  for (const eng::xml::Element& child : root.Children()) content.children.push_back(child.TextContent());
  return content;
}
