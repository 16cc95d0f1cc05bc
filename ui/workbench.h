#pragma once
// The program's store and its windows. Windows reach each other only through here and never
// keep simulation state of their own: they write the store when the user edits and read it
// to draw.
#include <QPointer>
#include <memory>

#include "engine/population_store.h"
#include "ui/file_dialog.h"

namespace zorlan::ui {

class MainWindow;
class SimulationWindow;
class NeighbourhoodsDialog;
class AboutBox;
class DetailsWindow;
class MutationsWindow;
class PayoffsWindow;
class StrategyEditor;
class DistributionWindow;
class CooperationWindow;
class CompareWindow;

struct Workbench {
  PopulationStore store;
  // Every open and save dialog of the program; tests put their own answers here.
  std::unique_ptr<FileDialog> fileDialog = std::make_unique<QtFileDialog>();
  QPointer<MainWindow> main;
  QPointer<SimulationWindow> simulation;
  QPointer<NeighbourhoodsDialog> neighbourhoods;
  QPointer<AboutBox> about;
  QPointer<DetailsWindow> details;
  QPointer<MutationsWindow> mutations;
  QPointer<PayoffsWindow> payoffs;
  QPointer<StrategyEditor> editor;
  QPointer<DistributionWindow> distribution;
  QPointer<CooperationWindow> cooperation;
  QPointer<CompareWindow> compare;
};

}  // namespace zorlan::ui
