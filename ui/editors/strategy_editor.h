#pragma once
// "Cooperation and coordination functions": the editor of the WorkingStrategy (library entry
// 0). Every edit writes straight into entry 0; the controls always mirror it. Entries 1..19
// change only through "Add to list".
#include <QMainWindow>
#include <array>
#include <optional>

#include "strategies/genome.h"
#include "ui/main/file_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace zorlan::ui {

struct Workbench;
class BoxSlider;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kFields = 11;   // hsbCeroCien / txtCeroCien 0..10
  static constexpr int kPaintChance = 7;
  static constexpr int kColours = 6;

  QWidget* BuildPlotSide();
  QWidget* BuildListSide();
  QWidget* BuildIndexFrame();
  QWidget* BuildSearchFrame();
  QWidget* BuildNeighbourFrame();
  QWidget* BuildColourFrame(int first, const QString& caption);
  void BuildMenu();

  void LoadRecord(StrategyRecord record);
  void RebuildList();
  void FieldMoved(int index, int value);
  void TypeMoved(int value);
  void DepthMoved(int value);
  void ColourMoved(int k, int value);
  void ShowSearchText();
  void ColourBoxes();
  void Drag(QPointF at, Qt::MouseButtons buttons);
  void AddToList();
  void Fill(Qt::MouseButton button);
  float PaintChance() const;
  // File > "Open": a strategy file becomes the working strategy, as a list choice does; a file
  // that cannot be read changes nothing and says why.
  void OpenFile();
  // File > "Save as": the working strategy as selected, under the name in the name box.
  void SaveFileAs();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  bool replotSuspended_ = false;
  int plottedEgo_ = 0;
  FunctionPlot* plot_ = nullptr;
  QComboBox* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* fill_ = nullptr;
  std::array<QRadioButton*, 3> views_{};
  QCheckBox* irregular0_ = nullptr;
  QCheckBox* irregular1_ = nullptr;
  QCheckBox* copyLook_ = nullptr;
  std::array<QCheckBox*, 24> neighbours_{};
  int32_t neighbourChecks_ = 0;  // bit b: chkVecino(b) is ticked; StoreSelected takes it into entry 0
  // SenIC, SenIA and SenIP as the bars show them, 0..100: "Select" needs them to add up to 100.
  // Until a record is loaded the bars show their design values, not entry 0.
  std::array<int, 3> sensibilities_{};
  VerticalBar* type_ = nullptr;
  VerticalBar* depth_ = nullptr;
  QLineEdit* searchText_ = nullptr;
  std::array<BoxSlider*, kFields> fields_{};
  QLineEdit* total_ = nullptr;
  std::array<BoxSlider*, kColours> colours_{};
};

// Shows the editor; afresh: a window already open is discarded first, so the new one starts
// from the design values.
StrategyEditor& ShowStrategyEditor(Workbench& bench, bool afresh);

}  // namespace zorlan::ui
