/*
 * Collects the texts of a window's controls that need more pixels than their control gives them,
 * as readable lines for a test. CutTexts walks the child widgets and hands each to the checker for
 * its kind. A checker rebuilds the style option or margins the control paints with, measures the
 * text in its font, and passes both sizes to Check, which appends a line to the shared vector when
 * the text does not fit. TextsOutside does the same job for a plot, comparing text rectangles with
 * the plot's area. Sizes come from the current geometry, so the window must be laid out before
 * either is called.
 */
#include "elision_guard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <climits>

#include "ui/editors/function_plot.h"

namespace zorlan::ui::testing {

namespace {

// Where a text of `need` pixels went into `room`.
struct Fit {
  // The control's name, extended with row and column for a cell or with the section number for a
  // header.
  QString where;
  QString text;
  QSize need;
  QSize room;
};

// Equal sizes pass, and one dimension too small is enough to report: a need of 80 x 16 in a room
// of 76 x 20 adds a line because 80 > 76.
void Check(std::vector<std::string>& cut, const Fit& f) {
  if (f.need.width() <= f.room.width() && f.need.height() <= f.room.height()) return;
  cut.push_back(QString("%1: \"%2\" needs %3 x %4, has %5 x %6")
                    .arg(f.where, f.text)
                    .arg(f.need.width())
                    .arg(f.need.height())
                    .arg(f.room.width())
                    .arg(f.room.height())
                    .toStdString());
}

// An unnamed control is reported under its class, for example "QLabel".
QString NameOf(const QWidget* w) { return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(); }

// A label's text inside its contents rectangle, wrapped to its width when it wraps.
void CheckLabel(std::vector<std::string>& cut, const QLabel* label) {
  if (label->text().isEmpty() || !label->pixmap().isNull()) return;
  // The label's own margin is not part of contentsRect, so it is taken off here on each side.
  const int margin = label->margin();
  const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  const QFontMetrics metrics(label->font());
  const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
  // A wrapping label is bounded by the room's width, so excess text shows up as height, or as
  // width when a single word is too long. Otherwise the bound is so large that it has no effect
  // and the text keeps its natural width.
  const QRect need = metrics.boundingRect(0, 0, label->wordWrap() ? room.width() : INT_MAX / 2, INT_MAX / 2, flags,
                                          label->text());
  Check(cut, {NameOf(label), label->text(), need.size(), room.size()});
}

// Check boxes, option buttons and buttons draw their caption in the style's contents rectangle.
void CheckButton(std::vector<std::string>& cut, const QAbstractButton* button) {
  if (button->text().isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  // Push button contents is the default, also for other kinds of button; check boxes and option
  // buttons replace it because their indicator takes part of the width.
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
  const QRect room = button->style()->subElementRect(contents, &option, button);
  // With TextShowMnemonic the ampersand that marks a shortcut is not counted, so "&Open" measures
  // as "Open".
  QSize need = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
  // The icon shares the contents rectangle with the caption: a 60 pixel caption with a 16 pixel
  // icon needs 60 + 16 + 4 = 80.
  if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
    need.rwidth() += button->iconSize().width() + 4;
  Check(cut, {NameOf(button), button->text(), need, room.size()});
}

// A frame's title in the label rectangle the style places at its top; it may not reach past
// the frame.
void CheckFrameTitle(std::vector<std::string>& cut, const QGroupBox* frame) {
  if (frame->title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = frame->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
  // The need is the style's label rectangle and the room is its part inside the frame, so they
  // differ exactly when the label sticks out. A label 120 wide starting at x = 8 in a frame 100
  // wide keeps 92 and is reported.
  const QRect room = label.intersected(frame->rect());
  Check(cut, {NameOf(frame), frame->title(), label.size(), room.size()});
}

// A box's text in its contents rectangle, less the two pixels it keeps free on either side.
void CheckBox(std::vector<std::string>& cut, const QLineEdit* box) {
  // displayText is what the box shows, so a password box is measured by its mask characters.
  if (box->displayText().isEmpty()) return;
  QStyleOptionFrame option;
  option.initFrom(box);
  option.rect = box->rect();
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  // Contents 100 wide without text margins leave 96 for the text.
  const QRect room = contents.marginsRemoved(box->textMargins()).adjusted(2, 0, -2, 0);
  const QFontMetrics metrics(box->font());
  Check(cut, {NameOf(box), box->displayText(), QSize(metrics.horizontalAdvance(box->displayText()), metrics.height()),
              room.size()});
}

// Measures the current entry against the edit field, which excludes the drop-down arrow; the other
// entries are not looked at.
void CheckList(std::vector<std::string>& cut, const QComboBox* list) {
  if (list->currentText().isEmpty()) return;
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.currentText = list->currentText();
  option.editable = list->isEditable();
  const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
  const QFontMetrics metrics(list->font());
  Check(cut, {NameOf(list), list->currentText(), QSize(metrics.horizontalAdvance(list->currentText()), metrics.height()),
              room.size()});
}

// A model that sets no font for the role returns an invalid variant, which cannot convert, so the
// view's font is used.
QFont FontOf(const QVariant& role, const QFont& fallback) {
  return role.canConvert<QFont>() ? role.value<QFont>() : fallback;
}

// Cells: the item painter keeps a margin of the focus frame and one pixel on either side.
void CheckCells(std::vector<std::string>& cut, const QTableView* grid) {
  const QAbstractItemModel* model = grid->model();
  if (!model) return;
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  for (int r = 0; r < model->rowCount(); ++r) {
    // A hidden cell has an empty visual rectangle and would be reported as cut if it were not
    // skipped.
    if (grid->isRowHidden(r) || grid->rowHeight(r) == 0) continue;
    for (int c = 0; c < model->columnCount(); ++c) {
      if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
      if (grid->rowSpan(r, c) > 1 || grid->columnSpan(r, c) > 1) continue;  // merged cells: none here
      const QModelIndex index = model->index(r, c);
      const QString text = index.data().toString();
      if (text.isEmpty()) continue;
      const QFontMetrics metrics(FontOf(index.data(Qt::FontRole), grid->font()));
      // Rows scrolled out of view are checked too, since the loops run over the model and not the
      // viewport.
      const QRect cell = grid->visualRect(index);
      Check(cut, {QString("%1 (%2, %3)").arg(NameOf(grid)).arg(r).arg(c), text,
                  QSize(metrics.horizontalAdvance(text), metrics.height()),
                  QSize(cell.width() - 2 * margin, cell.height())});
    }
  }
}

// Header sections: the style's label rectangle is the section less the header margin all round.
void CheckHeader(std::vector<std::string>& cut, const QTableView* grid, const QHeaderView* header) {
  // isVisible, unlike the isVisibleTo test in CutTexts, also requires the window itself to be
  // shown, so headers are checked only in a shown window.
  if (!header->isVisible() || !grid->model()) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const Qt::Orientation orientation = header->orientation();
  for (int s = 0; s < header->count(); ++s) {
    if (header->isSectionHidden(s) || header->sectionSize(s) == 0) continue;
    const QString text = grid->model()->headerData(s, orientation).toString();
    if (text.isEmpty()) continue;
    const QFontMetrics metrics(FontOf(grid->model()->headerData(s, orientation, Qt::FontRole), header->font()));
    // The section size runs along the header's orientation; the other dimension is the header's
    // own. A horizontal section of 90 x 24 with a margin of 4 leaves 82 x 16.
    const QSize section = orientation == Qt::Horizontal ? QSize(header->sectionSize(s), header->height())
                                                        : QSize(header->width(), header->sectionSize(s));
    Check(cut, {QString("%1 header %2").arg(NameOf(grid)).arg(s), text,
                QSize(metrics.horizontalAdvance(text), metrics.height()),
                section - QSize(2 * margin, 2 * margin)});
  }
}

}  // namespace

// The search is recursive but leaves out the window itself, which must not be null. An empty
// result means no checked text was cut.
std::vector<std::string> CutTexts(const QWidget* window) {
  std::vector<std::string> cut;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    // Visibility relative to the window lets this work before the window is shown, while still
    // leaving out controls on hidden pages.
    if (!w->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(cut, label);
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(cut, button);
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) CheckFrameTitle(cut, frame);
    // The inner edit box of an editable list is skipped because CheckList already measures the
    // same text, which would otherwise be reported twice.
    if (auto* box = qobject_cast<const QLineEdit*>(w); box && !qobject_cast<const QComboBox*>(box->parent()))
      CheckBox(cut, box);
    if (auto* list = qobject_cast<const QComboBox*>(w)) CheckList(cut, list);
    if (auto* grid = qobject_cast<const QTableView*>(w)) {
      CheckCells(cut, grid);
      CheckHeader(cut, grid, grid->horizontalHeader());
      CheckHeader(cut, grid, grid->verticalHeader());
    }
  }
  return cut;
}

std::vector<std::string> TextsOutside(const FunctionPlot* plot) {
  std::vector<std::string> outside;
  const QRectF area = plot->rect();
  for (const PlotText& t : plot->Texts()) {
    const QRectF r = plot->TextRect(t);
    // Touching the edge is allowed, partial overlap is not: in an area 200 wide, a text at x = 190
    // that is 20 wide ends at 210 and is reported.
    if (area.contains(r)) continue;
    outside.push_back(QString("%1: \"%2\" at %3, %4 (%5 x %6 pixels) leaves %7 x %8")
                          .arg(NameOf(plot), t.text)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(area.width())
                          .arg(area.height())
                          .toStdString());
  }
  return outside;
}

// Each line starts with a line break and an indent, so the result can follow a message directly;
// no lines give an empty string.
std::string Listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

}  // namespace zorlan::ui::testing
