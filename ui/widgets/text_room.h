#pragma once
// Room for texts in the fonts the windows are shown in. The fonts installed in place of
// "MS Sans Serif" are wider than the original, so a grid column, a header or a wrapped label
// is sized to hold its texts, never below its size in twips.
#include <QSize>
#include <QStringList>

class QFont;
class QHeaderView;
class QLabel;
class QTableView;

namespace zorlan::ui {

// The column width that shows each text in `font` whole: the texts' width, the margins the
// style keeps around a cell's text and the grid line; at least `least`.
int ColumnWidthFor(const QTableView* grid, const QFont& font, const QStringList& texts, int least = 0);
// The size of a header section that shows each text in `font` whole within the header's
// margins: as wide as the widest text, as high as a line.
QSize HeaderRoomFor(const QHeaderView* header, const QFont& font, const QStringList& texts);
// A word-wrapped label made as high as its text needs at its width, at least as high as it is.
void HeightForText(QLabel* label);

}  // namespace zorlan::ui
