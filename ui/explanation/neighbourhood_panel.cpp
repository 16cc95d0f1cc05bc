/*
 * Shows the selected player and its neighbours as a 5 x 5 map of numbered labels with score boxes,
 * above two boxes describing the central strategy. Centre decides who stands at each place, Fill
 * adds scores and colours for those players, and Describe writes the central strategy; these
 * change only model_. Present then compares model_ with shown_, the state last painted, and
 * touches just the widgets that differ. During a run PresentPaced limits how often that happens,
 * while the model stays up to date. Presses and tooltips arrive through eventFilter, which selects
 * a player or opens the editor.
 */
#include "ui/explanation/neighbourhood_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "engine/transition_rules.h"
#include "ui/editor_link.h"
#include "ui/main/message_box.h"
#include "ui/selected_strategy.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// Panel index at each place of the 5 x 5 map, row by row.
constexpr std::array<std::array<int, 5>, 5> kMap = {{{22, 23, 4, 5, 6},
                                                     {21, 15, 0, 1, 7},
                                                     {20, 14, 24, 2, 8},
                                                     {19, 13, 12, 3, 9},
                                                     {18, 17, 16, 11, 10}}};
// Places k and k + 12 lie opposite each other across the centre: 1 is at row 1, column 3 and 13 at
// row 3, column 1, counting from 0.
constexpr int kMirror = 12;
const QColor kEntrepreneurRed(255, 0, 0);

QString Sensibility(int16_t word) {
  return QString::fromStdString(ShortestText(static_cast<float>(LowField(word)) / 100.0f));
}

// A control is touched only where what it shows changes. The labels' text colours say how a
// neighbour took part and stay as they are; the boxes' numbers are made readable on their
// genome's colours.
void Paint(QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole textRole, const PanelLook& look,
           const PanelLook* shown, bool readable = false) {
  // A null shown means nothing has been painted yet, so everything is set. The colours compared
  // are those asked for, not the readable one derived from them; that one depends on just this
  // pair, so an equal pair needs no repaint.
  if (!shown || shown->back != look.back || shown->text != look.text) {
    QPalette palette = w->palette();
    palette.setColor(backRole, look.back);
    palette.setColor(textRole, readable ? ReadableOn(look.text, look.back) : look.text);
    w->setPalette(palette);
  }
  if (!shown || shown->italic != look.italic) {
    QFont font = w->font();
    font.setItalic(look.italic);
    w->setFont(font);
  }
}

void Show(QLabel* label, int player, const PanelLook& look, const PanelPosition* shown) {
  // Player 0 is nobody: a lattice neighbour beyond the world.
  if (!shown || shown->player != player) label->setText(player > 0 ? QString::number(player) : QString());
  Paint(label, QPalette::Window, QPalette::WindowText, look, shown ? &shown->label : nullptr);
}

// Text and look are compared separately, so a new score in unchanged colours leaves the palette
// alone.
void Show(QLineEdit* box, const QString& text, const PanelLook& look, const PanelLook* shown, const QString* shownText) {
  if (!shownText || *shownText != text) box->setText(text);
  Paint(box, QPalette::Base, QPalette::Text, look, shown, true);
}

// Read-only, because a press on the box is a command handled by the filter and not the start of an
// edit.
QLineEdit* ClickableBox(QWidget* parent, const QString& name, QObject* filter) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setAutoFillBackground(true);
  box->installEventFilter(filter);
  return box;
}

}  // namespace

// An empty result means the selection has no short description, and Describe then leaves the box's
// text as it was. Selection 0 shows y3 as the stored whole number, while the sensibilities are
// divided by 100: a low field of 40 reads 0.4.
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

