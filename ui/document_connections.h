#pragma once
// Every connection from the world document to the windows, in one place: when the world
// changes, what each window redraws from the store, and why. Each window (or, for the
// simulation window's player views, the views together) calls its function once its
// controls exist; the connections end with the window.
namespace zorlan::ui {

class SimulationWindow;
class PlayerViews;
class DetailsWindow;
class MainWindow;
class NeighbourhoodsDialog;
class PayoffsWindow;
class DistributionWindow;
class StrategyEditor;
class PopulationWindow;
class CooperationWindow;
class CompareWindow;

void ConnectToDocument(SimulationWindow& window);
void ConnectToDocument(PlayerViews& views);
void ConnectToDocument(DetailsWindow& window);
void ConnectToDocument(MainWindow& window);
void ConnectToDocument(NeighbourhoodsDialog& dialog);
void ConnectToDocument(PayoffsWindow& window);
void ConnectToDocument(DistributionWindow& window);
void ConnectToDocument(StrategyEditor& editor);
void ConnectToDocument(PopulationWindow& window);
void ConnectToDocument(CooperationWindow& window);
void ConnectToDocument(CompareWindow& window);

}  // namespace zorlan::ui
