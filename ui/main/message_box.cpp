#include "ui/main/message_box.h"

#include <QMessageBox>

namespace zorlan::ui {

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setObjectName("msgBox");
  box.setTextFormat(Qt::PlainText);  // a message quoting a file's text shows it, tags and all
  box.exec();
}

}  // namespace zorlan::ui
