#pragma once
// The board grid `fxgTablero`: cells of one size at the zoom in force, the WrapMargin hidden,
// no headers; scroll bars when the world does not fit. Mouse actions on cells are offered as
// signals in grid coordinates; what they do to players is decided by whoever connects to them.
#include <QTableView>
#include <vector>

#include "ui/simulation/board_picture.h"

namespace zorlan::ui {

class BoardModel;

// A world cell of the board at 100 %, in twips.
constexpr int kBoardCellWidthTwips = 330;
constexpr int kBoardCellHeightTwips = 175;

class BoardView : public QTableView {
  Q_OBJECT

 public:
  explicit BoardView(QWidget* parent = nullptr);

  // Takes the model's grid: world cells of the zoomed size, the margin hidden.
  void SetBoard(BoardModel* model);
  void ApplyLayout();
  BoardModel* Board() const { return board_; }

  // The cell size's factor, 1 for 330 x 175 twips; the numbers show while the cells hold them.
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom);
  // The smallest zoom the world shown takes (SmallestZoom of its size).
  double SmallestZoom() const;
  // The largest zoom at which the whole world shows without scrolling (or, for a world too
  // large for that, the smallest zoom).
  void FitToWindow();
  QSize CellSize() const { return cell_; }
  bool ShowsNumbers() const { return numbersShown_; }

  // Room for the largest world at 100 %.
  QSize sizeHint() const override;

 signals:
  void cellPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void cellClicked(int row, int column, Qt::MouseButton button);
  void cellDoubleClicked(int row, int column);
  // The button came up; the selection ran from the pressed cell to the end cell.
  void cellsReleased(int row, int column, int endRow, int endColumn, Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Ctrl + wheel zooms; the wheel alone scrolls.
  void wheelEvent(QWheelEvent* event) override;
  // Shows the board's picture with the selection over it.
  void paintEvent(QPaintEvent* event) override;
  // A redraw queues the cells whose colours differ from what the picture shows and repaints
  // those (past 64 of them the whole board, every cell then compared when painted); the next
  // paint recolours them in the picture. Redraws faster than the screen is painted recolour
  // each cell once.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  QRect WorldArea() const;   // the visible world block in viewport coordinates
  QRect WorldCells() const;  // the world block in grid coordinates: x the column, y the row
  QRect CellArea(int row, int column) const;  // a cell's fill within the world block
  void RenderPicture();
  size_t CellIndex(int row, int column) const;
  bool ShowsColours(int row, int column, QRgb background, QRgb text) const;
  bool Recolour(int row, int column);  // whether the cell's colours changed
  bool Queue(int row, int column);     // whether the cell was not queued and differs
  void RecolourQueued();
  bool CellsHoldNumbers() const;
  void PaintSelection(QPainter& painter) const;

  BoardModel* board_ = nullptr;
  double zoom_ = 1;
  QSize cell_;                // a world cell at zoom_, its grid line included
  bool numbersShown_ = true;  // whether the picture holds the numbers
  BoardPicture picture_;
  std::vector<QRgb> shown_;  // per grid cell: background and text colour in the picture
  std::vector<size_t> queued_;  // grid cells to recolour at the next paint, each once
  std::vector<bool> isQueued_;  // per grid cell: whether it is in queued_
  bool worldStale_ = false;     // every world cell to compare at the next paint, queued or not
  QModelIndex pressed_;
  QModelIndex end_;
};

}  // namespace zorlan::ui
