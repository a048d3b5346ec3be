// The base of the screen text binders: a binder knows which text elements of its panel show which
// texts of the language table, and refreshes their texts and fonts when the language changes.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localisation/TextSturuktua.h"
#include "platform/engine/Component.h"

class LanguageBase : public eng::Component {
 public:
  LanguageBase();

  // Called by the language manager once per language application: the fonts for the language,
  // then each binding's text written into its element.
  virtual void OnLanguageChange();

  // The records, none until the first language change.
  const std::optional<std::vector<TextSturuktua>>& records() const { return listTextStructura; }

 protected:
  // Binds a text element field of the binder to a text of the language table, once in the
  // binder's constructor, in the order the records are to be made: the element's record, its
  // text on each language change (read from *text then) and its reference in a copy all follow.
  // fieldName names the field in the log when the scene left it unset.
  template <class C> void Bind(eng::Ref<eng::Text> C::*element, const std::string* text, const char* fieldName) {
    RegisterReferences(element);
    bindings_.push_back(
        {[element](LanguageBase& self) -> eng::Ref<eng::Text>& { return static_cast<C&>(self).*element; }, text,
         fieldName});
  }

  // Builds listTextStructura: Inicijalizacija, then one record per binding.
  virtual void SetList();
  // An empty list when there is none; an existing list stays as it is.
  void Inicijalizacija();
  // Builds the records on first use, then gives each element the font for the language.
  void SetFont();
  // Writes a text into an element; a missing element (a scene fault) is logged and skipped.
  void Write(const eng::Ref<eng::Text>& element, const std::string& text, const char* fieldName) const;

  std::optional<std::vector<TextSturuktua>> listTextStructura;

 private:
  // The element is reached through its field, so that a copy's bindings read the copy's fields.
  struct Binding {
    std::function<eng::Ref<eng::Text>&(LanguageBase&)> element;
    const std::string* text;
    const char* fieldName;
  };
  std::vector<Binding> bindings_;
};
