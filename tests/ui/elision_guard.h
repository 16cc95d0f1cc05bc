#pragma once
// The elision guard of the window tests: every text a window shows measured in the font it is
// shown in against the room its control gives it, as the style lays the control out. A text
// that does not fit is cut or elided on screen.
#include <string>
#include <vector>

class QWidget;

namespace zorlan::ui {
class FunctionPlot;
}

namespace zorlan::ui::testing {

// One line per text of the window's visible controls that does not fit: captions of labels,
// buttons, check boxes, option buttons and frames, the texts of boxes and lists, and the texts
// of grid cells and grid headers (hidden rows and columns left out).
std::vector<std::string> CutTexts(const QWidget* window);

// One line per text drawn on the plot whose rectangle leaves the drawing area.
std::vector<std::string> TextsOutside(const FunctionPlot* plot);

// The lines joined for a test message.
std::string Listed(const std::vector<std::string>& lines);

}  // namespace zorlan::ui::testing
