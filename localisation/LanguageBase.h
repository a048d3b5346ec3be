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
  // Called by the language manager once per language application.
  virtual void OnLanguageChange() = 0;

  // The records, none until the first language change.
  const std::optional<std::vector<TextSturuktua>>& records() const { return listTextStructura; }

  void RemapReferences(const eng::CloneMap& map) override;

 protected:
  // Builds listTextStructura: Inicijalizacija, then one record per text element.
  virtual void SetList() = 0;
  // An empty list when there is none; an existing list stays as it is.
  void Inicijalizacija();
  // Builds the records on first use, then gives each element the font for the language.
  void SetFont();
  // Writes a text into an element; a missing element (a scene fault) is logged and skipped.
  void Write(const eng::Ref<eng::Text>& element, const std::string& text, const char* fieldName) const;

  std::optional<std::vector<TextSturuktua>> listTextStructura;
};
