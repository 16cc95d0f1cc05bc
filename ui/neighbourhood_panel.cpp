/*
 * Shows the selected player among its neighbours on a 5 x 5 map, each place a label with a player
 * number above a box with that player's score, and under the map the central strategy before and
 * now. The labels are also the panel's memory: ShowNeighbourhood writes the numbers, and the
 * refresh, clicks and tooltips read them back through LabelPlayer. ShowNeighbourhood calls
 * FillNeighbourhoodPanel once the labels are set; the latter updates scores and colours without
 * changing who is shown. Label styles carry state too: black text means taking part, and an italic
 * centre marks the entrepreneur view.
 */
#include "ui/neighbourhood_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "engine/transition_rules.h"
#include "ui/editor_link.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/player_colours.h"
#include "ui/results_grid.h"
#include "ui/selected_strategy.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// Panel index at each place of the 5 x 5 map, row by row.
constexpr std::array<std::array<int, 5>, 5> kMap = {{{22, 23, 4, 5, 6},
                                                     {21, 15, 0, 1, 7},
                                                     {20, 14, 24, 2, 8},
                                                     {19, 13, 12, 3, 9},
                                                     {18, 17, 16, 11, 10}}};
// Positions k and k + 12 lie opposite each other across the centre: 1 is up and to the right, 13
// down and to the left. The played slots therefore name only one half of the map.
constexpr int kMirror = 12;
const QColor kEntrepreneurRed(255, 0, 0);

QString Sensibility(int16_t word) {
  return QString::fromStdString(ShortestText(static_cast<float>(LowField(word)) / 100.0f));
}

// The panel is refreshed every generation; a widget is only touched when what it shows
// changes, as each change repolishes, relayouts or repaints it.
void Paint(QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole textRole, QColor back, QColor text) {
  QPalette palette = w->palette();
  if (palette.color(backRole) == back && palette.color(textRole) == text) return;
  palette.setColor(backRole, back);
  palette.setColor(textRole, text);
  w->setPalette(palette);
}

void SetItalic(QWidget* w, bool italic) {
  if (w->font().italic() == italic) return;
  QFont font = w->font();
  font.setItalic(italic);
  w->setFont(font);
}

void SetText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

QLineEdit* ClickableBox(QWidget* parent, const QString& name, QObject* filter) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setAutoFillBackground(true);
  box->installEventFilter(filter);
  return box;
}

}  // namespace

// An empty result means the selection has no text to show, and DescribeCentralStrategy then leaves
// the box as it was. Selections 1, 2 and 4 give a fixed text that doesn't depend on the genome.
std::optional<QString> CentralStrategyText(const Genome& g, int indexSelection) {
  switch (indexSelection) {
    case 0:
      return "Cte. = " + QString::number(g.ego[0].y3);
    case 1:
      return QString("SenIc = 1");
    case 2:
      return QString("SenIa = 1");
    case 4:
      return QString("SenIp = 1");
    case 3:
    case 5:
      return "SenIc = " + Sensibility(g.senValC);
    case 6:
      return "SenIa = " + Sensibility(g.senValA);
    case 7:
      return SensibilitiesText(g);
    default:
      return std::nullopt;
  }
}

