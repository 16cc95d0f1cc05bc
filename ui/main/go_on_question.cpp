/*
 * Shows the engine's text on the cost in a modal box; only OK counts as consent.
 */
#include "ui/main/go_on_question.h"

#include <QApplication>
#include <QString>

#include "engine/going_on_text.h"
#include "ui/main/message_box.h"

namespace zorlan::ui {

bool GoOnMessage::AskGoOn(const GoingOn& cost) {
  return AskMessage(QApplication::activeWindow(), "Aviso", QString::fromStdString(GoingOnText(cost)));
}

}  // namespace zorlan::ui
