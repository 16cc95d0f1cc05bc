/*
 * Marks the shown generation on a chart with a vertical line, drawing nothing when ShownRecord is
 * negative or the generation lies outside first to last, ends included.
 */
#include "ui/widgets/run_charts.h"

#include "engine/run_history.h"
#include "ui/editors/function_plot.h"
#include "ui/world_document.h"

namespace zorlan::ui {

void MarkShownGeneration(FunctionPlot& chart, const WorldDocument& document, double first, double last,
                         double bottom, double top) {
  const int shown = document.ShownRecord();
  if (shown < 0) return;
  const double at = RecordedGenerationNumber(document.History(), shown);
  if (at >= first && at <= last) chart.Line({at, bottom}, {at, top}, kShownGenerationMark);
}

}  // namespace zorlan::ui
