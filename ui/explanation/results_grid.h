#pragma once
// The results grid `fxgResultados`: every meeting the SelectedPlayer had in the last
// generation, recomputed from the memory arrays when the grid is filled. Rows 0 and 1 are
// header rows (row 0 merged across "<- Player" and "Rivals"); meeting rows start at row 2.
// Under a rule that draws a neighbour, the rows after the meetings tell how the player updated.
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
#include "engine/update_explanation.h"

class QTableView;

namespace zorlan::ui {

struct Workbench;

constexpr int kResultsColumns = 8;
constexpr int kResultsHeaderRows = 2;
constexpr int kResultsStartRows = 200;
inline const QString kResultsGreeting = "Saludos de parte de...";

class ResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ResultsModel(const PopulationStore& store, QObject* parent = nullptr);

  // A meeting row: the values as the grid shows them, each rounded to 2 decimals.
  struct Row {
    bool filled = false;
    float si = 0, ownCi = 0, ownEi = 0, own = 0;  // own: Disp or the move
    int partner = 0;
    float partnerCi = 0, partnerEi = 0, partnerValue = 0;
    QColor partnerBack, partnerText;
  };
  // The rows that tell how the player updated, from grid row `first` on: a title row with the
  // rule's caption across the grid, then, for a player the generation updated, a row per field
  // with its caption in columns 0..3 and its value in columns 4..7.
  struct UpdateRows {
    int first = 0;
    UpdateDecision decision;
    QColor neighbourBack, neighbourText;  // the neighbour drawn, in its colours
  };
  // The values of a meeting row, rounded as shown.
  static Row ShownRow(float si, float ownCi, float ownEi, float own, int partner, float partnerCi, float partnerEi,
                      float partnerValue, const Genome& partnerGenome);

  QString Text(int row, int column) const;
  bool Italic(int row, int column) const;
  QColor Background(int row, int column) const;
  QColor Foreground(int row, int column) const;
  const QFont& CellFont(bool italic) const { return italic ? italicFont_ : font_; }
  // An empty row past the meeting rows.
  const Row& MeetingRow(int row) const;
  const std::optional<UpdateRows>& Update() const { return update_; }
  // The grid rows the update takes: 0 without one.
  int UpdateRowCount() const;
  // The first row after the last meeting row filled.
  int RowAfterMeetings() const;
  // The update row `row` is, 0 for the title; none for another row.
  std::optional<int> UpdateRow(int row) const;
  int CornerPlayer() const { return cornerPlayer_; }
  // Columns 3 and 7 show the moves ("Mov"), not the dispositions ("Disp").
  bool ShowsMoves() const { return showsMoves_; }
  // The index headers name the cooperation ("Ci R", "Ic R"), not the success ("Ex R").
  bool IndexHeadersNameCooperation() const;

  void SetRowCount(int rows);
  void SetCorner(int player, QColor back, QColor fore);
  void SetCornerColours(QColor back, QColor fore);
  void SetShowsMoves(bool moves);
  // The index headers from the store's proposed RecordMode: none "Ci R" and "Ci P", 1 "Ex R"
  // and "Ex J", 0 "Ic R" and "Ic J"; italic while the proposal differs from the mode in force.
  void ShowIndexHeaders();
  // Rows first..last (grid rows, from 2) empty with a white background.
  void ClearRows(int first, int last);
  void SetRow(int row, const Row& content);
  // The update's rows, the grid growing to hold them; none: no update rows.
  void SetUpdate(std::optional<UpdateRows> update);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QVariant ToolTip(int row, int column) const;
  QString UpdateText(int updateRow, int column) const;

  const PopulationStore& store_;
  std::vector<Row> rows_;  // grid rows 2.. (index row - 2)
  std::optional<UpdateRows> update_;
  int cornerPlayer_;
  QColor cornerBack_ = Qt::white, cornerFore_ = Qt::black;
  bool showsMoves_ = false;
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
  // Rows 2..MeetingsPerGeneration+1 cleared; the corner takes the colours given.
  void ClearGeneration(QColor back, QColor fore);
  void ShowMeeting(const SelectedMeeting& meeting);
  // The rows telling how the SelectedPlayer updated in the generation last played, after its
  // meeting rows; none when the store keeps no decisions.
  void ShowUpdate();
  // After the freeze: M + 2 rows when M changed; the index headers show the mode in force.
  void RunSettingsFrozen(bool meetingsChanged);
  void ShowIndexHeaders() { model_->ShowIndexHeaders(); }
  void ToggleDispMov();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceFixedRows();
  void PressCell(int row, int column, Qt::MouseButton button);
  void ClickIndexHeader();
  void OpenDetails(int row, Qt::MouseButton button);
  // The update's rows merged as the model lays them out.
  void MergeUpdateRows();

  Workbench& bench_;
  QTableView* view_;
  ResultsModel* model_;
  QTableView* header_ = nullptr;  // rows 0 and 1, fixed above the scrolling rows
  // The two filtered viewports, compared by address only: a filter is also handed the events
  // of a viewport whose view is being destroyed.
  QWidget* viewport_ = nullptr;
  QWidget* headerViewport_ = nullptr;
  std::vector<int> mergedUpdateRows_;  // the rows MergeUpdateRows merged last
};

}  // namespace zorlan::ui