NeighbourhoodPanel::NeighbourhoodPanel(Workbench& bench, ResultsGrid& results, QWidget* parent)
    : QWidget(parent), bench_(bench), results_(results) {
  setObjectName("NeighbourhoodPanel");
  auto* grid = new QGridLayout(this);
  grid->setSpacing(1);
  grid->setContentsMargins(2, 2, 2, 2);
  const QFont labelFont = ProgramFont("MS Sans Serif", 8.25, true);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int i = kMap[row][column];
      // The "0" makes LabelPlayer return 0, the number of an empty place, until ShowNeighbourhood
      // fills the label.
      auto* label = new QLabel("0", this);
      label->setObjectName(QString("lblJugador%1").arg(i));
      label->setFont(labelFont);
      label->setAlignment(Qt::AlignCenter);
      label->setAutoFillBackground(true);
      label->installEventFilter(this);
      labels_[i] = label;
      boxes_[i] = ClickableBox(this, QString("txtJugador%1").arg(i), this);
      boxes_[i]->setFont(ProgramFont("MS Sans Serif", 8.25));
      // Each map row takes two grid rows, the label above its box: panel index 0, at map row 1,
      // goes to grid rows 2 and 3. The map ends at grid row 9, so the captions start at 10.
      grid->addWidget(label, 2 * row, column);
      grid->addWidget(boxes_[i], 2 * row + 1, column);
      SetLabelColours(i, kBorderGrey, Qt::black);
    }
  }
  auto* previousCaption = new QLabel("Previous central strat.", this);
  previousCaption->setObjectName("lblGenomaPrev");
  auto* currentCaption = new QLabel("Current central strategy", this);
  currentCaption->setObjectName("lblGenoma");
  previous_ = ClickableBox(this, "txtGenomaPrev", this);
  current_ = ClickableBox(this, "txtGenoma", this);
  grid->addWidget(previousCaption, 10, 0, 1, 5);
  grid->addWidget(previous_, 11, 0, 1, 5);
  grid->addWidget(currentCaption, 12, 0, 1, 5);
  grid->addWidget(current_, 13, 0, 1, 5);
  // A parent without a layout gets one here, so that the panel follows its size; an existing
  // layout is left for the caller to use.
  if (parent && !parent->layout()) {
    auto* frameLayout = new QGridLayout(parent);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(this);
  }
}

// toInt gives 0 for text that isn't a number, the same as for an empty place.
int NeighbourhoodPanel::LabelPlayer(int i) const { return labels_[i]->text().toInt(); }

void NeighbourhoodPanel::SetLabelColours(int i, QColor back, QColor text) {
  Paint(labels_[i], QPalette::Window, QPalette::WindowText, back, text);
}

void NeighbourhoodPanel::SetLabelText(int i, QColor text) {
  SetLabelColours(i, labels_[i]->palette().color(QPalette::Window), text);
}

void NeighbourhoodPanel::SetLabelItalic(int i, bool italic) { SetItalic(labels_[i], italic); }

bool NeighbourhoodPanel::LabelItalic(int i) const { return labels_[i]->font().italic(); }

bool NeighbourhoodPanel::LabelTextBlack(int i) const {
  return labels_[i]->palette().color(QPalette::WindowText) == QColor(Qt::black);
}

template <typename Mark>
void NeighbourhoodPanel::ForPlayedPositions(Mark mark) const {
  for (int k : PlayedSlots(bench_.store.settings.neighbourhoodInForce)) {
    mark(k);
    mark(k + kMirror);
  }
}

void NeighbourhoodPanel::ShowNeighbourhood(bool withResults, int slot) {
  const PopulationStore& s = bench_.store;
  const int c = s.run.selectedPlayer;
  // Start from "not taking part": grey, white text, upright. The branches below then raise only
  // the places that qualify, so nothing is left over from the player shown before.
  for (int k = 0; k < kSlotCount; ++k) {
    SetLabelColours(k, kBorderGrey, Qt::white);
    SetLabelItalic(k, false);
  }
  labels_[kPanelCentre]->setText(QString::number(c));
  // The centre's role is looked up in the generation given by `slot`, while the neighbours' roles
  // further down are looked up in the current one.
  const bool entrepreneur = HasEntrepreneurRole(s, slot, c);
  SetLabelItalic(kPanelCentre, entrepreneur);
  if (entrepreneur) {
    // The entrepreneur list can be shorter than the player numbers; a player beyond its end gets
    // zeros, shown in white as empty places.
    const bool hasLattice = c < static_cast<int>(s.entrepreneurNeighbours.size());
    for (int k = 0; k < kSlotCount; ++k) {
      const int q = hasLattice ? s.entrepreneurNeighbours[c][k] : 0;
      labels_[k]->setText(QString::number(q));
      SetLabelItalic(k, true);
      SetLabelText(k, q == 0 ? Qt::white : Qt::black);
    }
  } else {
    for (int k = 0; k < kSlotCount; ++k) {
      const int q = s.neighbourList[c][k];
      labels_[k]->setText(QString::number(q));
      if (HasEntrepreneurRole(s, Current, q)) SetLabelItalic(k, true);
    }
    // Runs after the labels have their numbers, as it reads them back. Only played positions turn
    // red or black; an unplayed entrepreneur is just italic.
    ForPlayedPositions([&](int k) {
      if (HasEntrepreneurRole(s, Current, LabelPlayer(k)))
        SetLabelColours(k, kEntrepreneurRed, Qt::white);
      else
        SetLabelText(k, Qt::black);
    });
  }
  // Needs the numbers and the centre's italics set above, since it takes both from the labels.
  FillNeighbourhoodPanel();
  if (withResults) results_.FillResults(c);
}

