/*
 * Builds the pay-off window and ties its controls to the document's store. Matrix edits go into
 * the store at once through the document, and ShowMatrix brings the stored matrix, the move labels
 * and the pair test back to the controls. Parameter edits wait in their binder until Accept
 * commits them, while dispositions and move order feed the pair test and are not stored. The
 * constructor leaves the matrix and parameter controls without store values, so Fill has to run
 * afterwards, as OpenPayoffsWindow arranges.
 */
#include "ui/editors/payoffs_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/number_text.h"
#include "games/game_analysis.h"
#include "ui/document_connections.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// Box k of the matrix: k even player 1, odd player 2; k / 2 = 0 T, 1 R, 2 P, 3 S.
float& Entry(PayoffMatrix& m, int k) {
  // The pairs are listed in box order, so k = 5 gives rows[2], which is P, and its element 1,
  // player 2.
  std::array<float, 2>* rows[] = {&m.T, &m.R, &m.P, &m.S};
  return (*rows[k / 2])[k % 2];
}
float Entry(const PayoffMatrix& m, int k) { return Entry(const_cast<PayoffMatrix&>(m), k); }

// A bar that moves by the setting's step: its position is the value times this scale.
float ScaleOf(const NumberSetting& setting) { return static_cast<float>(RoundHalfEven(1.0f / setting.step)); }

// Field k of this list is box k of the matrix, so the order has to agree with Entry and with the
// cell table in BuildMatrixFrame.
std::vector<NumberField<PayoffMatrix>> MatrixFields() {
  const char* const captions[] = {"T 1", "T 2", "R 1", "R 2", "P 1", "P 2", "S 1", "S 2"};
  std::vector<NumberField<PayoffMatrix>> fields;
  for (int k = 0; k < 8; ++k)
    fields.push_back({captions[k], QString("Parametro%1").arg(k), [k](const PayoffMatrix& m) { return Entry(m, k); },
                      [k](PayoffMatrix& m, float v) { Entry(m, k) = v; }, ScaleOf(kPayoffSetting), kOfferedPayoffRange});
  return fields;
}

// The parameters in the order of their fields; box numbers 8, 9, 10, 12 and 13.
enum ParameterField { kSurvive, kReproduce, kSurviveToday, kMutation, kPeriod };

template <float SimulationParameters::*member>
NumberField<SimulationParameters> Parameter(const NumberSetting& setting, const char* name) {
  return {setting.caption, name, [](const SimulationParameters& p) { return p.*member; },
          [](SimulationParameters& p, float v) { p.*member = v; }, ScaleOf(setting), setting.range};
}

// The order has to follow ParameterField, because the frames pick controls by those constants:
// kMutation is 3, the fourth entry here.
std::vector<NumberField<SimulationParameters>> ParameterFields() {
  using P = SimulationParameters;
  // The period is written out by hand since it is stored as an int16_t, which the float member
  // template cannot take. An entry of 12.7 is rounded and stored as 13.
  return {Parameter<&P::minSurviveGeneration>(kMinSurviveGenerationSetting, "Parametro8"),
          Parameter<&P::minReproduce>(kMinReproduceSetting, "Parametro9"),
          Parameter<&P::minSurviveToday>(kMinSurviveTodaySetting, "Parametro10"),
          Parameter<&P::mutationFrequency>(kMutationFrequencySetting, "Parametro12"),
          {kCheckPeriodSetting.caption, "Parametro13", [](const P& p) { return static_cast<float>(p.coopCheckPeriod); },
           [](P& p, float v) { p.coopCheckPeriod = static_cast<int16_t>(RoundHalfEven(v)); },
           ScaleOf(kCheckPeriodSetting), kCheckPeriodSetting.range}};
}

std::vector<NumberField<std::array<float, 2>>> DispositionFields() {
  std::vector<NumberField<std::array<float, 2>>> fields;
  for (int i = 0; i < 2; ++i)
    fields.push_back({"", QString("Irracional%1").arg(i + 1), [i](const std::array<float, 2>& d) { return d[i]; },
                      [i](std::array<float, 2>& d, float v) { d[i] = v; }, 100, kFractionRange});
  return fields;
}

// The window's boxes select their first five characters on focus, and a text their bar
// refuses puts box and bar at the bar's minimum.
constexpr BoxRules kPayoffBoxes{100, 5, true};

QLineEdit* OutputBox(const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

}  // namespace

