#pragma once
// The program's few messages: a modal box with a title ("Info" or "Aviso"), a text and OK. The
// text is shown as it is, never read as rich text.
#include <QString>

class QWidget;

namespace zorlan::ui {

void ShowMessage(QWidget* parent, const QString& title, const QString& text);

}  // namespace zorlan::ui
