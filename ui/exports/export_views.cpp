/*
 * Finds the widget to draw for an exportable view and the part of it to keep. ViewSource goes from
 * the workbench to the view's window and from there to its board or chart, and gives nothing when
 * the window is null or the widget is not visible. Charts are taken whole, while the board is cut
 * down to its world cells. The result holds a plain pointer to the widget, so it is good only
 * while that widget lives.
 */
#include "ui/exports/export_views.h"

#include "ui/editors/function_plot.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// The world block of the board, without the wrap margin's hidden cells, in the viewport.
std::optional<ImageSource> BoardSource(const BoardView& board) {
  const BoardModel* cells = board.Board();
  if (!cells || !board.isVisible()) return std::nullopt;
  // The last world row and column. With a margin of 1 and 12 rows, 12 - 1 - 1 gives 10, so rows 1
  // to 10 are kept.
  const int last = cells->rowCount() - 1 - kWrapMargin, right = cells->columnCount() - 1 - kWrapMargin;
  if (last < kWrapMargin || right < kWrapMargin) return std::nullopt;
  // Up to the line below and right of the last cells, as the board shows it.
  const QRect area(QPoint(board.columnViewportPosition(kWrapMargin), board.rowViewportPosition(kWrapMargin)),
                   QPoint(board.columnViewportPosition(right) + board.columnWidth(right) - 1,
                          board.rowViewportPosition(last) + board.rowHeight(last) - 1));
  // Cell positions are relative to the viewport and can lie outside it when the board is scrolled;
  // the intersection keeps just the part on screen.
  return ImageSource{board.viewport(), area & board.viewport()->rect()};
}

std::optional<ImageSource> WholeOf(QWidget* widget) {
  if (!widget || !widget->isVisible()) return std::nullopt;
  return ImageSource{widget, widget->rect()};
}

}  // namespace

QString ViewCaption(ExportView view) {
  switch (view) {
    case ExportView::Board: return "Board";
    case ExportView::CooperationChart: return "Cooperation chart";
    case ExportView::ComparisonChart: return "Comparison chart";
    case ExportView::EditorPlot: return "Strategy editor plot";
  }
  return {};
}

std::optional<ImageSource> ViewSource(const Workbench& bench, ExportView view) {
  switch (view) {
    case ExportView::Board:
      if (bench.simulation) return BoardSource(*bench.simulation->Board());
      return std::nullopt;
    case ExportView::CooperationChart:
      return bench.cooperation ? WholeOf(bench.cooperation->Chart()) : std::nullopt;
    case ExportView::ComparisonChart:
      return bench.compare ? WholeOf(bench.compare->Chart()) : std::nullopt;
    case ExportView::EditorPlot:
      return bench.editor ? WholeOf(bench.editor->Plot()) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zorlan::ui
