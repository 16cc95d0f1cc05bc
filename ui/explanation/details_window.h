#pragma once
// "Interactions details": how a player B saw the moves of a player A. Lists A's played
// meetings of the last generation, marks the one with B that the user clicked in red, and
// shows B's estimate of A rebuilt from the rows its memory drew on (in bold). Under a rule that
// draws a neighbour, a frame below tells how the SelectedPlayer updated.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QWidget>
#include <array>
#include <vector>

#include "engine/update_explanation.h"
#include "strategies/meeting_explanation.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace zorlan::ui {

struct Workbench;

constexpr int kDetailsColumns = 10;
constexpr int kDetailsRows = 194;  // header row included

// The meeting grid `fxgDetalles`: grid row 0 is the horizontal header, grid row r is model
// row r - 1; column 0 is the fixed column of A's moves.
class DetailsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DetailsModel(QObject* parent = nullptr);

  struct Row {
    std::array<QString, kDetailsColumns> text;
    QColor ownBack, ownText, partnerBack, partnerText;
    bool boldRecord = false;  // columns 6 and 7
    bool red = false;         // columns 4..9, white on red
  };

  // Grid rows (header included).
  void SetRowCount(int rows);
  void SetRows(std::vector<Row> rows);
  void SetRecordHeader(const QString& text, bool italic);
  void SetHeadersUpright();

  QString Text(int gridRow, int column) const;
  bool Bold(int gridRow, int column) const;
  bool Italic(int gridRow, int column) const;
  QColor Background(int gridRow, int column) const;
  QColor Foreground(int gridRow, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  int rowCount_ = kDetailsRows - 1;
  std::vector<Row> rows_;
  std::array<QString, kDetailsColumns> headers_;
  bool recordItalic_ = false;
  QFont font_;
};

class DetailsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DetailsWindow(Workbench& bench, QWidget* parent = nullptr);

  // Fills the window for A's meeting with B that has `occurrence` earlier ones before it.
  void ExplainMeeting(int a, int b, int occurrence);
  // The meeting explained last, once more from the store (another generation shown).
  void ExplainAgain();
  // The caller's captions: "Average Coop R" / "Coop R" or "Average Success R" / "Success R".
  void SetRecordCaptions(bool cooperation, bool italic);
  // The start of a run: M + 1 grid rows, headers upright.
  void RunSettingsFrozen(int meetings);

  DetailsModel* Model() const { return model_; }
  QTableView* Grid() const { return grid_; }
  Workbench& Bench() const { return bench_; }
  // Grid row shown first below the header.
  int FirstShownRow() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ShowPlayer(QLabel* label, int player);
  void ScrollToPending();
  // The update frame for the SelectedPlayer, the window as high as it needs.
  void ShowUpdate();

  Workbench& bench_;
  DetailsModel* model_;
  QTableView* grid_ = nullptr;
  QLabel* numSubRival_ = nullptr;
  QLabel* numRival_ = nullptr;
  QLabel* averageCi_ = nullptr;
  QLineEdit* searchType_ = nullptr;
  QLineEdit* meanCi_ = nullptr;
  QLineEdit* meanEi_ = nullptr;
  QLineEdit* estimatedSuccess_ = nullptr;
  QLineEdit* estimatedEquality_ = nullptr;
  QLineEdit* actualSuccess_ = nullptr;
  QLineEdit* actualEquality_ = nullptr;
  QGroupBox* update_ = nullptr;
  std::array<QLabel*, kUpdateFieldCount> updateCaptions_{};
  std::array<QLineEdit*, kUpdateFieldCount> updateBoxes_{};
  QLabel* notUpdated_ = nullptr;
  int classicHeight_ = 0;  // the window's height without the update frame
  int pendingTopRow_ = -1;  // model row to scroll to the top once shown
  int rival_ = 0;           // A, shown in `lblNumRival`
  int subRival_ = 0;        // B, shown in `lblNumSubRival`
  int occurrence_ = 0;      // the earlier meetings of A with B before the one explained
};

}  // namespace zorlan::ui
