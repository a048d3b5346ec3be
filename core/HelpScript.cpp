// Tagged buttons: click sound first, then the ad action of the tag. Buttons that move on to the
// next step ("Next") sound the next-step click instead of the interface click.
#include "core/HelpScript.h"

#include "ads/DravikCMS.h"
#include "core/SoundManager.h"
#include "platform/ui/Selectable.h"

HelpScript::HelpScript() {
  Expose("ClickSound", &HelpScript::ClickSound);
  Expose("OpaliReklamu", &HelpScript::OpaliReklamu);
}

void HelpScript::Awake() {
  if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) AddClickListenerToButtons(canvas);
}

void HelpScript::AddClickListenerToButtons(eng::GameObject* root) {
  if (!root) return;
  for (eng::GameObject* child : root->children()) {
    if (auto* button = child->GetComponent<eng::Button>(); button && child->tag != "Untagged") {
      std::string tag = child->tag;
      if (tag == "Next") button->onClick.AddListener([] { SoundManager::PlayClickNext(); });
      else button->onClick.AddListener([] { SoundManager::PlayClick(); });
      button->onClick.AddListener([tag] { DravikCMS::ShowAd(tag); });
    }
    AddClickListenerToButtons(child);
  }
}

void HelpScript::ClickSound() { SoundManager::PlayClick(); }

void HelpScript::OpaliReklamu(eng::GameObject* btn) {
  if (btn) DravikCMS::ShowAd(btn->tag);
}
