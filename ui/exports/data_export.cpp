/*
 * Turns the document's run record into CSV text and takes it from a dialog to a file.
 * AskDataExport opens the dialog and returns at once; accepting it calls ExportTable, which asks
 * for a path, builds the text and passes it to SaveExport. The combo box is filled in the order of
 * kDataTables, and its index is used to look the table up in that same array, so both must keep
 * one order.
 */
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
    case DataTable::CooperationSamples: return "Cooperation history";
    case DataTable::Stats: return "Statistics of every generation";
    case DataTable::Census: return "Census of the strategies";
  }
  return {};
}

// With generations 1 to 21 recorded, `full` set and 5 in `pastShown`, the text is "Generations
// recorded: 1 to 21", then the remark on the full record, then ", as played; generation 5 is
// shown". front() and back() are read only when there is a generation.
QString RecordedGenerations(const RunRecord& record, bool full, std::optional<int32_t> pastShown) {
  QString text = record.generations.empty() ? QString("Generations recorded: none yet")
                                            : QString("Generations recorded: %1 to %2")
                                                  .arg(record.generations.front().generation)
                                                  .arg(record.generations.back().generation);
  if (full) text += " (the record is full: the generations after these are not in it)";
  if (pastShown) text += QString(", as played; generation %1 is shown").arg(*pastShown);
  return text;
}

std::string TableText(const RunRecord& record, DataTable table) {
  switch (table) {
    case DataTable::CooperationSamples: return CooperationSamplesTable(record);
    case DataTable::Stats: return StatsTable(record);
    case DataTable::Census: return CensusTable(record);
  }
  return {};
}

bool ExportTable(Workbench& bench, QWidget* parent, DataTable table) {
  const QString path = bench.fileDialog->AskSavePath(parent, kCsvFiles);
  // An empty path means no file was chosen, so no table text is built.
  if (path.isEmpty()) return false;
  return SaveExport(parent, path, TableText(bench.document.Record(), table));
}

void AskDataExport(Workbench& bench, QWidget* parent) {
  QStringList captions;
  for (DataTable table : kDataTables) captions.append(TableCaption(table));
  auto* dialog = new ExportDialog(parent, "Export data", "Table", captions, false);
  const WorldDocument& d = bench.document;
  std::optional<int32_t> pastShown;
  if (d.ShowsPast()) pastShown = RecordedGenerationNumber(d.History(), d.ShownRecord());
  dialog->SetNote(RecordedGenerations(d.Record(), d.RecordFull(), pastShown));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::accepted, parent, [&bench, parent, dialog] {
    // The choice is read before ExportTable starts, so the dialog is not needed while the path is
    // asked for.
    ExportTable(bench, parent, kDataTables[dialog->Choice()->currentIndex()]);
  });
  dialog->open();
}

}  // namespace zorlan::ui
