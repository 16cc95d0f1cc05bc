/*
 * Supplies the board's cells from the store. Numbers and italics are fixed when LayoutBoard runs,
 * while colours are looked up in the Current genomes at each request, so a new generation needs no
 * copying here. LayoutBoard has to run before the cells mean anything, and again when the world's
 * size or its entrepreneurs change. The Draw methods store nothing: they announce changed colours,
 * and the attached views ask again.
 */
#include "ui/simulation/board_model.h"

#include "ui/widgets/fonts.h"
#include "ui/widgets/readable_text.h"

namespace zorlan::ui {

namespace {

QRgb ToRgb(const std::array<uint8_t, 3>& rgb) { return qRgb(rgb[0], rgb[1], rgb[2]); }

}  // namespace

BoardModel::BoardModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent),
      store_(store),
      font_(ProgramFont("MS Serif", 6.75, true)),
      italicFont_(font_) {
  italicFont_.setItalic(true);
}

void BoardModel::LayoutBoard() {
  beginResetModel();
  grid_ = LayoutBoardGrid(store_.worldRows, store_.worldColumns);
  italic_.assign(grid_.players.size(), false);
  // Only the world block gets italic flags. Margin cells stay false, so the copy of an
  // entrepreneur there is upright.
  for (int r = kWrapMargin; r < grid_.rows - kWrapMargin; ++r)
    for (int c = kWrapMargin; c < grid_.columns - kWrapMargin; ++c)
      italic_[r * grid_.columns + c] = IsEntrepreneur(store_, Current, grid_.Player(r, c));
  endResetModel();
}

void BoardModel::DrawBoard() {
  // With four rows or columns or fewer there is only margin, and the last world index would come
  // before the first.
  if (grid_.rows <= 2 * kWrapMargin || grid_.columns <= 2 * kWrapMargin) return;
  emit dataChanged(index(kWrapMargin, kWrapMargin),
                   index(grid_.rows - kWrapMargin - 1, grid_.columns - kWrapMargin - 1),
                   {Qt::BackgroundRole, Qt::ForegroundRole});
}

void BoardModel::DrawCell(int row, int column) {
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::BackgroundRole, Qt::ForegroundRole});
}

void BoardModel::DrawPlayer(int p) {
  // Reverses the row by row numbering, which starts at 1: with 50 world columns, player 51 gives
  // row 50 / 50 + 2 = 3 and column 50 % 50 + 2 = 2.
  const int columns = grid_.columns - 2 * kWrapMargin;
  DrawCell((p - 1) / columns + kWrapMargin, (p - 1) % columns + kWrapMargin);
}

BoardModel::Colours BoardModel::CellColours(int row, int column) const {
  const Rgb rgb = CellRgb(row, column);
  return {QColor(rgb.background), QColor(rgb.text)};
}

BoardModel::Rgb BoardModel::CellRgb(int row, int column) const {
  // Unsigned, so a negative number would fail the range check below as well.
  const size_t p = grid_.Player(row, column);
  // A window being replaced can outlive the world it was laid out for by a moment.
  if (p >= store_.genome[Current].size()) return {qRgb(255, 255, 255), qRgb(0, 0, 0)};
  const Genome& g = store_.genome[Current][p];
  const QRgb back = ToRgb(g.functionColour);
  return {back, ReadableOn(ToRgb(g.bugColour), back)};
}

const QFont& BoardModel::CellFont(int row, int column) const {
  return italic_[row * grid_.columns + column] ? italicFont_ : font_;
}

int BoardModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.rows;
}

int BoardModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.columns;
}

QVariant BoardModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int r = index.row(), c = index.column();
  const int p = grid_.Player(r, c);
  switch (role) {
    case Qt::DisplayRole:
      return p;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole:
      return CellFont(r, c);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      // Margin cells have a number but no colours of their own, so the view falls back to its
      // defaults.
      if (!grid_.InWorld(r, c)) return {};
      const Colours colours = CellColours(r, c);
      return role == Qt::BackgroundRole ? colours.background : colours.text;
    }
    default:
      return {};
  }
}

}  // namespace zorlan::ui
