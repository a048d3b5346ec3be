// The text binders of the app's screens: which element of each panel shows which text.
#pragma once
#include "localisation/LanguageBase.h"
#include "platform/engine/GameObject.h"

// The gallery screen: its exit button, and the gallery list whose entries follow one step later.
class Language_Load : public eng::ComponentBase<Language_Load, LanguageBase> {
 public:
  Language_Load();
  eng::Ref<eng::Text> exit;
  eng::Ref<eng::GameObject> scroll;  // carries the gallery's scrolling list
  void OnLanguageChange() override;
};

class Language_MainMenu : public eng::ComponentBase<Language_MainMenu, LanguageBase> {
 public:
  Language_MainMenu();
  eng::Ref<eng::Text> load;

 protected:
  void SetList() override;
};

// The panel with the Share and Save buttons.
class Language_MainShare : public eng::ComponentBase<Language_MainShare, LanguageBase> {
 public:
  Language_MainShare();
  eng::Ref<eng::Text> share, save;
};

class Language_Options : public eng::ComponentBase<Language_Options, LanguageBase> {
 public:
  Language_Options();
  eng::Ref<eng::Text> languages, rate;
};

// The question before leaving an unsaved egg: the question, Yes and No.
class Language_PopUpLeave : public eng::ComponentBase<Language_PopUpLeave, LanguageBase> {
 public:
  Language_PopUpLeave();
  eng::Ref<eng::Text> question, yes, no;
};

// The grown-up gate's title.
class Language_GrownUpGate : public eng::ComponentBase<Language_GrownUpGate, LanguageBase> {
 public:
  Language_GrownUpGate();
  eng::Ref<eng::Text> title;
};

// The share pop-up.
class Language_PopUpShare : public eng::ComponentBase<Language_PopUpShare, LanguageBase> {
 public:
  Language_PopUpShare();
  eng::Ref<eng::Text> btnShare;
};