void NeighbourhoodPanel::FillNeighbourhoodPanel() {
  const PopulationStore& s = bench_.store;
  const int players = static_cast<int>(s.genome[Previous].size());
  for (int i = 0; i < 25; ++i) {
    const int q = LabelPlayer(i);
    // A label can name a player outside the present population, and its box then keeps what it
    // showed before.
    if (q < 0 || q >= players) continue;
    const Genome& g = s.genome[Previous][q];
    const float score = s.memory.Score(q, 1);
    SetText(boxes_[i], QString::fromStdString(RoundedText(score, 3)));
    Paint(boxes_[i], QPalette::Base, QPalette::Text, UserColour(g), BugColour(g));
    // Italics in a box mark a score below the survival minimum, unlike those in a label, which
    // mark an entrepreneur.
    SetItalic(boxes_[i], score < s.parameters.minSurviveGeneration);
  }
  const int c = LabelPlayer(kPanelCentre);
  // The centre's italics, set by ShowNeighbourhood, serve as the flag for the entrepreneur view,
  // whose labels are left alone here. Otherwise the played positions are recoloured, as roles can
  // have changed since they were drawn.
  if (!LabelItalic(kPanelCentre)) {
    ForPlayedPositions([&](int k) {
      const bool entrepreneur = HasEntrepreneurRole(s, Current, LabelPlayer(k));
      SetLabelColours(k, entrepreneur ? kEntrepreneurRed : kBorderGrey, entrepreneur ? Qt::white : Qt::black);
      SetLabelItalic(k, entrepreneur);
    });
    // Without the shared neighbourhood the central player's own mask decides who takes part, so
    // this must follow the colouring above and override it. A mask of 5 has bits 0 and 2 set:
    // those positions turn black and the others white, while entrepreneurs keep their white text.
    if (!(s.settings.neighbourhoodInForce & kSameNeighboursBit)) {
      const int32_t mask = s.genome[Previous][c].neighbourMask;
      for (int k = 0; k < kSlotCount; ++k) {
        if (!(mask & (1 << k)))
          SetLabelText(k, Qt::white);
        else if (!HasEntrepreneurRole(s, Current, LabelPlayer(k)))
          SetLabelText(k, Qt::black);
      }
    }
  }
  DescribeCentralStrategy(c);
}

void NeighbourhoodPanel::DescribeCentralStrategy(int p) {
  const PopulationStore& s = bench_.store;
  const int selection = s.settings.indexSelection;
  const auto previousText = CentralStrategyText(s.genome[Previous][p], selection);
  const auto currentText = CentralStrategyText(s.genome[Current][p], selection);
  // Each box is written only if there is a text for the selection, but its colours are updated in
  // both cases.
  if (previousText) SetText(previous_, *previousText);
  if (currentText) SetText(current_, *currentText);
  // The previous box borrows the colours of the centre box, so that box has to be painted before
  // this runs.
  const QPalette centre = boxes_[kPanelCentre]->palette();
  Paint(previous_, QPalette::Base, QPalette::Text, centre.color(QPalette::Base), centre.color(QPalette::Text));
  const Genome& g = s.genome[Current][p];
  Paint(current_, QPalette::Base, QPalette::Text, UserColour(g), BugColour(g));
}

