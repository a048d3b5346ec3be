// Moving between the decorating screens: each Next and Back shows its screen, switches what the
// egg does with a touch (nothing, paint, lay stickers), shows the bowl or the stencil, opens the
// screen's lists, and sets the back-key state of the screen it opens.
#include "core/Aplikacija.h"
#include "platform/ui/Selectable.h"
#include "scenes/DecorKit.h"
#include "core/EscapeButton.h"

namespace {

eng::Button* ButtonAt(eng::GameObject* screen, const char* path) {
  eng::GameObject* go = screen->FindChild(path);
  return go ? go->GetComponent<eng::Button>() : nullptr;
}

// What the egg and the set do on each screen.
struct Mode {
  bool bowl = false, stencil = false, paint = false, sticker = false;
};

void Enter(eng::Button* b, DecorScene& s, eng::GameObject* screen, const char* state, Mode m) {
  decor::Shows(b, s, screen);
  kit::OnClickShow(b, s.bowl->FindChild("Casa"), m.bowl);
  kit::OnClickShow(b, s.stencil->FindChild("Egg"), m.stencil);
  kit::OnClick(b, s.farbanje, "EnablePaint", m.paint);
  kit::OnClick(b, s.farbanje, "EnableSticker", m.sticker);
  decor::SetsEscape(b, s, state);
}

}  // namespace

void WireDecorNavigation(DecorScene& s) {
  const Mode dyeing{true, false, false, false};
  const Mode patterning{false, true, true, false};
  const Mode stickering{false, true, false, true};
  const Mode finishing{false, false, false, false};
  eng::GameObject* patternImage = s.app->patternImage ? s.app->patternImage->gameObject() : nullptr;
  eng::GameObject* stickerImage = s.app->stickerImage ? s.app->stickerImage->gameObject() : nullptr;

  eng::Button* home = ButtonAt(s.kuvanje, "TopBar/ButtonBack");
  eng::Button* toPattern = ButtonAt(s.kuvanje, "TopBar/ButtonNext");
  Enter(toPattern, s, s.pattern, "pattern", patterning);
  // The dip left the dye as the paint colour; the brush paints in the colour its swatch shows.
  kit::OnClick(toPattern, s.farbanje, "RefrefsBrushColor");
  kit::OnClick(toPattern, s.farbanje, "RefreshPattern");
  decor::OpensList(toPattern, s.pattern->FindChild("Tools/ScrolHolderBrushColor/Mask/Scroll"), "BrushColor");
  decor::OpensList(toPattern, s.pattern->FindChild("Tools/ScrolHolderPattern/Mask/Scroll"), "Pattern");

  eng::Button* backToKuvanje = ButtonAt(s.pattern, "TopBar/ButtonBackToKuvanje");
  Enter(backToKuvanje, s, s.kuvanje, "kuvanje", dyeing);
  eng::Button* toSticker = ButtonAt(s.pattern, "TopBar/ButtonNext");
  Enter(toSticker, s, s.sticker, "sticker", stickering);
  kit::OnClick(toSticker, s.farbanje, "SetStickerImage", stickerImage);
  decor::OpensList(toSticker, s.sticker->FindChild("Tools/ScrolHolderSticker/Mask/Scroll"), "Sticker");

  eng::Button* backToPattern = ButtonAt(s.sticker, "TopBar/ButtonBackToPattern");
  Enter(backToPattern, s, s.pattern, "pattern", patterning);
  kit::OnClick(backToPattern, s.farbanje, "SetPatternImage", patternImage);
  eng::Button* toFace = ButtonAt(s.sticker, "TopBar/ButtonNext");
  Enter(toFace, s, s.emoticon, "emoticon", finishing);
  decor::OpensList(toFace, s.emoticon->FindChild("Tools/ScrolHolderEmoticon/Mask/Scroll"), "Emoticon");

  eng::Button* backToSticker = ButtonAt(s.emoticon, "TopBar/ButtonBackToSticker");
  Enter(backToSticker, s, s.sticker, "sticker", stickering);
  kit::OnClick(backToSticker, s.farbanje, "SetStickerImage", stickerImage);
  eng::Button* toSave = ButtonAt(s.emoticon, "TopBar/ButtonNext");
  Enter(toSave, s, s.saveShare, "saveShare", finishing);

  eng::Button* backToFace = ButtonAt(s.saveShare, "TopBar/ButtonBackToEmoticon");
  Enter(backToFace, s, s.emoticon, "emoticon", finishing);

  if (auto* esc = s.controller->GetComponent<EscapeButton>()) {
    esc->btnBackToMainMenu = home;
    esc->btnBackToKuvanje = backToKuvanje;
    esc->btnBackToPattern = backToPattern;
    esc->btnBackToSticker = backToSticker;
    esc->btnBackToEmoticon = backToFace;
    esc->btnSharePictureExit = ButtonAt(s.sharePicture, "Card/ButtonExit");
    esc->popUpInfo = s.app->popUpInfo;
    esc->btnPopUpInfoClose = ButtonAt(s.popUpInfo, "ButtonClose");
    esc->btnPopUpLeaveNo = ButtonAt(s.popUpLeave, "Card/BtnNo");
  }
}
