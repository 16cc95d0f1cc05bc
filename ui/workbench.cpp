/*
 * Passes the document's question on to whatever goOnQuestion holds when it is asked.
 */
#include "ui/workbench.h"

namespace zorlan::ui {

Workbench::Workbench() {
  document.AskGoingOnWith([this](const GoingOn& cost) { return goOnQuestion->AskGoOn(cost); });
}

}  // namespace zorlan::ui
