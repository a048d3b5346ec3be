// The text binders of the app's screens: which element of each panel shows which text.
#pragma once
#include "localisation/LanguageBase.h"
#include "platform/engine/GameObject.h"

// The gallery screen: its exit button, and the gallery list whose entries follow one step later.
class Language_Load : public eng::ComponentBase<Language_Load, LanguageBase> {
 public:
  eng::Ref<eng::Text> exit;
  eng::Ref<eng::GameObject> scroll;  // carries the gallery's scrolling list
  void OnLanguageChange() override;
  void RemapReferences(const eng::CloneMap& map) override;

 protected:
  std::vector<Binding> Bindings() override;
};

class Language_MainMenu : public eng::ComponentBase<Language_MainMenu, LanguageBase> {
 public:
  eng::Ref<eng::Text> load;

 protected:
  std::vector<Binding> Bindings() override;
  void SetList() override;
};

// The panel with the Share and Save buttons.
class Language_MainShare : public eng::ComponentBase<Language_MainShare, LanguageBase> {
 public:
  eng::Ref<eng::Text> share, save;

 protected:
  std::vector<Binding> Bindings() override;
};

class Language_Options : public eng::ComponentBase<Language_Options, LanguageBase> {
 public:
  eng::Ref<eng::Text> languages, rate;

 protected:
  std::vector<Binding> Bindings() override;
};

// The question before leaving an unsaved egg: the question, Yes and No.
class Language_PopUpLeave : public eng::ComponentBase<Language_PopUpLeave, LanguageBase> {
 public:
  eng::Ref<eng::Text> question, yes, no;

 protected:
  std::vector<Binding> Bindings() override;
};

// The grown-up gate's title.
class Language_GrownUpGate : public eng::ComponentBase<Language_GrownUpGate, LanguageBase> {
 public:
  eng::Ref<eng::Text> title;

 protected:
  std::vector<Binding> Bindings() override;
};

// The share pop-up.
class Language_PopUpShare : public eng::ComponentBase<Language_PopUpShare, LanguageBase> {
 public:
  eng::Ref<eng::Text> btnShare;

 protected:
  std::vector<Binding> Bindings() override;
};
