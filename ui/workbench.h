#pragma once
// The program's world document and its windows. Windows open each other through here; they
// never keep simulation state of their own and learn of every change from the document.
#include <QPointer>
#include <memory>

#include "ui/main/file_dialog.h"
#include "ui/world_document.h"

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
class PopulationWindow;

struct Workbench {
  WorldDocument document;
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
  QPointer<PopulationWindow> population;
};

}  // namespace zorlan::ui
