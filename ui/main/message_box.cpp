#include "ui/main/message_box.h"

#include <QMessageBox>

namespace zorlan::ui {

namespace {

int Show(QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
  box.setObjectName("msgBox");
  box.setTextFormat(Qt::PlainText);  // a message quoting a file's text shows it, tags and all
  return box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  Show(parent, title, text, QMessageBox::Ok);
}

bool AskMessage(QWidget* parent, const QString& title, const QString& text) {
  return Show(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace zorlan::ui
