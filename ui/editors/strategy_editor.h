#pragma once
// "Cooperation and coordination functions": the editor of the WorkingStrategy (library entry
// 0). Every edit goes through the document into entry 0, but the neighbours ticked, which
// "Select" takes. The controls show the record last loaded into them as it was edited since,
// or, until one is loaded, the design values. Entries 1..19 change only through "Add to list".
#include <QMainWindow>
#include <array>
#include <optional>

#include "strategies/genome.h"
#include "ui/editors/field_binder.h"
#include "ui/main/file_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorlan::ui {

struct Workbench;

// Strategy files: ".est", "*.est|*.est".
extern const FileKind kStrategyFiles;
class FunctionPlot;
class VerticalBar;

class StrategyEditor : public QMainWindow {
  Q_OBJECT
 public:
  explicit StrategyEditor(Workbench& bench, QWidget* parent = nullptr);

  // The genome of a player (0 = the SelectedStrategy) in a slot becomes the working strategy;
  // the list is rebuilt from the library and shows "Del mapa".
  void TakeFromMap(int slot, int player);
  // The list rebuilt from the library, showing "Del mapa"; the other controls keep what they
  // show.
  void ShowLibrary();
  // The list rebuilt from the library and entry 0 shown as it stands.
  void ShowWorkingStrategy();
  // Library entry i into entry 0 (all but the name) and into every control, then replot.
  void LoadEntry(int entry);
  // Entry 0, its NeighbourMask from the ticked neighbour boxes, packed into the SelectedStrategy
  // (when the population exists); returns the packed genome.
  Genome StoreSelected();
  void RenderPlot(int ego);
  FunctionPlot* Plot() const { return plot_; }
  // "Select": true when the sensibilities add up to 100 and the SelectedStrategy was stored.
  bool Select();
  // The strategy file at `path` becomes the working strategy, as File > "Open" makes it.
  void OpenStrategyFile(const QString& path);
  // The list's names from the library, when they changed.
  void ShowListNames();

  Workbench& Bench() const { return bench_; }

  // What the editor shows beside the working strategy: the two bars that store nothing
  // ("Justo para Ego = 0" and "= 1"), the chance that "Fill" paints a cell, and the neighbours
  // ticked (bit b: chkVecino(b)), which "Select" takes into the working strategy.
  struct Extras {
    std::array<float, 2> fair{};
    float paintChance = 1;
    int32_t neighbours = 0;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildPlotSide();
  QWidget* BuildListSide();
  QWidget* BuildIndexFrame();
  QWidget* BuildSearchFrame();
  QWidget* BuildNeighbourFrame();
  QWidget* BuildColourFrame(int first, const QString& caption);
  void BuildMenu();

  void LoadRecord(StrategyRecord record);
  void RebuildList();
  // A field of the working strategy edited in its control: into entry 0, and what shows it.
  void RecordEdited(const FieldBinder<StrategyRecord>::Change& change);
  void TypeMoved(int value);
  void DepthMoved(int value);
  void EditSearchByte(uint8_t keep, int value);
  void ShowSearchText();
  void ShowTotal();
  void ColourBoxes();
  void Drag(QPointF at, Qt::MouseButtons buttons);
  void AddToList();
  void Fill(Qt::MouseButton button);
  // File > "Open": a strategy file becomes the working strategy, as a list choice does; a file
  // that cannot be read changes nothing and says why.
  void OpenFile();
  // File > "Save as": the working strategy as selected, under the name in the name box.
  void SaveFileAs();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  FieldBinder<StrategyRecord> record_;
  FieldBinder<Extras> extras_;
  int plottedEgo_ = 0;
  FunctionPlot* plot_ = nullptr;
  QComboBox* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* fill_ = nullptr;
  std::array<QRadioButton*, 3> views_{};
  VerticalBar* type_ = nullptr;
  VerticalBar* depth_ = nullptr;
  QLineEdit* searchText_ = nullptr;
  QLineEdit* total_ = nullptr;
};

// Shows the editor; afresh: a window already open is discarded first, so the new one starts
// from the design values.
StrategyEditor& ShowStrategyEditor(Workbench& bench, bool afresh);

}  // namespace zorlan::ui
