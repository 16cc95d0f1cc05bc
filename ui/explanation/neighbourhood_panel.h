#pragma once
// The neighbourhood panel inside `fraVecindario`: the SelectedPlayer and its 24 neighbour
// positions as they were scored and copied in the last transition (Previous genomes), laid
// out as the 5 x 5 map around the player, and the two central-strategy boxes below. What the
// panel shows is kept in its model (which player each label names and in which look, what
// each box shows); the controls only mirror it.
#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "engine/population_store.h"

class QLabel;
class QLineEdit;

namespace zorlan::ui {

class FramePacer;
struct Workbench;

constexpr int kPanelCentre = 24;
const QColor kBorderGrey(212, 208, 200);  // the system colour of active window borders
inline const QString kCodesChangedMessage = "Neighbourhoods can't be shown after changing options.";

// The description of a central strategy by IndexSelection; none for a selection outside 0..7.
std::optional<QString> CentralStrategyText(const Genome& g, int indexSelection);

// How a label or a box of the panel is painted.
struct PanelLook {
  QColor back;
  QColor text;
  bool italic = false;
  bool operator==(const PanelLook&) const = default;
};

// One of the 25 positions: the label naming a player (0: nobody) and the box with its score.
struct PanelPosition {
  int player = 0;
  PanelLook label{kBorderGrey, Qt::black};
  QString score;
  PanelLook box{Qt::white, Qt::black};
  bool operator==(const PanelPosition&) const = default;
};

// A central-strategy box: its description and colours.
struct PanelStrategy {
  QString text;
  PanelLook look{Qt::white, Qt::black};
  bool operator==(const PanelStrategy&) const = default;
};

struct PanelModel {
  std::array<PanelPosition, 25> positions;
  PanelStrategy previous, current;  // txtGenomaPrev, txtGenoma
  bool operator==(const PanelModel&) const = default;
};

class NeighbourhoodPanel : public QWidget {
  Q_OBJECT

 public:
  NeighbourhoodPanel(Workbench& bench, QWidget* parent = nullptr);

  // Centres the panel on the SelectedPlayer; `slot` decides whether the centre is an
  // entrepreneur.
  void ShowNeighbourhood(int slot);
  // While the run is on, the controls take the filled model at most once a frame (the start
  // button that stops the run centres the panel anew and shows it).
  void FillNeighbourhoodPanel();
  void DescribeCentralStrategy(int p);
  // A player chosen on the board or in the panel becomes the SelectedPlayer; while the chosen
  // neighbourhood differs from the one in force only the message is shown. False when nothing
  // was chosen.
  bool ChoosePlayer(int p);

  const PanelModel& Model() const { return model_; }
  // The colours of the current central strategy box.
  PanelLook CurrentStrategyColours() const { return model_.current.look; }
  QLabel* PlayerLabel(int i) const { return labels_[i]; }
  QLineEdit* PlayerBox(int i) const { return boxes_[i]; }
  QLineEdit* PreviousStrategyBox() const { return previous_; }
  QLineEdit* CurrentStrategyBox() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const PopulationStore& Store() const;
  int LabelPlayer(int i) const { return model_.positions[i].player; }
  bool CodesChanged() const;
  void SetLabelColours(int i, QColor back, QColor text);
  void SetLabelText(int i, QColor text);
  void SetLabelItalic(int i, bool italic) { model_.positions[i].label.italic = italic; }
  bool LabelTextBlack(int i) const { return model_.positions[i].label.text == QColor(Qt::black); }
  // The positions the centre plays with under the code in force, each with its mirror.
  template <typename Mark>
  void ForPlayedPositions(Mark mark) const;
  // The model's part of the three public steps.
  void Centre(int slot);
  void Fill();
  void Describe(int p);
  // The controls take what the model holds; only those whose text, colours or font change
  // are touched, as each change repolishes, relayouts or repaints them.
  void Present();
  void PresentPaced();
  QString LabelToolTip(int i) const;
  QString BoxToolTip(int i) const;
  void PressLabel(int i);

  Workbench& bench_;
  PanelModel model_;
  std::optional<PanelModel> shown_;  // what the controls show; none before the first Present
  FramePacer* presenting_;           // Present while the run is on
  std::array<QLabel*, 25> labels_{};
  std::array<QLineEdit*, 25> boxes_{};
  QLineEdit* previous_ = nullptr;
  QLineEdit* current_ = nullptr;
};

}  // namespace zorlan::ui
