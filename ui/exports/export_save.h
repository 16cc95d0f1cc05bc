#pragma once
// The last step of every export: the bytes saved as world files are, through a temporary file
// renamed over the target once all of it is written, and a failure shown to the user.
#include <QString>
#include <string_view>

class QWidget;

namespace zorlan::ui {

// Saves `bytes` at `path`; on failure a message box names the file and the reason, the file
// that was there is left as it was, and false is returned.
bool SaveExport(QWidget* parent, const QString& path, std::string_view bytes);

}  // namespace zorlan::ui
