// The base of the screen text binders: a binder knows which text elements of its panel show which
// texts of the language table, and refreshes their texts and fonts when the language changes.
#pragma once
#include "platform/engine/Component.h"

class LanguageBase : public eng::Component {
 public:
  // Called by the language manager once per language application.
  virtual void OnLanguageChange() = 0;
};
