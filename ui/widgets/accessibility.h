#pragma once
class QWidget;

namespace zorlan::ui {

// Controls that show no caption of their own (text boxes, scroll bars, grids, picture areas
// and picture buttons) are named for screen readers by their control name; captioned controls
// keep their captions. Call once a window's controls exist.
void NameUncaptionedControls(QWidget* window);

}  // namespace zorlan::ui
