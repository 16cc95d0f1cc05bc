#pragma once
// A genome's two colours as the windows paint them: FunctionColour (what the user sees,
// used as background) and BugColour (what players see, used as text colour).
#include <QColor>

#include "strategies/genome.h"

namespace zorlan::ui {

inline QColor UserColour(const Genome& g) {
  return QColor(g.functionColour[0], g.functionColour[1], g.functionColour[2]);
}
inline QColor BugColour(const Genome& g) { return QColor(g.bugColour[0], g.bugColour[1], g.bugColour[2]); }

}  // namespace zorlan::ui
