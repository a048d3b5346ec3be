// Every text of both scenes, in every shipped language and at two window sizes, laid out with the
// fonts and shaping the window draws with: it fits its rectangle, at a size no smaller than the
// element's readable minimum. Pop-ups are shown with each of their questions in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/PopUpInfo.h"
#include "core/PopUpYesNo.h"
#include "localisation/LanguageManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"

namespace {

const char* const kLanguages[] = {"_eng", "_ar", "_de", "_el", "_es", "_fr", "_it", "_jp",
                                  "_ko",  "_pl", "_pt", "_ru", "_srb", "_tr", "_zh"};

struct Size {
  int w, h;
};
// Portrait phones and a landscape laptop (the wide cards of every panel).
const Size kWindows[] = {{540, 960}, {1080, 1920}, {1280, 720}};

class TextFit : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterScenes();
  }
  void TearDown() override {
    LanguageManager::ResetToDefaults();
    eng::Screen::Set(1080, 1920, 160);
    EngineTest::TearDown();
  }

  void Load(int index) {
    GlobalVariables::isFirstSceneLoaded = true;
    eng::World::Get().LoadSceneNow(index);
    Frames(3);
  }

  // The gallery with its entries (the designs that come with the app), so their captions count.
  void OpenGallery() {
    eng::GameObject* open = eng::GameObject::Find("Canvas")->FindChild("MainMenu/ButtonLoad");
    ASSERT_NE(open, nullptr);
    open->GetComponent<eng::Button>()->onClick.Invoke();
    RunFor(0.3f);
    Frames(30);
    ASSERT_NE(eng::GameObject::Find("Canvas")->FindChild("Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)"), nullptr);
  }

  // "Path at size in language: what is wrong", for every text of the scene that does not fit.
  void CheckAll(const std::string& where, std::vector<std::string>& faults) {
    Frames(1);
    for (eng::Text* t : eng::GameObject::FindObjectsOfType<eng::Text>(true)) {
      if (t->text.empty() || !t->rectTransform()) continue;
      const eng::Rect r = t->rectTransform()->screenRect();
      const float scale = std::fabs(t->transform().lossyScale().y);
      eng::FontPtr font = t->font ? t->font : eng::Font::Get(t->fontName);
      eng::TextStyle style;
      style.font = font.get();
      style.pixelSize = static_cast<float>(t->fontSize) * scale;
      style.wrap = true;
      style.lineSpacing = t->lineSpacing;
      style.bestFit = t->bestFit;
      style.minPixelSize = static_cast<float>(t->minFontSize) * scale;
      const std::string text = t->supportRichText ? eng::StripRichText(t->text) : t->text;
      eng::TextBlock b = layout.Arrange(text, style, {r.width, r.height});
      std::string fault;
      if (b.width > r.width + 0.5f) fault += " width " + std::to_string(b.width) + " > " + std::to_string(r.width);
      if (b.height > r.height + 0.5f) fault += " height " + std::to_string(b.height) + " > " + std::to_string(r.height);
      if (t->bestFit && b.pixelSize + 0.5f < style.minPixelSize) fault += " below its minimum size";
      if (!fault.empty()) faults.push_back(t->gameObject()->Path() + " " + where + ":" + fault + " \"" + t->text + "\"");
    }
  }

  eng::FontLibrary fonts;
  eng::TextLayout layout{fonts};
};

TEST_F(TextFit, EveryTextOfBothScenesFitsItsBoxInEveryLanguage) {
  std::vector<std::string> faults;
  for (const Size& s : kWindows) {
    eng::Screen::Set(s.w, s.h, 160);
    for (const char* lang : kLanguages) {
      const std::string where = std::string(lang) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
      for (int scene : {0, 1}) {
        Load(scene);
        LanguageManager* manager = LanguageManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->setChangeLanguageSceneMenu(lang);
        Frames(2);
        if (scene == 0) OpenGallery();
        CheckAll(where, faults);
        if (scene == 0) {
          // A long address and link (a policy moved deeper into a site) still fit the card.
          eng::GameObject* panel = eng::GameObject::Find("Canvas")->FindChild("PrivacyPolicy/Content");
          ASSERT_NE(panel, nullptr);
          panel->FindChild("Link/Text")->GetComponent<eng::Text>()->text =
              "https://eggstudio.example.org/privacy/policy/for-children-and-families/2026/full-text";
          panel->FindChild("Email/Text")->GetComponent<eng::Text>()->text =
              "privacy-questions-from-families@eggstudio.example.org";
          CheckAll(where + " (long link)", faults);
        }
        for (PopUpYesNo* p : eng::GameObject::FindObjectsOfType<PopUpYesNo>(true))
          for (const auto& [name, set] : p->dicPopUpSet) {
            p->SetPopUp(name);
            CheckAll(where + " (" + name + ")", faults);
          }
        for (PopUpInfo* p : eng::GameObject::FindObjectsOfType<PopUpInfo>(true))
          for (const std::string* alert : {&LanguageManager::designSaved, &LanguageManager::designNotSaved})
            if (p->textPitanje) {
              p->textPitanje->text = *alert;
              CheckAll(where + " (alert)", faults);
            }
      }
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