NeighbourhoodPanel::NeighbourhoodPanel(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("NeighbourhoodPanel");
  presenting_ = new FramePacer(this, [this] { return Store().run.running; }, [this] { PresentPaced(); });
  auto* grid = new QGridLayout(this);
  grid->setSpacing(1);
  grid->setContentsMargins(2, 2, 2, 2);
  const QFont labelFont = ProgramFont("MS Sans Serif", 8.25, true);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int i = kMap[row][column];
      auto* label = new QLabel(this);
      label->setObjectName(QString("lblJugador%1").arg(i));
      label->setFont(labelFont);
      label->setAlignment(Qt::AlignCenter);
      label->setAutoFillBackground(true);
      label->installEventFilter(this);
      labels_[i] = label;
      boxes_[i] = ClickableBox(this, QString("txtJugador%1").arg(i), this);
      boxes_[i]->setFont(ProgramFont("MS Sans Serif", 8.25));
      // Each map row takes two grid rows, the label above its box. The map fills grid rows 0 to 9,
      // so the captions below start at 10.
      grid->addWidget(label, 2 * row, column);
      grid->addWidget(boxes_[i], 2 * row + 1, column);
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
  // A parent without a layout gets one here, so that the panel fills it; an existing layout is
  // left for the parent to manage.
  if (parent && !parent->layout()) {
    auto* frameLayout = new QGridLayout(parent);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(this);
  }
  // Nothing has been painted yet, so this first call sets every widget and gives later calls a
  // state to compare with.
  Present();
}

const PopulationStore& NeighbourhoodPanel::Store() const { return bench_.document.Store(); }

void NeighbourhoodPanel::SetLabelColours(int i, QColor back, QColor text) {
  PanelLook& look = model_.positions[i].label;
  look.back = back;
  look.text = text;
}

void NeighbourhoodPanel::SetLabelText(int i, QColor text) { model_.positions[i].label.text = text; }

// Calls mark for both ends of each played pair, k and its opposite k + 12, as the neighbourhood in
// force lists one end only.
template <typename Mark>
void NeighbourhoodPanel::ForPlayedPositions(Mark mark) const {
  for (int k : PlayedSlots(Store().settings.neighbourhoodInForce)) {
    mark(k);
    mark(k + kMirror);
  }
}

void NeighbourhoodPanel::ShowNeighbourhood(int slot) {
  Centre(slot);
  Fill();
  Present();
}

// Keeps the players placed by the last Centre and refreshes what is shown about them. Painting may
// be put off during a run, unlike in ShowNeighbourhood, which paints at once.
void NeighbourhoodPanel::FillNeighbourhoodPanel() {
  Fill();
  PresentPaced();
}

void NeighbourhoodPanel::PresentPaced() {
  // When the pacer declines, nothing is lost: model_ holds the latest state, and the next Present
  // shows the sum of the changes.
  if (presenting_->RunNow()) Present();
}

void NeighbourhoodPanel::DescribeCentralStrategy(int p) {
  Describe(p);
  Present();
}

// The slot only decides in which generation the centre's entrepreneur role is looked up; the
// neighbours' roles are read from Current. An entrepreneur's neighbours come from its own list,
// anyone else's from the lattice.
void NeighbourhoodPanel::Centre(int slot) {
  const PopulationStore& s = Store();
  const int c = s.run.selectedPlayer;
  // Back to white on grey and upright first, since the branches below set only what deviates from
  // that.
  for (int k = 0; k < kSlotCount; ++k) {
    SetLabelColours(k, kBorderGrey, Qt::white);
    SetLabelItalic(k, false);
  }
  model_.positions[kPanelCentre].player = c;
  const bool entrepreneur = HasEntrepreneurRole(s, slot, c);
  SetLabelItalic(kPanelCentre, entrepreneur);
  if (entrepreneur) {
    // The list may be shorter than the number of players. A centre beyond its end gets player 0,
    // nobody, at each place.
    const bool hasLattice = c < static_cast<int>(s.entrepreneurNeighbours.size());
    for (int k = 0; k < kSlotCount; ++k) {
      const int q = hasLattice ? s.entrepreneurNeighbours[c][k] : 0;
      model_.positions[k].player = q;
      SetLabelItalic(k, true);
      SetLabelText(k, q == 0 ? Qt::white : Qt::black);
    }
  } else {
    const NeighbourLists lists(s);
    for (int k = 0; k < kSlotCount; ++k) {
      const int q = lists(c, k);
      model_.positions[k].player = q;
      if (HasEntrepreneurRole(s, Current, q)) SetLabelItalic(k, true);
    }
    // A second pass, because it also looks at the opposite place k + 12, whose player must already
    // be set.
    ForPlayedPositions([&](int k) {
      if (HasEntrepreneurRole(s, Current, LabelPlayer(k)))
        SetLabelColours(k, kEntrepreneurRed, Qt::white);
      else
        SetLabelText(k, Qt::black);
    });
  }
}

