/*
 * Keeps one byte count in the program's QSettings store, reading and writing it under the same
 * key.
 */
#include "ui/history_limit.h"

#include <QSettings>

#include "engine/run_history.h"

namespace zorlan::ui {

namespace {

constexpr const char* kKey = "history/limitBytes";

QSettings ProgramSettings() { return QSettings("Zorlan", "Zorlan"); }

}  // namespace

size_t SavedHistoryLimit() {
  bool ok = false;
  const qulonglong bytes = ProgramSettings().value(kKey).toULongLong(&ok);
  // `ok` is false for a missing or non-numeric value; a saved 0 counts as a limit.
  return ok ? static_cast<size_t>(bytes) : kDefaultHistoryBytes;
}

void SaveHistoryLimit(size_t bytes) { ProgramSettings().setValue(kKey, static_cast<qulonglong>(bytes)); }

}  // namespace zorlan::ui
