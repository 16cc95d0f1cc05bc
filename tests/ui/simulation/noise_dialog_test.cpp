// Transition rules > "Fermi" and "Fermi noise K…" driven like a user: the noise taken only
// when it is a positive finite number, refused in one line otherwise, and the rule running.
#include "ui/simulation/noise_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "typing_support.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;
using testing::Click;

// Goes through the window's real menu, box and buttons and then reads the outcome from the
// document's store, so a number that is shown but not stored fails. OpenDialog clears away a
// closed dialog, chooses the menu item and finds the new dialog by object name. In reaches its
// controls the same way, and Noise reads the stored value. Each test gets its own world.
class NoiseTest : public ::testing::Test {
 protected:
  SimulationWindow* Simulation() { return bench.simulation; }
  NoiseDialog* OpenDialog() {
    // Deferred deletes wait for the event loop, so without this findChild could return the closed
    // dialog.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a dialog closed before
    Choose(Simulation(), "mnuRuido");
    auto* dialog = Simulation()->findChild<NoiseDialog*>("frmRuido");
    if (!dialog) throw std::runtime_error("no noise dialog");
    testing::ShowActive(dialog);
    return dialog;
  }
  template <class Control>
  static Control* In(NoiseDialog* dialog, const char* name) {
    return dialog->findChild<Control*>(name);
  }
  float Noise() { return bench.document.Store().parameters.noise; }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
};

TEST_F(NoiseTest, TheDialogTakesOnlyAPositiveFiniteNoise) {
  NoiseDialog* dialog = OpenDialog();
  EXPECT_EQ(In<QLineEdit>(dialog, "txtRuido")->text(), "0.1");
  // 1e39 is finite as a double but above the largest float, about 3.4e38, so it would become
  // infinite.
  for (const char* typed : {"0", "-0.5", "abc", "", "1e39"}) {
    testing::TypeInto(In<QLineEdit>(dialog, "txtRuido"), typed);
    Click(In<QPushButton>(dialog, "cmdAceptar"));
    EXPECT_TRUE(dialog->isVisible()) << typed;
    EXPECT_EQ(In<QLabel>(dialog, "lblRechazo")->text(), "Fermi noise K must be a number above 0") << typed;
    EXPECT_EQ(Noise(), 0.1f) << typed;
  }
  testing::TypeInto(In<QLineEdit>(dialog, "txtRuido"), "0.25");
  Click(In<QPushButton>(dialog, "cmdAceptar"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Noise(), 0.25f);
  // Reopening must show the stored number, and the dialog it leaves open is the one cancelled
  // next.
  EXPECT_EQ(In<QLineEdit>(OpenDialog(), "txtRuido")->text(), "0.25");
  Click(In<QPushButton>(Simulation()->findChild<NoiseDialog*>("frmRuido"), "cmdCancelar"));
  EXPECT_EQ(Noise(), 0.25f) << "cancelled";
}

TEST_F(NoiseTest, ChoosingFermiRunsTheRule) {
  Choose(Simulation(), "mnuRegla3");
  EXPECT_EQ(bench.document.Store().settings.transitionRule, TransitionRule::kFermi);
  const int before = bench.document.Store().run.generationCounter;
  // The right button runs one generation at once, without the timer, so the count is exact.
  Click(Simulation()->StartButton(), Qt::RightButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, before + 1);
  EXPECT_EQ(bench.document.Store().settings.transitionRule, TransitionRule::kFermi) << "kept through the start";
}

}  // namespace
}  // namespace zorlan::ui
