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
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// Box k of the matrix: k even player 1, odd player 2; k / 2 = 0 T, 1 R, 2 P, 3 S.
float& Entry(PayoffMatrix& m, int k) {
  std::array<float, 2>* rows[] = {&m.T, &m.R, &m.P, &m.S};
  return (*rows[k / 2])[k % 2];
}
float Entry(const PayoffMatrix& m, int k) { return Entry(const_cast<PayoffMatrix&>(m), k); }

const char* const kEntryCaptions[] = {"T 1", "T 2", "R 1", "R 2", "P 1", "P 2", "S 1", "S 2"};

QLineEdit* OutputBox(const QString& name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  box->setReadOnly(true);
  return box;
}

QScrollBar* Slider(const QString& name, int minimum, int maximum) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setPageStep(10);
  bar->setSingleStep(1);
  bar->setMinimumWidth(90);
  return bar;
}

}  // namespace

PayoffsWindow::PayoffsWindow(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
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
  connect(restore, &QPushButton::clicked, this, &PayoffsWindow::Restore);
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

BoxSlider* PayoffsWindow::Coupled(QLineEdit* box, QScrollBar* bar, float scale, bool refreshAlways) {
  auto* link = new BoxSlider(box, bar, {scale, 5, true}, &couplings_);
  connect(bar, &QScrollBar::valueChanged, this, [this, refreshAlways] { SliderMoved(refreshAlways); });
  connect(link, &BoxSlider::Left, this, &PayoffsWindow::RefreshPairTest);
  return link;
}

void PayoffsWindow::SliderMoved(bool refreshAlways) {
  if (refreshAlways || !filling_) RefreshPairTest();
}

QWidget* PayoffsWindow::BuildParameter(int k, const QString& caption, int maximum, float scale) {
  auto* cell = new QWidget;
  auto* grid = new QGridLayout(cell);
  grid->setContentsMargins(2, 2, 2, 2);
  auto* label = new QLabel(caption);
  label->setObjectName(QString("lblParametro%1").arg(k));
  auto* box = new QLineEdit;
  box->setObjectName(QString("txtParametro%1").arg(k));
  auto* bar = Slider(QString("hsbParametro%1").arg(k), 0, maximum);
  grid->addWidget(label, 0, 0);
  grid->addWidget(box, 0, 1);
  grid->addWidget(bar, 1, 0, 1, 2);
  parameters_[k] = Coupled(box, bar, scale, false);
  return cell;
}

QWidget* PayoffsWindow::BuildMatrixFrame() {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  games_ = new QComboBox;
  games_->setObjectName("cmbJuegos");
  for (const CatalogueGame& g : kGameCatalogue) games_->addItem(g.text);
  games_->setCurrentIndex(-1);
  connect(games_, &QComboBox::activated, this, &PayoffsWindow::ChooseGame);
  grid->addWidget(games_, 0, 0, 1, 3);

  const char* const captionNames[] = {"lblJugador1_C", "lblJugador1_D", "lblJugador2_C", "lblJugador2_D"};
  const char* const startCaptions[] = {"Player 1 -> 1", "Player 1 -> 0", "Player 2 -> 1", "Player 2 -> 0"};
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
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QFrame;
      cell->setFrameShape(QFrame::Box);
      auto* pair = new QHBoxLayout(cell);
      for (int k : cells[row][column]) pair->addWidget(BuildParameter(k, kEntryCaptions[k], 1000, 100));
      grid->addWidget(cell, row + 2, column + 1);
    }

  invert_ = new QPushButton("Invert");
  invert_->setObjectName("cmdInvertir");
  invert_->installEventFilter(this);
  auto* random = new QPushButton("Random");
  random->setObjectName("cmdAzar");
  connect(random, &QPushButton::clicked, this, [this] {
    if (!bench_.document.MayChangeWorld()) return;
    RandomiseMatrix(bench_.document.Store());
    ShowMatrix();
  });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(invert_);
  buttons->addWidget(random);
  grid->addLayout(buttons, 4, 0);
  return frame;
}

QWidget* PayoffsWindow::BuildThresholdFrame() {
  auto* frame = new QGroupBox;
  auto* column = new QVBoxLayout(frame);
  const char* const captions[] = {"Min. to survive after a generation", "Min. to reproduce after a generation",
                                  "Min. to surive \"today\" (after a move)"};
  for (int k = 8; k <= 10; ++k) column->addWidget(BuildParameter(k, captions[k - 8], 5000, 100));
  return frame;
}

QWidget* PayoffsWindow::BuildMutationFrame() {
  auto* frame = new QGroupBox;
  auto* column = new QVBoxLayout(frame);
  column->addWidget(BuildParameter(12, " Frecuencia de mutaciones ", 1000, 1000));
  return frame;
}

QWidget* PayoffsWindow::BuildPeriodSentence() {
  // The period box and its slider sit in the gap the sentence leaves after "every".
  auto* sentence = new QWidget;
  auto* label = new QLabel("Check global cooperation every                generations              generaciones.",
                           sentence);
  label->setObjectName("lbltest");
  auto* box = new QLineEdit("10", sentence);
  box->setObjectName("txtParametro13");
  auto* bar = Slider("hsbParametro13", 1, 100);
  bar->setParent(sentence);
  const QFontMetrics metrics(label->font());
  const int gap = metrics.horizontalAdvance("Check global cooperation every ");
  const int gapWidth = metrics.horizontalAdvance("               ");
  label->adjustSize();
  box->setGeometry(gap, 0, gapWidth, label->height() + 6);
  bar->setGeometry(gap, label->height() + 6, gapWidth, 14);
  label->move(0, 3);
  sentence->setMinimumSize(label->width(), label->height() + 22);
  parameters_[kPeriodBox] = Coupled(box, bar, 1, false);
  return sentence;
}

