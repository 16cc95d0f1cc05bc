/*
 * Builds a modal Qt file dialog from a FileKind and hands back the one path the user picked.
 * Opening and saving share the helper Ask, which converts the filter on the way in; LocalPath
 * turns the answer into a std::filesystem path.
 */
#include "ui/main/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace zorlan::ui {

const FileKind kWorldFiles{"dpt", "*.dpt|*.dpt"};

QString QtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are taken in pairs, so a description without a pattern at the end is dropped. Qt
  // separates patterns by blanks: "a|*.x;*.y" becomes "a (*.x *.y)".
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << QString("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
  return filters.join(";;");
}

std::filesystem::path LocalPath(const QString& path) {
  // Going through UTF-16 keeps non-ASCII names intact whatever the narrow code page is.
  return std::filesystem::path(path.toStdU16String());
}

namespace {

QString Ask(QWidget* parent, const FileKind& kind, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setObjectName("dlgArchivo");
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(kind.defaultSuffix);
  dialog.setNameFilter(QtFilter(kind.filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtFileDialog::AskOpenPath(QWidget* parent, const FileKind& kind) {
  return Ask(parent, kind, QFileDialog::AcceptOpen);
}

QString QtFileDialog::AskSavePath(QWidget* parent, const FileKind& kind) {
  return Ask(parent, kind, QFileDialog::AcceptSave);
}

}  // namespace zorlan::ui
