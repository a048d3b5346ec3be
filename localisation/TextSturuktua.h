// One text element managed by a binder, with the font it had when the binder first saw it.
#pragma once
#include "localisation/LanguageFont.h"
#include "platform/engine/Object.h"
#include "platform/engine/References.h"
#include "platform/ui/Graphic.h"

struct TextSturuktua {
  // Takes the element's current font as fontStart.
  explicit TextSturuktua(eng::Text* txt);

  // The element gets the language's font for fontStart (LanguageManager::GetFont). Without a
  // language manager in the loaded scenes, or with the element gone, nothing changes.
  void SetFont();

  eng::Ref<eng::Text> textGUI;
  LanguageFont fontStart;
};

// A binder's records refer to their elements: a copied binder's records point into its copy.
inline void WalkReferences(TextSturuktua& record, const eng::ReferenceVisitor& visit) {
  eng::WalkReferences(record.textGUI, visit);
}
