#pragma once
// Transition rules > "Fermi noise K…" (`frmRuido`) and "Death–birth selection w…"
// (`frmSeleccion`) of the simulation window: the one number a rule takes beyond the others'
// settings. OK takes a number the rule's setting takes and refuses any other in one line under
// the box, leaving the number as it was.
#include <QDialog>

#include "engine/numeric_settings.h"
#include "games/game_types.h"

class QLabel;
class QLineEdit;

namespace zorlan::ui {

struct Workbench;

// A rule's number: its setting, where the store keeps it, and the names of its controls.
struct RuleNumber {
  const NumberSetting* setting;
  float SimulationParameters::*value;
  const char* dialogName;
  const char* boxName;
  const char* itemName;  // its item in the "Transition rules" menu
};
inline constexpr RuleNumber kNoiseNumber{&kNoiseSetting, &SimulationParameters::noise, "frmRuido", "txtRuido",
                                         "mnuRuido"};
inline constexpr RuleNumber kSelectionNumber{&kSelectionSetting, &SimulationParameters::selection, "frmSeleccion",
                                             "txtSeleccion", "mnuSeleccion"};
// In the menu's order.
inline constexpr const RuleNumber* kRuleNumbers[] = {&kNoiseNumber, &kSelectionNumber};

class RuleNumberDialog : public QDialog {
  Q_OBJECT

 public:
  RuleNumberDialog(Workbench& bench, const RuleNumber& number, QWidget* parent);

 private:
  void TakeNumber();

  Workbench& bench_;
  const RuleNumber& number_;
  QLineEdit* box_ = nullptr;
  QLabel* refusal_ = nullptr;
};

// Opens the dialog over `parent`, modal to it.
RuleNumberDialog* AskRuleNumber(Workbench& bench, const RuleNumber& number, QWidget* parent);

}  // namespace zorlan::ui
