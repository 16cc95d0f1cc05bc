/*
 * Each function opens or raises its window through the show call, then hands the slot and players
 * to the returned reference.
 */
#include "ui/editor_link.h"

#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"

namespace zorlan::ui {

void OpenEditorOnPlayer(Workbench& bench, int slot, int player, bool afresh) {
  ShowStrategyEditor(bench, afresh).TakeFromMap(slot, player);
}

void ShowComparison(Workbench& bench, int slot, int a, int b) {
  ShowCompareWindow(bench).CompareStrategies(slot, a, b);
}

}  // namespace zorlan::ui