// The binders are given couplings_ as the parent of their sliders, so the header declares it
// before them: it is then built first and destroyed last. The handlers differ: matrix changes go
// to the document, parameter changes trigger nothing, and disposition changes rerun the pair test.
PayoffsWindow::PayoffsWindow(Workbench& bench, QWidget* parent)
    : QWidget(parent),
      bench_(bench),
      matrix_(MatrixFields(), {}, kPayoffBoxes, &couplings_,
              [this](const auto& change) { EditMatrix([&](PopulationStore& s) { change(s.matrix); }); }),
      parameters_(ParameterFields(), {}, kPayoffBoxes, &couplings_, [](const auto&) {}),
      dispositions_(DispositionFields(), {}, kPayoffBoxes, &couplings_, [this](const auto&) { RefreshPairTest(); }) {
  setObjectName("frmPagos");
  setWindowTitle("Pay offs");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* left = new QVBoxLayout;
  left->addWidget(BuildMatrixFrame());
  left->addWidget(BuildThresholdFrame());
  auto* right = new QVBoxLayout;
  right->addWidget(BuildTestFrame());
  right->addWidget(BuildMutationFrame());
  right->addStretch();

  auto* restore = new QPushButton("Restore");
  restore->setObjectName("cmdRestaurar");
  // restoreCopy_ dates from the last Fill, so this undoes the matrix edits made since then. The
  // parameters are left as they stand.
  connect(restore, &QPushButton::clicked, this, [this] {
    const PayoffMatrix copy = restoreCopy_;
    ReplaceMatrix([&copy](PopulationStore& s) { s.matrix = copy; });
  });
  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdAceptar");
  connect(ok, &QPushButton::clicked, this, &PayoffsWindow::Accept);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildPeriodSentence());
  bottom->addStretch();
  bottom->addWidget(ok);
  bottom->addWidget(restore);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(columns);
  whole->addLayout(bottom);
  NameUncaptionedControls(this);
  ConnectToDocument(*this);
}

template <class Model>
QWidget* PayoffsWindow::BuildParameter(const FieldBinder<Model>& binder, int k) {
  auto* cell = new QWidget;
  auto* grid = new QGridLayout(cell);
  grid->setContentsMargins(2, 2, 2, 2);
  binder.Bar(k)->setMinimumWidth(90);
  grid->addWidget(binder.Caption(k), 0, 0);
  grid->addWidget(binder.Box(k), 0, 1);
  grid->addWidget(binder.Bar(k), 1, 0, 1, 2);
  return cell;
}

QWidget* PayoffsWindow::BuildMatrixFrame() {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  games_ = new QComboBox;
  games_->setObjectName("cmbJuegos");
  for (const CatalogueGame& g : kGameCatalogue) games_->addItem(g.text);
  games_->setCurrentIndex(-1);
  // activated comes from a user's choice and not from setCurrentIndex, so showing a row in code
  // does not replace the matrix. The row number is the catalogue index, since the items were added
  // in that order.
  connect(games_, &QComboBox::activated, this,
          [this](int index) { ReplaceMatrix([index](PopulationStore& s) { SelectGame(s, index); }); });
  grid->addWidget(games_, 0, 0, 1, 3);

  const char* const captionNames[] = {"lblJugador1_C", "lblJugador1_D", "lblJugador2_C", "lblJugador2_D"};
  const char* const startCaptions[] = {"Player 1 -> 1", "Player 1 -> 0", "Player 2 -> 1", "Player 2 -> 0"};
  // Captions 0 and 1 are player 1's moves and head the rows; 2 and 3 are player 2's and head the
  // columns. ShowMatrix later sets the analysis labels in the same order.
  for (int i = 0; i < 4; ++i) {
    moveCaptions_[i] = new QLabel(startCaptions[i]);
    moveCaptions_[i]->setObjectName(captionNames[i]);
  }
  grid->addWidget(moveCaptions_[2], 1, 1, Qt::AlignCenter);
  grid->addWidget(moveCaptions_[3], 1, 2, Qt::AlignCenter);
  grid->addWidget(moveCaptions_[0], 2, 0);
  grid->addWidget(moveCaptions_[1], 3, 0);

  // The bimatrix: each cell holds player 1's entry on the left, player 2's on the right.
  const int cells[2][2][2] = {{{2, 3}, {6, 1}}, {{0, 7}, {4, 5}}};
  // The row is player 1's move and the column player 2's, with move 1 before move 0. Row 0, column
  // 1 holds boxes 6 and 1: player 1's S beside player 2's T.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QFrame;
      cell->setFrameShape(QFrame::Box);
      auto* pair = new QHBoxLayout(cell);
      for (int k : cells[row][column]) pair->addWidget(BuildParameter(matrix_, k));
      grid->addWidget(cell, row + 2, column + 1);
    }

  invert_ = new QPushButton("Invert");
  invert_->setObjectName("cmdInvertir");
  // A push button's clicked signal does not come for the right mouse button, which has its own
  // meaning here, so presses are caught in eventFilter.
  invert_->installEventFilter(this);
  auto* random = new QPushButton("Random");
  random->setObjectName("cmdAzar");
  connect(random, &QPushButton::clicked, this, [this] { ReplaceMatrix(RandomiseMatrix); });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(invert_);
  buttons->addWidget(random);
  grid->addLayout(buttons, 4, 0);
  return frame;
}

