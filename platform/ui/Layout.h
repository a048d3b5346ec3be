// Automatic layout: a horizontal row of children, a fitter that sizes an object to its
// content, and per-child size hints. Each can be switched off with its enabled flag; switched
// off, it leaves positions and sizes as they were last laid out.
#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace eng {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Size hints of a child of a layout group. A hint below 0 means "not set".
class LayoutElement : public ComponentBase<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  void OnEnable() override;
  void OnDisable() override;
};

// Places the active children (not ignoring layout) side by side, left to right, from the top
// left of the padded rectangle. A child's width is its preferred width when the group controls
// child widths (LayoutElement hint, else its current width), else its current width; the
// same for heights. Children are anchored at the group's top left.
class HorizontalLayoutGroup : public ComponentBase<HorizontalLayoutGroup> {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // Width and height the row asks for: padding, children and spacing.
  Vector2 PreferredSize() const;
  void Arrange();

  void OnEnable() override;
  void OnDisable() override;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to the preferred size of its layout group (or LayoutElement, or else its
// Text: the wrapped text at the current width) on each axis that is not Unconstrained, growing
// away from the pivot.
class ContentSizeFitter : public ComponentBase<ContentSizeFitter> {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
  void OnEnable() override;
  void OnDisable() override;
};

namespace ui {
// One layout pass over every enabled fitter and group, parents before children, then the scroll
// views bring their scrollbars up to date. Runs every frame at the layout phase.
void RunLayoutPass();
}  // namespace ui

}  // namespace eng
