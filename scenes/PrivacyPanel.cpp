// The privacy-policy panel: a faded group with the title, the policy text, its link and the
// contact address; shown and hidden by its loader.
#include "localisation/LanguageBinders.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/UiWidgets.h"
#include "ads/PrivacyPolicyLoader.h"

using kit::Box;

void BuildPrivacyPanel(MenuScene& s) {
  s.privacy = kit::Node("PrivacyPolicy", s.canvas, Box::Fill());
  eng::GameObject* p = s.privacy;
  auto* group = p->AddComponent<eng::CanvasGroup>();
  // Hidden until opened (the loader does the same before its first frame).
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  kit::ImageNode("Scrim", p, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* content = kit::Card("Content", p, Box::At(0.5f, 0.5f, 0, 0, 960, 1600));
  eng::Text* title = kit::Label("Title", content, Box::At(0.5f, 1, 0, -110, 800, 90), "Privacy Policy", {58, look::kInk});
  eng::Text* body = kit::Label("Text", content, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-120, -520}}, "",
                               {34, look::kInk, eng::TextAnchor::UpperLeft});
  eng::Button* link = kit::IconButton("Link", content, Box::At(0.5f, 0, 0, 300, 820, 90), "");
  link->gameObject()->GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0.01f);
  eng::Text* linkText = kit::Label("Text", link->gameObject(), Box::Fill(), "", {34, look::kPink});
  eng::Button* mail = kit::IconButton("Email", content, Box::At(0.5f, 0, 0, 200, 820, 90), "");
  mail->gameObject()->GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0.01f);
  eng::Text* mailText = kit::Label("Text", mail->gameObject(), Box::Fill(), "", {34, look::kPink});
  eng::Button* close = kit::IconButton("ButtonClose", content, Box::At(1, 1, -90, -90, 140, 140), "Btn_Close");
  kit::OnClick(link, p, "GoToSitePrivacyPolicy");
  kit::OnClick(mail, p, "GoToEmail");
  kit::OnClick(close, p, "DisablePanel");
  kit::OnClick(close, s.controller, "StateToEscape", std::string("exit"));
  auto* loader = p->AddComponent<PrivacyPolicyLoader>();
  loader->privacyPanel = group;
  loader->privacyPolicyTitleText = title;
  loader->privacyPolicyText = body;
  loader->privacyPolicyLink = linkText;
  loader->privacyPolicyEmail = mailText;
  loader->contentHolder = content;
}
