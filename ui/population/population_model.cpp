/*
 * Presents a strategy census as table rows. TakeCensus groups the players and works out the row
 * order, and the row lookups go through that order to reach a group. The census is a snapshot,
 * while data() reads colours and names from the store at each call, so a new census is needed
 * whenever the Current genomes change.
 */
#include "ui/population/population_model.h"

#include <algorithm>
#include <numeric>

#include "engine/number_text.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/readable_text.h"

namespace zorlan::ui {

namespace {

// In the order of PopulationColumn, whose values index this array.
constexpr const char* kHeaders[kPopulationColumns] = {"Colours", "Name", "Clients", "Entrepreneurs", "Mean score"};

}  // namespace

PopulationModel::PopulationModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void PopulationModel::TakeCensus() {
  beginResetModel();
  census_ = zorlan::TakeCensus(store_, Current);
  rows_.resize(census_.groups.size());
  std::iota(rows_.begin(), rows_.end(), 0);
  // Sorts indexes and leaves the census groups in place, so GroupIndex still matches the census's
  // groupOf. Groups with 3, 7 and 7 holders give rows 1, 2, 0: the stable sort keeps equals in
  // census order.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [this](int a, int b) { return Holders(census_.groups[a]) > Holders(census_.groups[b]); });
  // Marks belong to rows, not to strategies, and the rows may just have changed places. They have
  // to be set again after each census.
  marks_.assign(rows_.size(), QColor());
  endResetModel();
}

int PopulationModel::RowOf(uint64_t id) const {
  // Searched by identifier because a strategy's row can differ from one census to the next.
  for (size_t row = 0; row < rows_.size(); ++row)
    if (census_.groups[rows_[row]].id == id) return static_cast<int>(row);
  return -1;
}

void PopulationModel::SetMark(int row, const QColor& colour) {
  // The row is not checked here: it must be below rowCount().
  marks_[row] = colour;
  emit dataChanged(index(row, kColoursColumn), index(row, kColoursColumn), {Qt::DecorationRole});
}

int PopulationModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PopulationModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kPopulationColumns; }

QVariant PopulationModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const StrategyGroup& g = Group(index.row());
  if (g.representative > store_.playerCount) return {};  // a census of a world since replaced
  const Genome& representative = store_.genome[Current][g.representative];
  switch (index.column()) {
    case kColoursColumn:
      if (role == Qt::DisplayRole) return QString::fromStdString(StrategyIdText(g.id));
      if (role == Qt::BackgroundRole) return Rgb(representative.functionColour);
      if (role == Qt::ForegroundRole)
        return ReadableOn(Rgb(representative.bugColour), Rgb(representative.functionColour));
      if (role == Qt::DecorationRole && marks_[index.row()].isValid()) return marks_[index.row()];
      return {};
    case kNameColumn:
      // Without a library entry above 0 the name stays empty.
      if (role == Qt::DisplayRole && g.libraryEntry > 0)
        return QString::fromStdString(store_.library.entries[g.libraryEntry].name);
      return {};
    case kClientsColumn:
      if (role == Qt::DisplayRole) return g.clients;
      break;
    case kEntrepreneursColumn:
      if (role == Qt::DisplayRole) return g.entrepreneurs;
      break;
    case kScoreColumn:
      if (role == Qt::DisplayRole) return QString::fromStdString(RoundedText(MeanScore(g), 3));
      break;
  }
  // Reached by the three number columns alone, for roles other than display; the first two columns
  // return within their cases.
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant PopulationModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kPopulationColumns)
    return QString(kHeaders[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace zorlan::ui
