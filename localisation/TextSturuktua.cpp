// Font switching of one managed text element.
#include "localisation/TextSturuktua.h"

#include "localisation/LanguageManager.h"

// Switches one text element's font, always choosing from its starting font, so an ordinary
// language brings that font back.
TextSturuktua::TextSturuktua(eng::Text* txt) : textGUI(txt), fontStart(txt ? txt->font : nullptr) {}

void TextSturuktua::SetFont() {
  LanguageManager* manager = LanguageManager::Instance();
  if (!textGUI || !manager) return;
  textGUI->font = manager->GetFont(fontStart);
}
