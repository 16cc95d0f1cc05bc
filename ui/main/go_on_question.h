#pragma once
// Asking the user whether to go on from a past generation, which drops those played after it.
// The document asks through this interface, which the workbench gives it, so tests can answer
// in place of the user.
#include "engine/run_timeline.h"

namespace zorlan::ui {

class GoOnQuestion {
 public:
  virtual ~GoOnQuestion() = default;
  // True when the user agrees to go on.
  virtual bool AskGoOn(const GoingOn& cost) = 0;
};

// The "Aviso" box with OK and Cancel over the active window.
class GoOnMessage : public GoOnQuestion {
 public:
  bool AskGoOn(const GoingOn& cost) override;
};

}  // namespace zorlan::ui
