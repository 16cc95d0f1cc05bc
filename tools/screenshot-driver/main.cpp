// Drives the program's windows like a user to a running world and saves a picture of every
// window that is open, named after the window: <directory>/<object name>.png.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "tests/ui/player_views_test_support.h"
#include "tests/ui/typing_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/editors/strategy_editor.h"
#include "ui/main/about_box.h"
#include "ui/main/main_window.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/workbench.h"

using namespace zorlan::ui;

namespace {

void SaveWindows(const QDir& directory) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->objectName().isEmpty()) continue;
    const QString path = directory.filePath(window->objectName() + ".png");
    if (window->grab().save(path)) std::printf("%s\n", qPrintable(path));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  const QDir directory(argc > 1 ? argv[1] : "screenshots");
  QDir().mkpath(directory.path());

  Workbench bench;
  MainWindow main(bench);
  bench.main = &main;
  main.show();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;
  // 13 x 16 entrepreneurs, gaps of 2: a world of 48 rows and 39 columns.
  testing::ClickArrow(main.findChild<VerticalBar*>("vsbColEmp"), testing::Arrow::Up, 10);
  testing::ClickArrow(main.findChild<VerticalBar*>("vsbFilEmp"), testing::Arrow::Up, 13);
  testing::Click(main.findChild<QPushButton*>("cmdVerPartidas"));
  SimulationWindow* simulation = bench.simulation;
  if (!simulation || !QTest::qWaitForWindowExposed(simulation)) return 1;
  simulation->move(main.frameGeometry().right() + 8, 0);
  simulation->activateWindow();
  if (!QTest::qWaitForWindowActive(simulation)) return 1;

  testing::Choose(simulation, "mnuVerMutaciones");
  testing::Click(simulation->StartButton(), Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return bench.document.Store().run.generationCounter >= 40; }, 60000)) return 1;
  // Every other window, opened as a user opens it once the run is paused.
  testing::Click(simulation->StartButton(), Qt::LeftButton);
  testing::ClickCell(simulation->ResultsGrid(), 2, 4);
  testing::Click(simulation->PayoffsButton());
  testing::Click(simulation->CooperationButton());
  testing::Click(simulation->CompareButton());
  testing::Choose(&main, "mnuEditar");
  testing::ChooseItem(bench.editor->findChild<QComboBox*>("cmbEstrategias"), 4);  // "Toma y Daca"
  testing::Choose(&main, "mnuAcerca");
  testing::Click(simulation->NeighbourhoodsButton());
  testing::Choose(simulation, "mnuSemilla");  // last: it is modal to the simulation window
  QTest::qWait(200);
  SaveWindows(directory);
  return 0;
}
