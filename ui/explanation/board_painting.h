#pragma once
// What the mouse does on the board: a left press selects a player and shows it in the
// neighbourhood panel; other presses pick a player's strategy into the SelectedStrategy
// (genome entry 0, Current), Shift picks pair two players for the comparison window; a
// double-click paints one cell and a dragged selection or "Fill" paints a range. Each gesture
// ends by describing the player it ended on in the neighbourhood panel, a part of the same
// window.
#include <QObject>
#include <optional>

class QLineEdit;
class QPushButton;

namespace zorlan::ui {

struct Workbench;
class BoardView;
class NeighbourhoodPanel;

class BoardPainting : public QObject {
  Q_OBJECT

 public:
  BoardPainting(Workbench& bench, BoardView* board, QLineEdit* selectedBox, QPushButton* fill,
                NeighbourhoodPanel& panel, QObject* parent = nullptr);

  // Paints the SelectedStrategy onto columns c1..c2 and rows r1..r2 (grid coordinates), in
  // either direction; anchored players are left alone.
  void PaintRange(int c1, int c2, int r1, int r2);
  void Fill();
  std::optional<int> PendingPick() const { return pendingPick_; }

 signals:
  // A Shift pick completed a pair: the comparison window compares a and b in `slot`.
  void comparisonRequested(int slot, int a, int b);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Pick(int row, int column, Qt::KeyboardModifiers modifiers);
  void PaintCell(int row, int column);
  void Release(int row, int column, int endRow, int endColumn);

  Workbench& bench_;
  BoardView* board_;
  QLineEdit* selectedBox_;
  NeighbourhoodPanel& panel_;
  std::optional<int> pendingPick_;  // the first player of a comparison pair
};

}  // namespace zorlan::ui
