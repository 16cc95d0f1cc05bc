#pragma once
// Paints the cells of the results grid straight from the ResultsModel: the background, then
// the text centred in the model's colour and font. Every generation repaints the grid, so
// each distinct text is laid out once and kept (the texts are short numbers and captions).
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>

namespace zorlan::ui {

class ResultsCellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const QStaticText& LaidOut(const QString& text, const QFont& font, bool italic) const;

  mutable std::array<QHash<QString, QStaticText>, 2> laidOut_;  // upright, italic
};

}  // namespace zorlan::ui
