#pragma once
// Asking the user for a file to open or save. Windows go through this interface so tests can
// answer in place of the user.
#include <QString>
#include <filesystem>

class QWidget;

namespace zorlan::ui {

struct FileKind {
  QString defaultSuffix;  // without the dot: "dpt"
  QString filter;         // pairs "description|pattern|description|pattern..."
};

// World files: ".dpt", "*.dpt|*.dpt".
extern const FileKind kWorldFiles;

// The "description|pattern|..." filter as Qt writes it: "description (pattern);;...".
QString QtFilter(const QString& filter);

// A path as the dialogs give it, for the file functions.
std::filesystem::path LocalPath(const QString& path);

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // The chosen path, or empty when the user cancelled.
  virtual QString AskOpenPath(QWidget* parent, const FileKind& kind) = 0;
  virtual QString AskSavePath(QWidget* parent, const FileKind& kind) = 0;
};

// The platform's common file dialog.
class QtFileDialog : public FileDialog {
 public:
  QString AskOpenPath(QWidget* parent, const FileKind& kind) override;
  QString AskSavePath(QWidget* parent, const FileKind& kind) override;
};

}  // namespace zorlan::ui