QWidget* PayoffsWindow::BuildTestFrame() {
  auto* frame = new QGroupBox(" Test Player 1 vs. Player 2 ");
  frame->setObjectName("fraTest");
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel("Disposition (Coop):"), 0, 0);
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLineEdit("0");
    box->setObjectName(QString("txtIrracional%1").arg(i + 1));
    auto* bar = Slider(QString("hsbIrracional%1").arg(i + 1), 0, 100);
    auto* pair = new QVBoxLayout;
    pair->addWidget(box);
    pair->addWidget(bar);
    grid->addLayout(pair, 0, i + 1);
    dispositions_[i] = Coupled(box, bar, 100, true);
  }

  grid->addWidget(new QLabel("     Me 1st  -  Simult.  -  She 1st"), 1, 1, 1, 2, Qt::AlignCenter);
  meFirst_ = new QRadioButton;
  meFirst_->setObjectName("optYo1");
  meFirst_->setToolTip("Me 1st");
  simultaneous_ = new QRadioButton;
  simultaneous_->setObjectName("optSimult");
  simultaneous_->setToolTip("Simult.");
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

void PayoffsWindow::Fill() {
  filling_ = true;
  const PopulationStore& s = bench_.document.Store();
  PayoffMatrix m = s.matrix;
  for (int k = 0; k < 8; ++k) parameters_[k]->Show(Entry(m, k));
  restoreCopy_ = m;
  parameters_[8]->Show(s.parameters.minSurviveGeneration);
  parameters_[9]->Show(s.parameters.minReproduce);
  parameters_[10]->Show(s.parameters.minSurviveToday);
  parameters_[12]->Show(s.parameters.mutationFrequency);
  parameters_[kPeriodBox]->Show(s.parameters.coopCheckPeriod);
  RefreshPairTest();
  filling_ = false;
}

void PayoffsWindow::ReadMatrix() {
  PopulationStore& s = bench_.document.Store();
  PayoffMatrix read = s.matrix;
  for (int k = 0; k < 8; ++k) Entry(read, k) = NumberIn(parameters_[k]->Box());
  if (!(read == s.matrix) && !bench_.document.MayChangeWorld()) {
    ShowMatrix();  // the boxes show the matrix again
    return;
  }
  s.matrix = read;
  DeriveGameAnalysis(s);
  for (int i = 0; i < 4; ++i) moveCaptions_[i]->setText(QString::fromStdString(s.analysis.moveLabels[i]));
}

void PayoffsWindow::RefreshPairTest() {
  ReadMatrix();
  const PopulationStore& s = bench_.document.Store();

  const PairTestTexts t =
      RunPairTest(s.analysis, NumberIn(dispositions_[0]->Box()), NumberIn(dispositions_[1]->Box()), Order());
  for (int i = 0; i < 2; ++i) {
    anchors_[i]->setText(QString::fromStdString(t.anchors[i]));
    moves_[i]->setText(QString::fromStdString(t.moves[i]));
    success_[i]->setText(QString::fromStdString(t.success[i]));
    equality_[i]->setText(QString::fromStdString(t.equality[i]));
    payoffs_[i]->setText(QString::fromStdString(t.payoffs[i]));
  }
}

void PayoffsWindow::ShowMatrix() {
  const PayoffMatrix m = bench_.document.Store().matrix;
  for (int k = 0; k < 8; ++k) parameters_[k]->Box()->setText(NumberText(Entry(m, k)));
  for (int k = 0; k < 8; ++k) parameters_[k]->MoveBarTo(Entry(m, k));
  RefreshPairTest();
}

void PayoffsWindow::ChooseGame(int index) {
  if (!bench_.document.MayChangeWorld()) return;
  SelectGame(bench_.document.Store(), index);
  ShowMatrix();
}

bool PayoffsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == invert_ && event->type() == QEvent::MouseButtonPress)
    Invert(static_cast<QMouseEvent*>(event)->button());
  return QWidget::eventFilter(watched, event);
}

void PayoffsWindow::Invert(Qt::MouseButton button) {
  if (!bench_.document.MayChangeWorld()) return;
  if (button == Qt::LeftButton) RotateMatrix(bench_.document.Store().matrix);
  if (button == Qt::RightButton) MirrorMatrix(bench_.document.Store().matrix);
  ShowMatrix();
}

void PayoffsWindow::Restore() {
  if (!bench_.document.MayChangeWorld()) return;
  bench_.document.Store().matrix = restoreCopy_;
  ShowMatrix();
}

void PayoffsWindow::Accept() {
  ReadMatrix();
  bench_.document.CommitParameters({NumberIn(parameters_[8]->Box()), NumberIn(parameters_[9]->Box()),
                                    NumberIn(parameters_[10]->Box()), NumberIn(parameters_[12]->Box()),
                                    static_cast<int16_t>(RoundHalfEven(NumberIn(parameters_[kPeriodBox]->Box())))});
  close();
}

PayoffsWindow& OpenPayoffsWindow(Workbench& bench) {
  DeleteWindow(bench.payoffs.data());
  bench.payoffs = new PayoffsWindow(bench);
  bench.payoffs->show();
  bench.payoffs->Fill();
  return *bench.payoffs;
}

}  // namespace zorlan::ui
