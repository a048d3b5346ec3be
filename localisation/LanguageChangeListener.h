// Hears of a language change from a screen's text binder: what shows texts the binder does not
// write itself (the entries of a list, say) implements it on the object the binder is given.
#pragma once

class LanguageChangeListener {
 public:
  virtual ~LanguageChangeListener() = default;
  // The new language's texts are in place; refresh what shows them.
  virtual void LanguageChanged() = 0;
};
