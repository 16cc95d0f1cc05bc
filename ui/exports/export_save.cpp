/*
 * Writes an export's bytes through SaveFileSafely and turns a returned problem into a message box
 * and a false result.
 */
#include "ui/exports/export_save.h"

#include "files/safe_save.h"
#include "ui/main/file_dialog.h"
#include "ui/main/message_box.h"

namespace zorlan::ui {

bool SaveExport(QWidget* parent, const QString& path, std::string_view bytes) {
  const auto problem = SaveFileSafely(LocalPath(path), bytes);
  if (problem) ShowMessage(parent, "Aviso", QString::fromStdString(Describe(*problem)));
  return !problem;
}

}  // namespace zorlan::ui
