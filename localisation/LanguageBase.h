// The base of the screen text binders: a binder knows which text elements of its panel show which
// texts of the language table, and refreshes their texts and fonts when the language changes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "localisation/TextSturuktua.h"
#include "platform/engine/Component.h"

class LanguageBase : public eng::Component {
 public:
  // Called by the language manager once per language application: the fonts for the language,
  // then each binding's text written into its element.
  virtual void OnLanguageChange();

  // The records, none until the first language change.
  const std::optional<std::vector<TextSturuktua>>& records() const { return listTextStructura; }

  void RemapReferences(const eng::CloneMap& map) override;

 protected:
  // One text of the panel: the element that shows it, the language table's text it shows (read
  // at each language change) and the element's field name, for the log when it is not set.
  struct Binding {
    eng::Ref<eng::Text>* element;
    const std::string* text;
    const char* fieldName;
  };
  // The binder's texts, in the order their records are made. None by default.
  virtual std::vector<Binding> Bindings() { return {}; }

  // Builds listTextStructura: Inicijalizacija, then one record per binding.
  virtual void SetList();
  // An empty list when there is none; an existing list stays as it is.
  void Inicijalizacija();
  // Builds the records on first use, then gives each element the font for the language.
  void SetFont();
  // Writes a text into an element; a missing element (a scene fault) is logged and skipped.
  void Write(const eng::Ref<eng::Text>& element, const std::string& text, const char* fieldName) const;

  std::optional<std::vector<TextSturuktua>> listTextStructura;
};
