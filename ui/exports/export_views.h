#pragma once
// The views whose pictures can be exported: the board of the simulation window and the charts
// of the cooperation, comparison and strategy editor windows, each while its window is open.
#include <QString>
#include <optional>

#include "ui/exports/widget_image.h"

namespace zorlan::ui {

struct Workbench;

enum class ExportView { Board, CooperationChart, ComparisonChart, EditorPlot };
inline constexpr ExportView kExportViews[] = {ExportView::Board, ExportView::CooperationChart,
                                              ExportView::ComparisonChart, ExportView::EditorPlot};

// "Board", "Cooperation chart", ...
QString ViewCaption(ExportView view);
// What a picture of the view shows: the board's world cells, or the whole chart; none while
// the view is not on screen (its window closed or never opened).
std::optional<ImageSource> ViewSource(const Workbench& bench, ExportView view);

}  // namespace zorlan::ui
