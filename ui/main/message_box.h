#pragma once
// The program's few messages: a modal box with a title ("Info" or "Aviso"), a text and OK (or
// OK and Cancel, for a question). The text is shown as it is, never read as rich text.
#include <QString>

class QWidget;

namespace zorlan::ui {

void ShowMessage(QWidget* parent, const QString& title, const QString& text);
// The same box with OK and Cancel: true when the user chose OK.
bool AskMessage(QWidget* parent, const QString& title, const QString& text);

}  // namespace zorlan::ui
