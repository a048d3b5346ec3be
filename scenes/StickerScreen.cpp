// The sticker screen "StickerMenu": stickers with their preview, how many copies go around the
// egg (a numbered slider with eight preview images), scale and mirrors, undo, and the same
// position sliders as the pattern screen (kept in step with them).
#include <string>

#include "core/Aplikacija.h"
#include "core/SliderNumber.h"
#include "lists/Scroll.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"
#include "scenes/StencilTools.h"

using kit::Box;

namespace {
// Copies around the egg: 1 to 8, four to begin with.
constexpr float kCountMin = 1, kCountMax = 8, kCountStart = 4;

eng::Slider* CountSlider(DecorScene& s, eng::GameObject* tools) {
  eng::Slider* slider = kit::MakeSlider("SliderNumEmoticon", tools, Box{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 300}, {-80, 150}},
                                        {kCountMin, kCountMax, kCountStart, true, false});
  // The step images sit in the fill area: lit up to the count, each showing the sticker.
  eng::GameObject* fillArea = slider->gameObject()->FindChild("Fill Area");
  eng::GameObject* panel = kit::Node("Panel", fillArea, Box{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 110}});
  for (int i = 1; i <= 8; ++i) {
    Box b{{(i - 1) / 8.0f, 0}, {i / 8.0f, 1}, {0.5f, 0.5f}, {0, 0}, {-14, 0}};
    kit::ImageNode("Image_" + std::to_string(i), panel, b, kit::SheetSprite("Texture/Stickers", "Sticker_0"));
  }
  auto* number = slider->gameObject()->AddComponent<SliderNumber>();
  kit::OnValueChanged(slider, slider->gameObject(), "OnSliderValueChange", false);
  s.app->slideNumEmoticon = number;
  return slider;
}
}  // namespace

void BuildStickerScreen(DecorScene& s) {
  s.sticker = kit::ScreenPanel("StickerMenu", s.canvas);
  decor::TopBar bar = decor::MakeTopBar(s.sticker, "Btn_Back", true, "Icon_Sticker");
  bar.back->gameObject()->name = "ButtonBackToPattern";
  eng::GameObject* tools = decor::ToolCard(s.sticker);

  eng::GameObject* preview = kit::ImageNode("StickerPreview", tools, Box::At(0, 1, 100, -110, 150, 150), kit::UiSprite("ListItem_Selected"));
  s.app->stickerImage = kit::ImageNode("StickerImage", preview, Box::Fill(14), kit::SheetSprite("Texture/Stickers", "Sticker_0"))->GetComponent<eng::Image>();
  kit::ListParts stickers = decor::CatalogueList("ScrolHolderSticker", tools, Box{{0, 1}, {1, 1}, {0, 1}, {190, -20}, {-210, 190}}, 160);

  CountSlider(s, tools);

  eng::GameObject* row = kit::Node("ToolRow", tools, Box::Strip(400, 170));
  MakeStencilButtons(s, row, {"StickerScale", "StickerRotation", "StickerRotationX"}, 100);
  // Undo and redo show while there is a step to take back or to do again.
  eng::Button* undo = kit::IconButton("BtnUndoSticker", row, Box::At(1, 0.5f, -225, 0, look::kRoundSmall, look::kRoundSmall), "Btn_Undo");
  kit::OnClick(undo, s.farbanje, "Undo");
  s.app->btnUndoSticker = undo->gameObject();
  undo->gameObject()->SetActive(false);
  eng::Button* redo = kit::IconButton("BtnRedoSticker", row, Box::At(1, 0.5f, -88, 0, look::kRoundSmall, look::kRoundSmall), "Btn_Redo");
  kit::OnClick(redo, s.farbanje, "Redo");
  s.app->btnRedoSticker = redo->gameObject();
  redo->gameObject()->SetActive(false);

  StencilSliders sliders = MakeStencilSliders(s, s.sticker, tools, "SliderSticker");
  s.app->slideStickerH = sliders.around;
  s.app->slideStickerV = sliders.upDown;
  if (auto* list = stickers.content->GetComponent<Scroll>()) s.app->listScrollToRefresh.push_back(list);
}