QWidget* PayoffsWindow::BuildThresholdFrame() {
  auto* frame = new QGroupBox;
  auto* column = new QVBoxLayout(frame);
  for (int k : {kSurvive, kReproduce, kSurviveToday}) column->addWidget(BuildParameter(parameters_, k));
  return frame;
}

QWidget* PayoffsWindow::BuildMutationFrame() {
  auto* frame = new QGroupBox;
  auto* column = new QVBoxLayout(frame);
  column->addWidget(BuildParameter(parameters_, kMutation));
  return frame;
}

QWidget* PayoffsWindow::BuildPeriodSentence() {
  // The period box and its slider sit in the gap the sentence leaves after "every".
  auto* sentence = new QWidget;
  auto* label = new QLabel("Check global cooperation every                generations              generaciones.",
                           sentence);
  label->setObjectName("lbltest");
  QLineEdit* box = parameters_.Box(kPeriod);
  box->setParent(sentence);
  QScrollBar* bar = parameters_.Bar(kPeriod);
  bar->setParent(sentence);
  const QFontMetrics metrics(label->font());
  // The gap is measured in the label's own font, up to and including the space after "every", so
  // the box follows the text when the font differs.
  const int gap = metrics.horizontalAdvance("Check global cooperation every ");
  const int gapWidth = metrics.horizontalAdvance("               ");
  label->adjustSize();
  // The caption's last word repeats "generations" in Spanish; the label ends before it.
  label->resize(metrics.horizontalAdvance("Check global cooperation every                generations "),
                label->height());
  box->setGeometry(gap, 0, gapWidth, label->height() + 6);
  bar->setGeometry(gap, label->height() + 6, gapWidth, 14);
  label->move(0, 3);
  // Without a layout the size has to be given by hand. The bar ends 20 pixels below the label's
  // height (6 plus 14), and 22 leaves two spare.
  sentence->setMinimumSize(label->width(), label->height() + 22);
  return sentence;
}

QWidget* PayoffsWindow::BuildTestFrame() {
  auto* frame = new QGroupBox(" Test Player 1 vs. Player 2 ");
  frame->setObjectName("fraTest");
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel("Disposition (Coop):"), 0, 0);
  dispositions_.ShowAll({0, 0});
  for (int i = 0; i < 2; ++i) {
    auto* pair = new QVBoxLayout;
    dispositions_.Bar(i)->setMinimumWidth(90);
    pair->addWidget(dispositions_.Box(i));
    pair->addWidget(dispositions_.Bar(i));
    grid->addLayout(pair, 0, i + 1);
  }

  grid->addWidget(new QLabel("     Me 1st  -  Simult.  -  She 1st"), 1, 1, 1, 2, Qt::AlignCenter);
  meFirst_ = new QRadioButton;
  meFirst_->setObjectName("optYo1");
  meFirst_->setToolTip("Me 1st");
  simultaneous_ = new QRadioButton;
  simultaneous_->setObjectName("optSimult");
  simultaneous_->setToolTip("Simult.");
  // Set before clicked is connected, and setChecked does not emit clicked anyway, so no test runs
  // while the output boxes are still missing.
  simultaneous_->setChecked(true);
  sheFirst_ = new QRadioButton;
  sheFirst_->setObjectName("optEl1");
  sheFirst_->setToolTip("She 1st");
  auto* orders = new QHBoxLayout;
  for (QRadioButton* b : {meFirst_, simultaneous_, sheFirst_}) {
    b->setAccessibleName(b->toolTip());
    orders->addWidget(b, 0, Qt::AlignCenter);
    connect(b, &QRadioButton::clicked, this, &PayoffsWindow::RefreshPairTest);
  }
  grid->addLayout(orders, 2, 1, 1, 2);
  grid->addWidget(new QLabel("(absolute moves)"), 3, 1, 1, 2, Qt::AlignCenter);

  struct Row {
    const char* caption;
    const char* name;
    std::array<QLineEdit*, 2>* boxes;
  };
  // Each row points at the member array it fills: the loop below stores both players' boxes there
  // for RefreshPairTest to write to. The object names end in 1 or 2 for the player.
  const Row rows[] = {{"Punish / Ego / Altruism :", "txtProb", &anchors_},
                      {"\"Absolute\" move :", "txtMov", &moves_},
                      {"Success :", "txtExito", &success_},
                      {"Equality :", "txtIa", &equality_},
                      {"Pay offs :", "txtPago", &payoffs_}};
  int line = 4;
  for (const Row& r : rows) {
    grid->addWidget(new QLabel(r.caption), line, 0);
    for (int i = 0; i < 2; ++i) {
      (*r.boxes)[i] = OutputBox(QString("%1%2").arg(r.name).arg(i + 1));
      grid->addWidget((*r.boxes)[i], line, i + 1);
    }
    ++line;
  }
  return frame;
}

