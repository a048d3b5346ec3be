// The pattern screen "PatternMenu": brush colours, patterns with their preview, the stencil fill
// with its colour, scale and mirrors, the numbered bands, undo and redo, the brush sizes, and the
// stencil's position
// sliders (around the egg along the bottom, up and down beside the egg).
#include <string>

#include "core/Aplikacija.h"
#include "lists/Scroll.h"
#include "platform/ui/Slider.h"
#include "scenes/DecorKit.h"
#include "scenes/Look.h"
#include "scenes/StencilTools.h"

using kit::Box;

void BuildPatternScreen(DecorScene& s) {
  s.pattern = kit::ScreenPanel("PatternMenu", s.canvas);
  decor::TopBar bar = decor::MakeTopBar(s.pattern, "Btn_Back", true, "Icon_Pattern");
  bar.back->gameObject()->name = "ButtonBackToKuvanje";
  eng::GameObject* tools = decor::ToolCard(s.pattern);

  // Brush colours, with the current colour's swatch at the left.
  s.app->colorSelectImage = decor::Swatch("ColorSelect", tools, Box::At(0, 1, 100, -110, 150, 150));
  decor::CatalogueList("ScrolHolderBrushColor", tools, Box{{0, 1}, {1, 1}, {0, 1}, {190, -20}, {-210, 190}}, 160);

  // Patterns, with the chosen pattern's preview (its thumbnail mirrors with the flips).
  eng::GameObject* preview = kit::ImageNode("PatternPreview", tools, Box::At(0, 1, 100, -320, 150, 150), kit::UiSprite("ListItem_Selected"));
  s.app->patternImage = kit::ImageNode("PatternImage", preview, Box::Fill(14), nullptr, eng::Color(1, 1, 1, 0))->GetComponent<eng::Image>();
  s.app->patternImageThumb = kit::ImageNode("PatternImageThumb", preview, Box::Fill(14), kit::SheetSprite("Texture/Patterns", "ThumbPattern_0"))->GetComponent<eng::Image>();
  kit::ListParts patterns = decor::CatalogueList("ScrolHolderPattern", tools, Box{{0, 1}, {1, 1}, {0, 1}, {190, -230}, {-210, 190}}, 160);

  // The tool row: fill the band with the stencil colour, scale, mirrors, undo, redo.
  eng::GameObject* row = kit::Node("ToolRow", tools, Box::Strip(230, 170));
  s.app->colorAllStencilImage = decor::Swatch("ColorAllStencil", row, Box::At(0, 0.5f, 85, 0, 120, 120));
  eng::Button* fill = kit::IconButton("StencilFill", row, Box::At(0, 0.5f, 220, 0, look::kRoundSmall, look::kRoundSmall), "Btn_StencilFill");
  kit::OnClick(fill, s.farbanje, "FarbamoCeoStencil");
  MakeStencilButtons(s, row, {"PatternScale", "PatternRotation", "PatternRotationX"}, 360);
  // Undo and redo show while there is a step to take back or to do again.
  eng::Button* undo = kit::IconButton("BtnUndoPattern", row, Box::At(1, 0.5f, -225, 0, look::kRoundSmall, look::kRoundSmall), "Btn_Undo");
  kit::OnClick(undo, s.farbanje, "Undo");
  s.app->btnUndoPattern = undo->gameObject();
  undo->gameObject()->SetActive(false);
  eng::Button* redo = kit::IconButton("BtnRedoPattern", row, Box::At(1, 0.5f, -88, 0, look::kRoundSmall, look::kRoundSmall), "Btn_Redo");
  kit::OnClick(redo, s.farbanje, "Redo");
  s.app->btnRedoPattern = redo->gameObject();
  redo->gameObject()->SetActive(false);

  // The numbered bands down the left side of the egg: a random colour in band N.
  eng::GameObject* bands = kit::Node("Horizontal", s.pattern, Box{{0, 0}, {0, 1}, {0, 0.5f}, {20, 340}, {130, -look::kTools - look::kTopBar - 120}});
  kit::InLandscape(bands, Box{{0, 0}, {0, 1}, {0, 0.5f}, {20, -95}, {130, -look::kTopBar - 60}});
  for (int i = 0; i < 8; ++i) {
    // Band 0 is the egg's bottom: the buttons count upward from the bottom.
    Box b{{0.5f, i / 8.0f}, {0.5f, (i + 1) / 8.0f}, {0.5f, 0.5f}, {0, 0}, {110, -6}};
    eng::Button* band = kit::IconButton(std::to_string(i), bands, b, "Btn_Band" + std::to_string(i + 1));
    kit::OnClick(band, s.farbanje, "SelectHorizontalSegment", band->gameObject());
  }

  // Three brush sizes down the right side, the middle one to begin with; on a landscape screen a
  // row under the egg, between the band buttons and the slider.
  eng::GameObject* sizes = kit::Node("BrushSizes", s.pattern, Box::At(1, 1, -75, -look::kTopBar - 190, 130, 390));
  kit::InLandscape(sizes, Box::At(0, 0, 150 + 195, 80, 390, 130));
  const char* const sizeNames[3] = {"BrushSmall", "BrushMedium", "BrushLarge"};
  const char* const sizeSprites[3] = {"Btn_SizeSmall", "Btn_SizeMedium", "Btn_SizeLarge"};
  for (int i = 0; i < 3; ++i) {
    Box b = Box::At(0.5f, 1, 0, -65 - 130.0f * i, 120, 120);
    eng::Button* size = kit::IconButton(sizeNames[i], sizes, b, sizeSprites[i]);
    kit::InLandscape(size->gameObject(), Box::At(0, 0.5f, 65 + 130.0f * i, 0, 120, 120));
    kit::OnClick(size, s.controller, "SetBrushSize", size->gameObject());
    if (i != 1) size->gameObject()->GetComponent<eng::Image>()->color.a = 0.45f;
  }

  StencilSliders sliders = MakeStencilSliders(s, s.pattern, tools, "SliderPattern");
  s.app->slidePatternH = sliders.around;
  s.app->slidePatternV = sliders.upDown;

  if (auto* list = patterns.content->GetComponent<Scroll>()) s.app->listScrollToRefresh.push_back(list);
}
