#pragma once
// "Export data…": the run's tables as CSV, with the columns and numbers the runner writes for
// --history, --stats and --census, so a run seen in the window and a batch run load alike.
#include <string>

#include "files/run_record.h"
#include "ui/main/file_dialog.h"

class QWidget;

namespace zorlan::ui {

struct Workbench;

// CSV tables: ".csv", "CSV table|*.csv".
extern const FileKind kCsvFiles;

enum class DataTable { History, Stats, Census };
inline constexpr DataTable kDataTables[] = {DataTable::History, DataTable::Stats, DataTable::Census};

// "Cooperation history", "Statistics of every generation", "Census of the strategies".
QString TableCaption(DataTable table);
// Which generations the tables hold: "Generations recorded: 1 to 21", and whether later ones
// were left out because the record is full.
QString RecordedGenerations(const RunRecord& record, bool full);
// The table's whole text, header first.
std::string TableText(const RunRecord& record, DataTable table);

// The table of the document's run: the path asked for, then saved; false when cancelled or the
// save failed (shown).
bool ExportTable(Workbench& bench, QWidget* parent, DataTable table);
// The export dialog over `parent`; its OK exports the table chosen.
void AskDataExport(Workbench& bench, QWidget* parent);

}  // namespace zorlan::ui