MoveOrder PayoffsWindow::Order() const {
  if (meFirst_->isChecked()) return MoveOrder::MeFirst;
  if (sheFirst_->isChecked()) return MoveOrder::SheFirst;
  return MoveOrder::Simultaneous;
}

// Overwrites parameter edits that have not been committed. The restore copy is the store's matrix
// as it stands now, so calling this again moves the point to which "Restore" goes back.
void PayoffsWindow::Fill() {
  const PopulationStore& s = bench_.document.Store();
  restoreCopy_ = s.matrix;
  matrix_.ShowAll(s.matrix);
  parameters_.ShowAll(s.parameters);
  ShowMatrix();
}

// Leaves the parameter boxes alone, so uncommitted edits there survive a change of the matrix.
void PayoffsWindow::ShowMatrix() {
  const PopulationStore& s = bench_.document.Store();
  matrix_.Show(s.matrix);
  for (int i = 0; i < 4; ++i) moveCaptions_[i]->setText(QString::fromStdString(s.analysis.moveLabels[i]));
  RefreshPairTest();
}

// Reads the derived analysis and not the matrix itself, so after a matrix change it has to run
// once the document has brought the analysis up to date.
void PayoffsWindow::RefreshPairTest() {
  const Dispositions& d = dispositions_.Shown();
  const PairTestTexts t = RunPairTest(bench_.document.Store().analysis, d[0], d[1], Order());
  for (int i = 0; i < 2; ++i) {
    anchors_[i]->setText(QString::fromStdString(t.anchors[i]));
    moves_[i]->setText(QString::fromStdString(t.moves[i]));
    success_[i]->setText(QString::fromStdString(t.success[i]));
    equality_[i]->setText(QString::fromStdString(t.equality[i]));
    payoffs_[i]->setText(QString::fromStdString(t.payoffs[i]));
  }
}

void PayoffsWindow::EditMatrix(const std::function<void(PopulationStore&)>& change) {
  bench_.document.EditMatrix(change);
}

// The matrix display after a game choice, "Random", "Invert" or "Restore": the entries whose
// sliders move are held to what the sliders show.
void PayoffsWindow::ReplaceMatrix(const std::function<void(PopulationStore&)>& change) {
  // Both steps share one edit, so the document works from the final matrix alone. Displayed has to
  // come second, since it takes the entries that the change has just written.
  EditMatrix([&](PopulationStore& s) {
    change(s);
    s.matrix = matrix_.Displayed(s.matrix);
  });
}

// Acts on the press and then passes the event to the base class, which does not consume it, so the
// button still handles it as usual.
bool PayoffsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == invert_ && event->type() == QEvent::MouseButtonPress)
    Invert(static_cast<QMouseEvent*>(event)->button());
  return QWidget::eventFilter(watched, event);
}

// The left button rotates the matrix and the right one mirrors it; other buttons do nothing.
void PayoffsWindow::Invert(Qt::MouseButton button) {
  if (button == Qt::LeftButton) ReplaceMatrix([](PopulationStore& s) { RotateMatrix(s.matrix); });
  if (button == Qt::RightButton) ReplaceMatrix([](PopulationStore& s) { MirrorMatrix(s.matrix); });
}

void PayoffsWindow::Accept() {
  // Closing the window in another way drops the parameter edits, while matrix edits are already
  // stored and stay.
  bench_.document.CommitParameters(parameters_.Shown());
  close();
}

// An open window is destroyed first, so uncommitted parameters in it are lost.
PayoffsWindow& OpenPayoffsWindow(Workbench& bench) {
  DeleteWindow(bench.payoffs.data());
  bench.payoffs = new PayoffsWindow(bench);
  bench.payoffs->show();
  PlaceBesideBoard(bench, bench.payoffs);
  bench.payoffs->Fill();
  return *bench.payoffs;
}

}  // namespace zorlan::ui
