#pragma once
// How the player views reach the strategy editor and the comparison window.
namespace zorlan::ui {

struct Workbench;

// The strategy editor shown on the genome of `player` in `slot` (TakeFromMap). With `afresh`
// an open editor is closed and created again first, so its initialisation runs again.
void OpenEditorOnPlayer(Workbench& bench, int slot, int player, bool afresh);
// The comparison window shown, then CompareStrategies(slot, a, b).
void ShowComparison(Workbench& bench, int slot, int a, int b);

}  // namespace zorlan::ui
