/*
 * Draws a results cell without the base delegate: background first, then the centred text from a
 * kept layout.
 */
#include "ui/explanation/results_cell_painter.h"

#include <QPainter>

#include "ui/explanation/results_grid.h"

namespace zorlan::ui {

namespace {

// More distinct texts than a grid ever shows at once: the kept layouts start afresh.
constexpr qsizetype kKeptTexts = 4096;

}  // namespace

// The key is the text alone; the font is fixed by the italic flag, which picks the hash. The
// returned reference points into that hash, so use it before the next call, which may insert or
// clear.
const QStaticText& ResultsCellPainter::LaidOut(const QString& text, const QFont& font, bool italic) const {
  QHash<QString, QStaticText>& kept = laidOut_[italic];
  auto found = kept.constFind(text);
  if (found != kept.constEnd()) return *found;
  if (kept.size() >= kKeptTexts) kept.clear();
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  // Lays the text out in the cell's font now, as paint centres by its size before drawing.
  laid.prepare(QTransform(), font);
  return *kept.insert(text, laid);
}

void ResultsCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The cast holds while the view shows a ResultsModel directly, with no proxy model between.
  const auto* model = static_cast<const ResultsModel*>(index.model());
  const int row = index.row(), column = index.column();
  painter->fillRect(option.rect, model->Background(row, column));
  const QString text = model->Text(row, column);
  if (text.isEmpty()) return;
  const bool italic = model->Italic(row, column);
  const QFont& font = model->CellFont(italic);
  const QStaticText& laid = LaidOut(text, font, italic);
  const QSizeF size = laid.size();
  const QPointF topLeft(option.rect.x() + (option.rect.width() - size.width()) / 2,
                        option.rect.y() + (option.rect.height() - size.height()) / 2);
  painter->save();
  painter->setClipRect(option.rect);
  painter->setFont(font);
  painter->setPen(model->Foreground(row, column));
  painter->drawStaticText(topLeft, laid);
  painter->restore();
}

}  // namespace zorlan::ui
