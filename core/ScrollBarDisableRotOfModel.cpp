// The press gate's two events.
#include "core/ScrollBarDisableRotOfModel.h"

#include "core/GlobalVariables.h"

// Both handlers write one shared flag, true from press to release, whichever control was pressed.
void ScrollBarDisableRotOfModel::OnPointerDown(eng::PointerEventData&) { GlobalVariables::clickedOnGUI = true; }

void ScrollBarDisableRotOfModel::OnPointerUp(eng::PointerEventData&) { GlobalVariables::clickedOnGUI = false; }
