/*
 * Plays the first run through simulated clicks and typing: sets up the lattice world, fixes the
 * seed, chooses the game, makes a new population and plays the generations. BuildWorld must come
 * first, since it fills scene.simulation, which the later steps and the shots work on. A failed
 * check throws, which ends the run before a picture of a wrong scene is taken.
 */
#include "tools/screenshot-driver/scene.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

#include "engine/population_store.h"
#include "tests/ui/player_views_test_support.h"
#include "tests/ui/typing_support.h"
#include "tests/ui/ui_test_support.h"
#include "tools/screenshot-driver/shots.h"
#include "ui/main/main_window.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/workbench.h"

namespace zorlan::screenshots {

using namespace ui::testing;

namespace {

constexpr int kPrisonersDilemma = 4;  // " Prisioner's Dilemma" in the pay-offs window's list
constexpr int kSelectedPlayer = 1000;  // a client between two entrepreneurs near the middle
constexpr int kQuietMilliseconds = 1100;

void Expect(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

void BuildWorld(Scene& scene) {
  ui::MainWindow& main = scene.main;
  main.show();
  Expect(QTest::qWaitForWindowExposed(&main), "the main window did not come up");
  // The presses count from the bars' starting values, so a changed default is caught by the size
  // check below. With two cells between entrepreneurs, 13 across give 13 * 3 = 39 columns and 16
  // down give 16 * 3 = 48 rows.
  ClickArrow(main.findChild<ui::VerticalBar*>("vsbColEmp"), Arrow::Up, 10);
  ClickArrow(main.findChild<ui::VerticalBar*>("vsbFilEmp"), Arrow::Up, 13);
  Click(main.findChild<QPushButton*>("cmdVerPartidas"));
  scene.simulation = scene.bench.simulation;
  Expect(scene.simulation, "\"Start\" opened no simulation window");
  const PopulationStore& s = scene.bench.document.Store();
  Expect(s.worldRows == 48 && s.worldColumns == 39, "the lattice did not make a world of 48 x 39");
  ShowActive(scene.simulation);
}

void FixSeed(ui::SimulationWindow* simulation) {
  Choose(simulation, "mnuSemilla");
  QWidget* dialog = Window("frmSemilla");
  Expect(dialog, "the seed dialog did not come up");
  Click(dialog->findChild<QRadioButton*>("optSemilla"));
  TypeInto(dialog->findChild<QLineEdit*>(), QString::number(kSeed));
  Click(dialog->findChild<QPushButton*>("cmdAceptar"));
  Expect(simulation->Bench().document.Store().random.fixedSeed == kSeed, "the seed dialog did not fix the seed");
}

void ChooseGame(ui::SimulationWindow* simulation) {
  QWidget* payoffs = Opened(simulation->PayoffsButton(), "frmPagos");
  Expect(payoffs, "the pay-offs window did not come up");
  ShowActive(payoffs);
  ChooseItem(payoffs->findChild<QComboBox*>("cmbJuegos"), kPrisonersDilemma);
  TypeInto(payoffs->findChild<QLineEdit*>("txtParametro13"), "2");
  Click(payoffs->findChild<QPushButton*>("cmdAceptar"));
}

}  // namespace

void PlayFirstRun(Scene& scene) {
  BuildWorld(scene);
  ui::SimulationWindow* simulation = scene.simulation;
  FixSeed(simulation);
  ChooseGame(simulation);
  ShowActive(simulation);
  Click(simulation->NewButton(), Qt::RightButton);
  // This window has to stay open: its shot only looks it up by name and does not open it.
  Choose(simulation, "mnuVerMutaciones");
  // With kGenerations at 30 this plays 29; the thirtieth follows the pause below.
  for (int g = 1; g < kGenerations; ++g) RunGeneration(simulation);
  // What the window measures over the last second then counts the last generation alone,
  // however fast the machine played the others.
  QTest::qWait(kQuietMilliseconds);
  RunGeneration(simulation);
  ShowActive(simulation);
  // The selection comes last, so the pictures show this player as the final generation left it.
  ClickPlayer(simulation, kSelectedPlayer);
}

}  // namespace zorlan::screenshots
