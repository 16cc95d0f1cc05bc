#pragma once
// "Export data…": the run's tables as CSV, with the columns and numbers the runner writes for
// --history, --stats and --census, so a run seen in the window and a batch run load alike.
#include <cstdint>
#include <optional>
#include <string>

#include "files/run_record.h"
#include "ui/main/file_dialog.h"

class QWidget;

namespace zorlan::ui {

struct Workbench;

// CSV tables: ".csv", "CSV table|*.csv".
extern const FileKind kCsvFiles;

enum class DataTable { CooperationSamples, Stats, Census };
inline constexpr DataTable kDataTables[] = {DataTable::CooperationSamples, DataTable::Stats, DataTable::Census};

// "Cooperation history", "Statistics of every generation", "Census of the strategies".
QString TableCaption(DataTable table);
// Which generations the tables hold: "Generations recorded: 1 to 21", whether later ones were
// left out because the record is full, and that they go past the generation shown when a
// past one is (the tables are the run's as played, not cut at the generation looked at).
QString RecordedGenerations(const RunRecord& record, bool full, std::optional<int32_t> pastShown = std::nullopt);
// The table's whole text, header first.
std::string TableText(const RunRecord& record, DataTable table);

// The table of the document's run: the path asked for, then saved; false when cancelled or the
// save failed (shown).
bool ExportTable(Workbench& bench, QWidget* parent, DataTable table);
// The export dialog over `parent`; its OK exports the table chosen.
void AskDataExport(Workbench& bench, QWidget* parent);

}  // namespace zorlan::ui