bool NeighbourhoodPanel::CodesChanged() const {
  return bench_.store.settings.neighbourhoodSelected != bench_.store.settings.neighbourhoodInForce;
}

// Refuses with a message, leaving the selection as it was, while the chosen neighbourhood codes
// differ from those in force. Otherwise the player is stored first, because ShowNeighbourhood
// reads it from the store.
bool NeighbourhoodPanel::ChoosePlayer(int p) {
  if (CodesChanged()) {
    ShowMessage(window(), "Info", kCodesChangedMessage);
    return false;
  }
  bench_.store.run.selectedPlayer = static_cast<int16_t>(p);
  ShowNeighbourhood(true, Previous);
  return true;
}

void NeighbourhoodPanel::PressLabel(int i) {
  const int p = LabelPlayer(i);
  // An empty place is ignored, except while the codes differ: the call then goes on so that
  // ChoosePlayer shows its message, and it returns before selecting player 0.
  if (p == 0 && !CodesChanged()) return;
  ChoosePlayer(p);
}

// The average comparison score of a's strategy over the distinct players named in black,
// grouped the way "Best Strategy" groups them.
QString NeighbourhoodPanel::LabelToolTip(int i) const {
  const PopulationStore& s = bench_.store;
  const int a = LabelPlayer(i);
  const int c = LabelPlayer(kPanelCentre);
  if (HasEntrepreneurRole(s, Previous, a) && !HasEntrepreneurRole(s, Previous, c))
    return "Éste es un empresario. No puede ser copiado por el cliente.";
  std::set<int> seen;
  float sum = 0;
  int count = 0;
  for (int k = 0; k < 25; ++k) {
    const int q = LabelPlayer(k);
    // The insertion into `seen` comes last on purpose of the order: a player met first in a white
    // label isn't recorded and can still count at a later black one. A player shown in several
    // black labels counts once.
    if (q == 0 || !LabelTextBlack(k) || !seen.insert(q).second) continue;
    // Only a distance of exactly zero counts as the same strategy. Two such players scoring 1.5
    // and 2.5 give a sum of 4, a count of 2 and an average of 2.
    if (GenomeDistance(s, q, a, Previous) != 0.0f) continue;
    ++count;
    sum += s.memory.Score(q, 1);
  }
  // Also keeps the division below from having a zero count.
  if (count == 0) return "Este jugador no participó en la selección.";
  return QString::fromStdString(RoundedText(sum, 3) + " / " + std::to_string(count) + " = " +
                                RoundedText(sum / static_cast<float>(count), 3));
}

QString NeighbourhoodPanel::BoxToolTip(int i) const {
  const int q = LabelPlayer(i);
  const auto& choice = bench_.store.run.modelChoice;
  // Labels can name a player beyond the list of choices; such a player is reported with model 0.
  const int model = q >= 0 && q < static_cast<int>(choice.size()) ? choice[q] : 0;
  return "Points: " + boxes_[i]->text() + " | Has copied the player (strategy): " + QString::number(model);
}

bool NeighbourhoodPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress;
  const bool hover = type == QEvent::ToolTip;  // the tooltip is worked out as it is about to show
  if (!press && !hover) return QWidget::eventFilter(watched, event);
  for (int i = 0; i < 25; ++i) {
    if (watched == labels_[i]) {
      if (press) PressLabel(i);
      else labels_[i]->setToolTip(LabelToolTip(i));
      // A press is consumed here. A tooltip event returns false after the text is set, so that the
      // widget goes on to show it.
      return press;
    }
    if (watched == boxes_[i]) {
      // The box shows the previous generation's score and colours, so the editor opens on that
      // same generation.
      if (press) OpenEditorOnPlayer(bench_, Previous, LabelPlayer(i), true);
      else boxes_[i]->setToolTip(BoxToolTip(i));
      return press;
    }
  }
  if (press && watched == previous_) {
    OpenEditorOnPlayer(bench_, Previous, bench_.store.run.selectedPlayer, true);
    return true;
  }
  if (press && watched == current_) {
    OpenEditorOnPlayer(bench_, Current, bench_.store.run.selectedPlayer, true);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorlan::ui
