#include "ui/main/go_on_question.h"

#include <QApplication>
#include <QString>

#include "ui/main/message_box.h"

namespace zorlan::ui {

bool GoOnMessage::AskGoOn(const GoingOn& cost) {
  const QString dropped =
      cost.dropped == 1 ? QString("the generation") : QString("the %1 generations").arg(cost.dropped);
  const QString text = QString("Going on from generation %1 drops %2 played after it.").arg(cost.generation).arg(dropped);
  return AskMessage(QApplication::activeWindow(), "Aviso", text);
}

}  // namespace zorlan::ui
