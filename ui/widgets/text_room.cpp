/*
 * Measures texts in a given font and adds the style's margins, to size grid columns, header
 * sections and labels.
 */
#include "ui/widgets/text_room.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace zorlan::ui {

namespace {

// An empty list gives 0, so a column then falls back on its margins or `least`.
int WidestText(const QFont& font, const QStringList& texts) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return widest;
}

}  // namespace

int ColumnWidthFor(const QTableView* grid, const QFont& font, const QStringList& texts, int least) {
  // Qt's common style insets an item's text by the focus frame margin plus one pixel on each side.
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  const int line = grid->showGrid() ? 1 : 0;
  return std::max(least, WidestText(font, texts) + 2 * margin + line);
}

QSize HeaderRoomFor(const QHeaderView* header, const QFont& font, const QStringList& texts) {
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  return QSize(WidestText(font, texts), QFontMetrics(font).height()) + QSize(2 * margin, 2 * margin);
}

void HeightForText(QLabel* label) {
  // heightForWidth is -1 for a widget whose height does not depend on its width; the label then
  // keeps its height.
  label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
}

}  // namespace zorlan::ui
