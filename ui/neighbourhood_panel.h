#pragma once
// The neighbourhood panel inside `fraVecindario`: the SelectedPlayer and its 24 neighbour
// positions as they were scored and copied in the last transition (Previous genomes), laid
// out as the 5 x 5 map around the player, and the two central-strategy boxes below.
#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "engine/population_store.h"

class QLabel;
class QLineEdit;

namespace zorlan::ui {

struct Workbench;
class ResultsGrid;

constexpr int kPanelCentre = 24;
const QColor kBorderGrey(212, 208, 200);  // the system colour of active window borders
inline const QString kCodesChangedMessage = "Neighbourhoods can't be shown after changing options.";

// The description of a central strategy by IndexSelection; none for a selection outside 0..7.
std::optional<QString> CentralStrategyText(const Genome& g, int indexSelection);

class NeighbourhoodPanel : public QWidget {
  Q_OBJECT

 public:
  NeighbourhoodPanel(Workbench& bench, ResultsGrid& results, QWidget* parent = nullptr);

  // Centres the panel on the SelectedPlayer; `slot` decides whether the centre is an
  // entrepreneur.
  void ShowNeighbourhood(bool withResults, int slot);
  void FillNeighbourhoodPanel();
  void DescribeCentralStrategy(int p);
  // A player chosen on the board or in the panel becomes the SelectedPlayer and is shown
  // with its results; while the chosen neighbourhood differs from the one in force only the
  // message is shown. False when nothing was shown.
  bool ChoosePlayer(int p);

  QLabel* PlayerLabel(int i) const { return labels_[i]; }
  QLineEdit* PlayerBox(int i) const { return boxes_[i]; }
  QLineEdit* PreviousStrategyBox() const { return previous_; }
  QLineEdit* CurrentStrategyBox() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int LabelPlayer(int i) const;
  bool CodesChanged() const;
  void SetLabelColours(int i, QColor back, QColor text);
  void SetLabelText(int i, QColor text);
  void SetLabelItalic(int i, bool italic);
  bool LabelItalic(int i) const;
  bool LabelTextBlack(int i) const;
  // The positions the centre plays with under the code in force, each with its mirror.
  template <typename Mark>
  void ForPlayedPositions(Mark mark) const;
  QString LabelToolTip(int i) const;
  QString BoxToolTip(int i) const;
  void PressLabel(int i);

  Workbench& bench_;
  ResultsGrid& results_;
  std::array<QLabel*, 25> labels_{};
  std::array<QLineEdit*, 25> boxes_{};
  QLineEdit* previous_ = nullptr;
  QLineEdit* current_ = nullptr;
};

}  // namespace zorlan::ui
