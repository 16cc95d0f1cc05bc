#pragma once
// The board grid `fxgTablero`: fixed cell sizes, the WrapMargin hidden, no headers. Mouse
// actions on cells are offered as signals in grid coordinates; what they do to players is
// decided by whoever connects to them.
#include <QColor>
#include <QStaticText>
#include <QTableView>
#include <vector>

namespace zorlan::ui {

class BoardModel;

class BoardView : public QTableView {
  Q_OBJECT

 public:
  explicit BoardView(QWidget* parent = nullptr);

  // Takes the model's grid: world columns 330 twips wide, rows 175 twips high, margin hidden.
  void SetBoard(BoardModel* model);
  void ApplyLayout();
  BoardModel* Board() const { return board_; }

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
  // Paints the world block in one pass straight from the model.
  void paintEvent(QPaintEvent* event) override;
  // A redraw repaints only the cells whose colours differ from what they show.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  QRect WorldArea() const;  // the visible world block in viewport coordinates

  BoardModel* board_ = nullptr;
  std::vector<QStaticText> numbers_;  // per grid cell, laid out once: the texts never change
  std::vector<QRgb> shown_;            // per grid cell: background and text colour last painted
  QModelIndex pressed_;
  QModelIndex end_;
};

}  // namespace zorlan::ui
