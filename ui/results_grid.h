#pragma once
// The results grid `fxgResultados`: every meeting the SelectedPlayer had in the last
// generation, recomputed from the memory arrays when the grid is filled. Rows 0 and 1 are
// header rows (row 0 merged across "<- Player" and "Rivals"); meeting rows start at row 2.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"

class QTableView;

namespace zorlan::ui {

struct Workbench;

constexpr int kResultsColumns = 8;
constexpr int kResultsHeaderRows = 2;
constexpr int kResultsStartRows = 200;
inline const QString kResultsGreeting = "Saludos de parte de...";

// The formula of the decision input x of genome g, given the shown estimates a (Ci) and b (Ei)
// and the similarity s; none for an IndexSelection outside 0..7.
std::optional<std::string> DecisionFormula(const Genome& g, int indexSelection, float a, float b, float s);

// The RecordMode a start of a run takes from the index header's text: "Ex R" 1, "Ic R" 0,
// any other text keeps `current`.
int RecordModeFromHeader(const QString& header, int current);

class ResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ResultsModel(const PopulationStore& store, QObject* parent = nullptr);

  struct Row {
    std::array<QString, kResultsColumns> text;
    QColor partnerBack, partnerText;
  };

  QString Text(int row, int column) const;
  bool Italic(int row, int column) const;
  QColor Background(int row, int column) const;
  QColor Foreground(int row, int column) const;
  const QFont& CellFont(bool italic) const { return italic ? italicFont_ : font_; }

  void SetRowCount(int rows);
  void SetCorner(const QString& text, QColor back, QColor fore);
  void SetHeader(int column, const QString& text);
  void SetIndexHeadersItalic(bool italic);
  // Rows first..last (grid rows, from 2) empty with a white background.
  void ClearRows(int first, int last);
  void SetRow(int row, const Row& content);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QVariant ToolTip(int row, int column) const;

  const PopulationStore& store_;
  std::vector<Row> rows_;  // grid rows 2.. (index row - 2)
  QString corner_ = "5";
  QColor cornerBack_ = Qt::white, cornerFore_ = Qt::black;
  std::array<QString, kResultsColumns> headers_;
  bool indexItalic_ = false;
  QFont font_, italicFont_;
};

// The grid's behaviour: filling, the per-generation clearing, the engine's live rows, the
// two header toggles and the "Num" click that opens the interaction details.
class ResultsGrid : public QObject {
  Q_OBJECT

 public:
  ResultsGrid(Workbench& bench, QTableView* view, QObject* parent = nullptr);

  ResultsModel* Model() const { return model_; }
  QTableView* View() const { return view_; }

  void FillResults(int p);
  // Rows 2..MeetingsPerGeneration+1 cleared; the corner takes the given colours.
  void ClearGeneration(QColor back, QColor fore);
  void ShowMeeting(const SelectedMeeting& meeting);
  // The start of a run: RecordMode from the index header (call before the engine freezes).
  void TakeRecordMode(PopulationStore& s) const;
  // After the freeze: M + 2 rows when M changed, index headers upright.
  void RunSettingsFrozen(bool meetingsChanged);
  void ToggleDispMov(const QString& text);
  void ToggleIndexHeader(int which);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceFixedRows();
  void PressCell(int row, int column, Qt::MouseButton button);
  void ClickIndexHeader(const QString& text);
  void OpenDetails(int row, Qt::MouseButton button);
  bool ShowsDisp() const;

  Workbench& bench_;
  QTableView* view_;
  ResultsModel* model_;
  QTableView* header_ = nullptr;  // rows 0 and 1, fixed above the scrolling rows
};

}  // namespace zorlan::ui
