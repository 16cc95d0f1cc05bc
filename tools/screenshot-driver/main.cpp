// Plays the user's guide's first run and saves a picture of every window of the program into
// the directory given (by default docs/images): <directory>/<name>.png, one per line of kShots.
// A window added to the program takes one line here.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

#include "tests/ui/player_views_test_support.h"
#include "tests/ui/typing_support.h"
#include "tests/ui/ui_test_support.h"
#include "tools/screenshot-driver/scene.h"
#include "tools/screenshot-driver/shots.h"
#include "ui/main/about_box.h"
#include "ui/main/main_window.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"

using namespace zorlan::screenshots;
using namespace zorlan::ui::testing;

namespace {

constexpr int kTitForTat = 4;  // "Toma y Daca" in the editor's list

QWidget* EditorOn(Scene& s, int entry) {
  QWidget* editor = Chosen(&s.main, "mnuEditar", "frmFunciones");
  if (editor) ChooseItem(editor->findChild<QComboBox*>("cmbEstrategias"), entry);
  return editor;
}

constexpr int kStepsBack = 5;  // the past generation pictured last, after every other picture

// The simulation window once its timeline's "<" has been pressed `steps` times.
QWidget* StepsBack(int steps) {
  QWidget* window = nullptr;
  for (int i = 0; i < steps; ++i) window = Opened(Part("frmPartidas", "cmdAtras"), "frmPartidas");
  return window;
}

// In order: each opens its window from what the ones before left open.
const Shot kShots[] = {
    {"main-window", [](Scene& s) -> QWidget* { return &s.main; }},
    {"simulation-window", [](Scene& s) -> QWidget* { return s.simulation; }},
    {"neighbourhood-panel", [](Scene& s) -> QWidget* { return s.simulation->NeighbourhoodFrame(); }},
    {"results-grid", [](Scene& s) -> QWidget* { return s.simulation->ResultsGrid(); }},
    {"options-menu", [](Scene& s) { return PoppedUp(s.simulation, "Options"); }},
    {"view-menu", [](Scene& s) { return PoppedUp(s.simulation, "View"); }},
    {"mutations-window", [](Scene&) { return Window("frmMutaciones"); }},
    {"details-window", [](Scene& s) { ClickCell(s.simulation->ResultsGrid(), 2, 4); return Window("frmDetalles"); }},
    {"cooperation-history", [](Scene& s) { return Opened(s.simulation->CooperationButton(), "frmCooperacion"); }},
    {"compare-window", [](Scene& s) { return Opened(s.simulation->CompareButton(), "frmComparar"); }},
    {"payoffs-window", [](Scene& s) { return Opened(s.simulation->PayoffsButton(), "frmPagos"); }},
    {"neighbourhoods-dialog", [](Scene& s) { return Opened(s.simulation->NeighbourhoodsButton(), "frmVecindarios"); }},
    {"seed-dialog", [](Scene& s) { return Chosen(s.simulation, "mnuSemilla", "frmSemilla"); }},
    {"strategy-editor", [](Scene& s) { return EditorOn(s, kTitForTat); }},
    {"distribution-window", [](Scene&) { return Opened(Part("frmFunciones", "cmdDistribuir"), "frmDistribucion"); }},
    {"population-window", [](Scene& s) { return Chosen(s.simulation, "mnuPoblacion", "frmPoblacion"); }},
    {"export-image-dialog", [](Scene& s) { return Chosen(s.simulation, "mnuExportarImagen", "dlgExportar"); }},
    {"export-data-dialog", [](Scene& s) { return Chosen(s.simulation, "mnuExportarDatos", "dlgExportar"); }},
    {"about-box", [](Scene& s) { return Chosen(&s.main, "mnuAcerca", "frmAbout"); }},
    {"past-generation", [](Scene&) { return StepsBack(kStepsBack); }},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(zorlan::ui::ProgramIcon());
  // Settings of its own, so a user's history limit or last folders cannot change the pictures.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  const QDir directory(argc > 1 ? argv[1] : "docs/images");
  if (!QDir().mkpath(directory.path())) {
    std::fprintf(stderr, "zorlan_screenshots: cannot create %s\n", qPrintable(directory.path()));
    return 1;
  }
  zorlan::ui::Workbench bench;
  zorlan::ui::MainWindow main(bench);
  bench.main = &main;
  Scene scene{bench, main};
  try {
    PlayFirstRun(scene);
    for (const Shot& shot : kShots) std::printf("%s\n", qPrintable(Take(shot, scene, directory)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorlan_screenshots: %s\n", e.what());
    return 1;
  }
  return 0;
}