void NeighbourhoodPanel::Fill() {
  const PopulationStore& s = Store();
  const int players = static_cast<int>(s.genome[Previous].size());
  for (PanelPosition& position : model_.positions) {
    const int q = position.player;
    if (q == 0) {  // nobody: a blank cell
      position.score.clear();
      position.box = PanelPosition{}.box;
      continue;
    }
    // A number outside the population keeps the score and look it had.
    if (q < 0 || q >= players) continue;
    const Genome& g = s.genome[Previous][q];
    const float score = s.memory.Score(q, 1);
    position.score = QString::fromStdString(RoundedText(score, 3));
    // Italics mark a score below the survival minimum. The test uses the exact score, so a box may
    // show a rounded number equal to the minimum and still be italic.
    position.box = {UserColour(g), BugColour(g), score < s.parameters.minSurviveGeneration};
  }
  const int c = LabelPlayer(kPanelCentre);
  // Centre made this label italic if the central player is an entrepreneur. In that case the
  // colours it gave the neighbours stay as they are.
  if (!model_.positions[kPanelCentre].label.italic) {
    ForPlayedPositions([&](int k) {
      const bool entrepreneur = HasEntrepreneurRole(s, Current, LabelPlayer(k));
      SetLabelColours(k, entrepreneur ? kEntrepreneurRed : kBorderGrey, entrepreneur ? Qt::white : Qt::black);
      SetLabelItalic(k, entrepreneur);
    });
    // Without the shared-neighbours bit, the centre's own mask from the previous generation
    // decides the text colours, one bit per place: a mask of 5 has bits 0 and 2 set, so places 0
    // and 2 are named in black and the rest in white. An entrepreneur in the mask keeps its white
    // on red. This runs last because it overrides the colours set just above.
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
  // Has to follow the loop over the positions, since Describe borrows the colours just given to
  // the centre's box.
  Describe(c);
}

// Player p must exist in both generations. The previous box takes its colours from the centre's
// box, the current box from p's present genome.
void NeighbourhoodPanel::Describe(int p) {
  const PopulationStore& s = Store();
  const int selection = s.settings.indexSelection;
  const auto previousText = CentralStrategyText(s.genome[Previous][p], selection);
  const auto currentText = CentralStrategyText(s.genome[Current][p], selection);
  if (previousText) model_.previous.text = *previousText;
  if (currentText) model_.current.text = *currentText;
  const PanelLook& centre = model_.positions[kPanelCentre].box;
  model_.previous.look = {centre.back, centre.text, model_.previous.look.italic};
  const Genome& g = s.genome[Current][p];
  model_.current.look = {UserColour(g), BugColour(g), model_.current.look.italic};
}

void NeighbourhoodPanel::Present() {
  const PanelModel* shown = shown_ ? &*shown_ : nullptr;
  // Cheap way out when the whole model is unchanged; otherwise each widget is compared on its own.
  if (shown && *shown == model_) return;
  for (int i = 0; i < 25; ++i) {
    const PanelPosition& now = model_.positions[i];
    const PanelPosition* was = shown ? &shown->positions[i] : nullptr;
    Show(labels_[i], now.player, now.label, was);
    Show(boxes_[i], now.score, now.box, was ? &was->box : nullptr, was ? &was->score : nullptr);
  }
  Show(previous_, model_.previous.text, model_.previous.look, shown ? &shown->previous.look : nullptr,
       shown ? &shown->previous.text : nullptr);
  Show(current_, model_.current.text, model_.current.look, shown ? &shown->current.look : nullptr,
       shown ? &shown->current.text : nullptr);
  // Stored last, since shown points into shown_ and the comparisons above still need the old
  // values.
  shown_ = model_;
}

bool NeighbourhoodPanel::CodesChanged() const {
  return Store().settings.neighbourhoodSelected != Store().settings.neighbourhoodInForce;
}

// Refuses while the neighbourhood chosen differs from the one in force, and tells the user why.
// The result says whether the player was selected.
bool NeighbourhoodPanel::ChoosePlayer(int p) {
  if (CodesChanged()) {
    ShowMessage(window(), "Info", kCodesChangedMessage);
    return false;
  }
  bench_.document.SelectPlayer(p);
  return true;
}

void NeighbourhoodPanel::PressLabel(int i) {
  const int p = LabelPlayer(i);
  // An empty place is ignored unless the codes have changed. It then goes on to ChoosePlayer,
  // which shows its message and returns before selecting, so player 0 is not selected from here.
  if (p == 0 && !CodesChanged()) return;
  ChoosePlayer(p);
}

// The average comparison score of a's strategy over the distinct players named in black,
// grouped the way "Best Strategy" groups them.
QString NeighbourhoodPanel::LabelToolTip(int i) const {
  const PopulationStore& s = Store();
  const int a = LabelPlayer(i);
  if (a == 0) return {};
  const int c = LabelPlayer(kPanelCentre);
  if (HasEntrepreneurRole(s, Previous, a) && !HasEntrepreneurRole(s, Previous, c))
    return "Éste es un empresario. No puede ser copiado por el cliente.";
  std::set<int> seen;
  float sum = 0;
  int count = 0;
  for (int k = 0; k < 25; ++k) {
    const int q = LabelPlayer(k);
    // Only names in black count, so the colours set by Centre and Fill also decide this average.
    // The test for black comes before the insertion: a player standing at several places still
    // counts once if its first label is white and a later one black.
    if (q == 0 || !LabelTextBlack(k) || !seen.insert(q).second) continue;
    // A distance of exactly zero means the same strategy. Two such players with scores 2.5 and 3.5
    // give a sum of 6 over 2, an average of 3.
    if (GenomeDistance(s, q, a, Previous) != 0.0f) continue;
    ++count;
    sum += s.memory.Score(q, 1);
  }
  // Also keeps the division below from dividing by zero.
  if (count == 0) return "Este jugador no participó en la selección.";
  return QString::fromStdString(RoundedText(sum, 3) + " / " + std::to_string(count) + " = " +
                                RoundedText(sum / static_cast<float>(count), 3));
}

QString NeighbourhoodPanel::BoxToolTip(int i) const {
  const int q = LabelPlayer(i);
  if (q == 0) return {};
  const auto& choice = Store().run.modelChoice;
  // A player without an entry in the list of choices is reported as having copied 0.
  const int model = q >= 0 && q < static_cast<int>(choice.size()) ? choice[q] : 0;
  return "Points: " + model_.positions[i].score + " | Has copied the player (strategy): " + QString::number(model);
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
      // A press ends here. A tooltip event is passed on, so that Qt goes on to show the text just
      // set.
      return press;
    }
    if (watched == boxes_[i]) {
      if (press && LabelPlayer(i) > 0) OpenEditorOnPlayer(bench_, Previous, LabelPlayer(i), true);
      else boxes_[i]->setToolTip(BoxToolTip(i));
      return press;
    }
  }
  // The two strategy boxes open the editor on the selected player as the store has it now, each
  // for its own generation.
  const int selected = Store().run.selectedPlayer;
  if (press && watched == previous_) {
    OpenEditorOnPlayer(bench_, Previous, selected, true);
    return true;
  }
  if (press && watched == current_) {
    OpenEditorOnPlayer(bench_, Current, selected, true);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorlan::ui
