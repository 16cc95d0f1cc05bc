#include "ui/exports/data_export.h"

#include <QComboBox>

#include "files/run_tables.h"
#include "ui/exports/export_dialog.h"
#include "ui/exports/export_save.h"
#include "ui/workbench.h"

namespace zorlan::ui {

const FileKind kCsvFiles{"csv", "CSV table|*.csv"};

QString TableCaption(DataTable table) {
  switch (table) {
    case DataTable::History: return "Cooperation history";
    case DataTable::Stats: return "Statistics of every generation";
    case DataTable::Census: return "Census of the strategies";
  }
  return {};
}

QString RecordedGenerations(const RunRecord& record, bool full) {
  if (record.generations.empty()) return "Generations recorded: none yet";
  QString text = QString("Generations recorded: %1 to %2")
                     .arg(record.generations.front().generation)
                     .arg(record.generations.back().generation);
  if (full) text += " (the record is full: the generations after these are not in it)";
  return text;
}

std::string TableText(const RunRecord& record, DataTable table) {
  switch (table) {
    case DataTable::History: return HistoryTable(record);
    case DataTable::Stats: return StatsTable(record);
    case DataTable::Census: return CensusTable(record);
  }
  return {};
}

bool ExportTable(Workbench& bench, QWidget* parent, DataTable table) {
  const QString path = bench.fileDialog->AskSavePath(parent, kCsvFiles);
  if (path.isEmpty()) return false;
  return SaveExport(parent, path, TableText(bench.document.Record(), table));
}

void AskDataExport(Workbench& bench, QWidget* parent) {
  QStringList captions;
  for (DataTable table : kDataTables) captions.append(TableCaption(table));
  auto* dialog = new ExportDialog(parent, "Export data", "Table", captions, false);
  dialog->SetNote(RecordedGenerations(bench.document.Record(), bench.document.RecordFull()));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::accepted, parent, [&bench, parent, dialog] {
    ExportTable(bench, parent, kDataTables[dialog->Choice()->currentIndex()]);
  });
  dialog->open();
}

}  // namespace zorlan::ui
