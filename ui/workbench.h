#pragma once
// The program's world document and its windows. Windows open each other through here; they
// never keep simulation state of their own and learn of every change from the document.
#include <QPointer>
#include <memory>

#include "ui/main/file_dialog.h"
#include "ui/main/go_on_question.h"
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
  Workbench();

  WorldDocument document;
  // Every open and save dialog of the program; tests put their own answers here.
  std::unique_ptr<FileDialog> fileDialog = std::make_unique<QtFileDialog>();
  // The document's question before going on from a past generation; tests answer it too.
  std::unique_ptr<GoOnQuestion> goOnQuestion = std::make_unique<GoOnMessage>();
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
