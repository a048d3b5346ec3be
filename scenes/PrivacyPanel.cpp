// The privacy-policy panel: a faded group with the title, the policy text (scrolling in its own
// area), its link and the contact address below it; shown and hidden by its loader.
#include "localisation/LanguageBinders.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "scenes/Look.h"
#include "scenes/MenuScreens.h"
#include "scenes/UiWidgets.h"
#include "ads/PrivacyPolicyLoader.h"
#include "core/EscapeButton.h"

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
  // The body scrolls (drag or wheel) in the area between the title and the links; its text is as
  // tall as its lines, measured at the window's size.
  eng::GameObject* view = kit::Node("Scroll", content, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 100}, {-120, -600}});
  kit::AddImage(view, nullptr, eng::Color(1, 1, 1, 0.01f));
  view->AddComponent<eng::Mask>()->showMaskGraphic = false;
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  kit::Gate(view);
  eng::Text* body = kit::Label("Text", view, Box{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}, "",
                               {34, look::kInk, eng::TextAnchor::UpperLeft});
  body->bestFit = false;
  body->raycastTarget = false;
  body->gameObject()->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
  scroll->content = kit::RectOf(body->gameObject());
  scroll->viewport = kit::RectOf(view);
  scroll->horizontal = false;
  scroll->movementType = eng::MovementType::Clamped;
  // The links below it: a long address shrinks, then wraps, inside its own box.
  eng::Button* link = kit::IconButton("Link", content, Box::At(0.5f, 0, 0, 290, 840, 130), "");
  link->gameObject()->GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0.01f);
  eng::Text* linkText = kit::Label("Text", link->gameObject(), Box::Fill(), "", {34, look::kPink, eng::TextAnchor::MiddleCenter, 24});
  eng::Button* mail = kit::IconButton("Email", content, Box::At(0.5f, 0, 0, 160, 840, 90), "");
  mail->gameObject()->GetComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0.01f);
  eng::Text* mailText = kit::Label("Text", mail->gameObject(), Box::Fill(), "", {34, look::kPink, eng::TextAnchor::MiddleCenter, 24});
  eng::Button* close = kit::IconButton("ButtonClose", content, Box::At(1, 1, -90, -90, 140, 140), "Btn_Close");
  // Landscape: a wide card that fits the window's height. The text takes the card's whole
  // height below the title, the link and the address a column at its right.
  kit::InLandscape(content, {
                                {"", Box::At(0.5f, 0.5f, 0, 0, 1600, 980)},
                                {"Scroll", Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-260, -70}, {-640, -260}}},
                                {"Link", Box::At(1, 0.5f, -310, 40, 480, 220)},
                                {"Email", Box::At(1, 0.5f, -310, -150, 480, 130)},
                            });
  kit::OnClick(link, p, "GoToSitePrivacyPolicy");
  kit::OnClick(mail, p, "GoToEmail");
  kit::OnClick(close, p, "DisablePanel");
  kit::OnClick(close, s.controller, "StateToEscape", std::string("exit"));
  if (auto* esc = s.controller->GetComponent<EscapeButton>()) esc->btnPrivacyExit = close;
  auto* loader = p->AddComponent<PrivacyPolicyLoader>();
  loader->privacyPanel = group;
  loader->privacyPolicyTitleText = title;
  loader->privacyPolicyText = body;
  loader->privacyPolicyLink = linkText;
  loader->privacyPolicyEmail = mailText;
  loader->contentHolder = content;
}
