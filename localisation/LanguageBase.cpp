// The binders' shared steps: records made once, fonts applied per language, texts written.
#include "localisation/LanguageBase.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

// Turns the bindings into font records when a language is first applied, then on each change sets
// the fonts and rewrites the bound texts. The optional separates "not built yet" from "built but
// empty", so a binder without bindings is not rebuilt every time.
void LanguageBase::Inicijalizacija() {
  if (!listTextStructura) listTextStructura.emplace();
}

LanguageBase::LanguageBase() { RegisterReferences(&LanguageBase::listTextStructura); }

void LanguageBase::SetList() {
  Inicijalizacija();
  // Appends without clearing, so a second call would duplicate the records; SetFont calls it only
  // while there are none.
  for (const Binding& b : bindings_) listTextStructura->emplace_back(b.element(*this).get());
}

void LanguageBase::OnLanguageChange() {
  SetFont();
  for (const Binding& b : bindings_) Write(b.element(*this), *b.text, b.fieldName);
}

void LanguageBase::SetFont() {
  if (!listTextStructura) SetList();
  for (TextSturuktua& record : *listTextStructura) record.SetFont();
}

void LanguageBase::Write(const eng::Ref<eng::Text>& element, const std::string& text, const char* fieldName) const {
  if (!element) {
    eng::Log::Error(std::string("Text element '") + fieldName + "' of the language binder on " +
                    (gameObject() ? gameObject()->Path() : std::string("?")) + " is not set");
    return;
  }
  element->text = text;
}
