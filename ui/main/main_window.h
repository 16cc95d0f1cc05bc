#pragma once
// The program's first window ("Main"): the world size through the entrepreneur lattice, its
// preview and counts, "Start", opening world files and the About box. Closing it closes every
// window.
#include <QMainWindow>

#include "engine/world_limits.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zorlan::ui {

struct Workbench;
class PreviewModel;
class VerticalBar;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the start-up defaults on the workbench's store.
  explicit MainWindow(Workbench& bench, QWidget* parent = nullptr);

  // "Start": creates the world from the lattice and opens the simulation window afresh.
  void StartWorld();
  // File > "Open": asks for a world file and opens the simulation on it.
  void OpenWorld();
  // Opens the simulation on the world file at `path`, or says why not, as "Open" does.
  void OpenWorldFile(const QString& path);
  void ShowAbout();
  // Bars and preview from the store, without rebuilding anything.
  void ShowStore();

  QAction* PayoffsMenuItem() const { return payoffsItem_; }
  QAction* EditStrategiesMenuItem() const { return editItem_; }
  Workbench& Bench() const { return bench_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One bar with its caption and its text box, the bar's larger values at the top.
  struct Bar {
    VerticalBar* bar;
    QLineEdit* text;
  };
  Bar AddBar(QWidget* frame, const char* label, const char* caption, const char* bar,
             const char* text, Limits limits, int value, int pageStep);
  void BuildMenus();
  void WorldBarChanged();
  void LatticeBarChanged(VerticalBar* changed);
  // The lattice from its four bars, the world bars and the preview from the lattice.
  void BuildLattice();
  // The preview and the counts of players under the World frame.
  void ShowPreview();
  void ShowLatticeTexts();

  Workbench& bench_;
  Bar rows_{}, columns_{}, entrepreneurRows_{}, entrepreneurColumns_{}, gapY_{}, gapX_{};
  QLabel* counts_ = nullptr;
  PreviewModel* previewModel_ = nullptr;
  QTableView* preview_ = nullptr;
  QPushButton* start_ = nullptr;
  QAction* payoffsItem_ = nullptr;
  QAction* editItem_ = nullptr;
};

}  // namespace zorlan::ui
