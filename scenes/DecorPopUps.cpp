// The decorating scene's secondary panels: the info alert shown after a save, the share panel
// with the captured picture, and the question before leaving an unsaved egg.
#include "core/Aplikacija.h"
#include "localisation/LanguageBinders.h"
#include "platform/anim/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"
#include "core/PopUpInfo.h"
#include "share/ShareManager.h"

using kit::Box;

void BuildDecorPopUps(DecorScene& s) {
  // The alert is a direct child of "Canvas": it reaches the menu switcher on its parent. It sits
  // just above the save-and-share tools, so Save, Share and the backgrounds stay within reach.
  s.popUpInfo = kit::PopupPanel("PopUpInfo", s.canvas, Box::At(0.5f, 0, 0, 745, 900, 380));
  kit::Card("Card", s.popUpInfo, Box::Fill());
  eng::GameObject* saved = kit::ImageNode("Icon", s.popUpInfo, Box::At(0.5f, 1, 0, -90, 110, 110), kit::UiSprite("Icon_Yes"), look::kMint);
  eng::GameObject* notSaved =
      kit::ImageNode("IconNotSaved", s.popUpInfo, Box::At(0.5f, 1, 0, -90, 110, 110), kit::UiSprite("Icon_No"), look::kPink);
  notSaved->SetActive(false);
  eng::Text* info = kit::Label("TextPitanje", s.popUpInfo, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-80, -200}},
                               "Design saved!", {52, look::kInk});
  eng::Button* ok = kit::IconButton("ButtonClose", s.popUpInfo, Box::At(1, 1, -60, -60, 120, 120), "Btn_Close");
  kit::OnClick(ok, s.popUpInfo, "HideAlert");
  kit::InLandscape(s.popUpInfo, Box::At(0.675f, 1, 0, -look::kTopBar - 180, 900, 340));
  auto* alert = s.popUpInfo->AddComponent<PopUpInfo>();
  alert->textPitanje = info;
  alert->iconSaved = saved;
  alert->iconNotSaved = notSaved;
  s.app->popUpInfo = alert;

  // The share panel: the square picture, Share, and close.
  s.sharePicture = kit::PopupPanel("SharePicture", s.canvas, Box::Fill());
  kit::ImageNode("Scrim", s.sharePicture, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  // A little below the middle: the strip above it stays free for the desktop's shared-picture
  // notice, on a 3:4 screen too.
  eng::GameObject* card = kit::Card("Card", s.sharePicture, Box::At(0.5f, 0.5f, 0, -20, 960, 1320));
  eng::GameObject* picture = kit::ImageNode("ImageShare", card, Box::At(0.5f, 1, 0, -500, 840, 840), nullptr);
  eng::Button* send = kit::PillButton("ButtonShareTo", card, Box::At(0.5f, 0, 0, 150, 520, 160),
                                      {"Button_Pill_Sky", "Share", "Icon_Share"});
  eng::Button* close = kit::IconButton("ButtonExit", card, Box::At(1, 1, -80, -80, 140, 140), "Btn_Close");
  // Landscape: the picture at the left of a wide card, Share beside it, the top strip again free.
  kit::InLandscape(s.sharePicture, {
                                       {"Card", Box::At(0.5f, 0.5f, 0, -80, 1480, 840)},
                                       {"Card/ImageShare", Box::At(0, 0.5f, 420, 0, 760, 760)},
                                       {"Card/ButtonShareTo", Box::At(1, 0.5f, -290, 0, 440, 160)},
                                   });
  kit::OnClick(close, s.canvas, "PlayOpenAnimation", s.sharePicture);
  decor::SetsEscape(close, s, "saveShare");
  s.app->animSharePicture = s.sharePicture->GetComponent<eng::Animator>();

  auto* binder = s.sharePicture->AddComponent<Language_PopUpShare>();
  binder->btnShare = kit::CaptionOf(send);

  // Share on the save-and-share screen: capture into the panel's picture; the panel opens when
  // the capture is done.
  eng::Button* share = s.saveShare->FindChild("Tools/ButtonShare")->GetComponent<eng::Button>();
  eng::GameObject* shareManager = s.eggCamera->gameObject();
  kit::OnClick(share, shareManager, "SetShareDesign", picture);
  // While the picture is taken the back key waits (a state it ignores); the panel, once open,
  // sets "sharePicture".
  decor::SetsEscape(share, s, "shareCapture");
  kit::OnClick(send, shareManager, "ShareTo");
  // The logo laid over the shared picture has a canvas of its own: the interface camera is off
  // while the picture is taken. It sits in the top of the captured square: on a portrait screen
  // the full width, beginning a tenth of the height below the top on a 9:16 screen; on a
  // landscape one the centred square of the full height (1080 units on this canvas).
  eng::GameObject* logoCanvas = eng::GameObject::Create("AppLogoCanvas");
  logoCanvas->layer = 5;
  kit::RectOf(logoCanvas);
  auto* logoScaler = logoCanvas->AddComponent<eng::Canvas>();
  logoScaler->sortingOrder = 50;
  logoScaler->landscape = eng::Canvas::Scaler{{1920, 1080}, 1.0f, {0, 0}};
  eng::GameObject* logo = kit::ImageNode("AppLogo", logoCanvas, Box::At(0, 1, 200, -300, 300, 188), kit::UiSprite("Logo"));
  kit::InLandscape(logo, Box::At(0.5f, 1, -540 + 200, -130, 300, 188));
  logo->SetActive(false);
  shareManager->AddComponent<ShareManager>()->appLogo = logo;

  // "Leave without saving?" over everything: Yes goes to the main menu, No stays.
  s.popUpLeave = kit::Node("PopUpLeave", s.canvas, Box::Fill());
  kit::ImageNode("Scrim", s.popUpLeave, Box::Fill(), nullptr, look::kScrim)->GetComponent<eng::Image>()->raycastTarget = true;
  eng::GameObject* leaveCard = kit::Card("Card", s.popUpLeave, Box::At(0.5f, 0.5f, 0, 0, 860, 560));
  eng::Text* question =
      kit::Label("TextPitanje", leaveCard, Box::At(0.5f, 1, 0, -170, 760, 220), "Leave without saving?", {52, look::kInk});
  eng::Button* yes = kit::PillButton("BtnYes", leaveCard, Box::At(0.5f, 0, -200, 130, 340, 140), {"Button_Pill_Pink", "Yes", "Icon_Yes"});
  eng::Button* no = kit::PillButton("BtnNo", leaveCard, Box::At(0.5f, 0, 200, 130, 340, 140), {"Button_Pill_Mint", "No", "Icon_No"});
  kit::OnClick(yes, s.controller, "OpenScena", 0);
  kit::OnClick(no, s.controller, "StayInScene");
  auto* leaveTexts = s.popUpLeave->AddComponent<Language_PopUpLeave>();
  leaveTexts->question = question;
  leaveTexts->yes = kit::CaptionOf(yes);
  leaveTexts->no = kit::CaptionOf(no);
  s.app->popUpLeave = s.popUpLeave;
  s.popUpLeave->SetActive(false);
}
