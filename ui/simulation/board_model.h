#pragma once
// The board's cells, read straight from the store: the text is the player number the
// BoardGrid puts in the cell, the background the player's FunctionColour and the text colour
// its BugColour (Current slot). A redraw is one dataChanged over the world block.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <vector>

#include "engine/population_store.h"
#include "ui/simulation/board_grid.h"

namespace zorlan::ui {

class BoardModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit BoardModel(const PopulationStore& store, QObject* parent = nullptr);

  // Grid size, player numbers, italic entrepreneurs and the WrapMargin for the store's world.
  void LayoutBoard();
  // Every world cell takes its player's colours anew.
  void DrawBoard();
  // One cell recoloured, for painting a single player.
  void DrawCell(int row, int column);
  // Player p's world cell recoloured.
  void DrawPlayer(int p);

  const BoardGrid& Grid() const { return grid_; }
  // The colours of a world cell: its player's FunctionColour and BugColour (Current slot).
  struct Colours {
    QColor background;
    QColor text;
  };
  Colours CellColours(int row, int column) const;
  // The same as opaque RGB values, read straight from the genome.
  struct Rgb {
    QRgb background;
    QRgb text;
  };
  Rgb CellRgb(int row, int column) const;
  const QFont& CellFont(int row, int column) const;
  int Player(int row, int column) const { return grid_.Player(row, column); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const PopulationStore& store_;
  BoardGrid grid_;
  std::vector<bool> italic_;  // per grid cell: the cell's player is an entrepreneur
  QFont font_;
  QFont italicFont_;
};

}  // namespace zorlan::ui
