/*
 * Shows the world and the controls of a run, and turns clicks and menu choices into calls on the
 * document. The window keeps no settings of its own: the Show and Draw methods and
 * RefreshFromStore copy the store into the controls. A timer drives the run, one tick of the
 * document per timeout, and SyncTimer brings the timer and the start button's picture into line
 * with the store's running flag. Controls have to exist before menus, since the zoom items need
 * the board, and both before the first refresh. Closing the window stops the run and tells the
 * document.
 */
#include "ui/simulation/simulation_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "engine/option_changes.h"
#include "engine/options_word.h"
#include "files/world_file.h"
#include "games/simulation_parameters.h"
#include "strategies/fills.h"
#include "ui/document_connections.h"
#include "ui/editors/payoffs_window.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/explanation/player_views.h"
#include "ui/exports/export_menus.h"
#include "ui/main/file_dialog.h"
#include "ui/main/message_box.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/main/seed_dialog.h"
#include "ui/population/population_window.h"
#include "ui/selected_strategy.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/board_zoom.h"
#include "ui/simulation/history_timeline.h"
#include "ui/simulation/rule_number_dialog.h"
#include "ui/simulation/speed_control.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/named.h"
#include "ui/widgets/repaint_pacer.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_disposal.h"
#include "ui/widgets/window_placement.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// The option items' object names: the Options menu's by their position in it; View has one.
QString OptionItemName(const OptionRow& row, int position) {
  return row.menu == OptionMenu::kOptions ? QString("mnuOpcion%1").arg(position) : QString("mnuVerMutaciones");
}
// The View item has a fixed name, so a second option in that menu would get the same one; the
// build fails before that can happen.
static_assert(std::count_if(std::begin(kOptionRows), std::end(kOptionRows),
                            [](const OptionRow& row) { return row.menu == OptionMenu::kView; }) == 1);

// "New" fills randomly with the left button, by the shares with the right one; another
// button refills nothing.
int FillModeOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kFillRandomly;
    case Qt::RightButton: return kFillByPortions;
    default: return 0;
  }
}

// The user moved the focus to another control of the window: a click or the keyboard. A menu
// opening over the window, a window or dialog of the program opening over it, and the program
// losing the screen to another one leave the run going.
bool MovedByTheUser(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      return true;
    default:
      return false;
  }
}

// The button has no caption, so the tip is the only text here that says what it does.
QPushButton* PictureButton(const char* name, QStyle::StandardPixmap picture, const QString& tip,
                           QWidget* parent) {
  auto* b = Named<QPushButton>(name, QString(), parent);
  b->setIcon(parent->style()->standardIcon(picture));
  b->setToolTip(tip);
  return b;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption, bool checkable) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  a->setCheckable(checkable);
  return a;
}

}  // namespace

// The order matters: controls, then menus, then the board's layout, then the first values.
// RefreshFromStore touches every option, rule and sum item, so it cannot run before BuildMenus.
// The document's connections and the player views get the window once its controls are filled.
SimulationWindow::SimulationWindow(Workbench& bench, QWidget* parent)
    : QMainWindow(parent), bench_(bench) {
  setObjectName("frmPartidas");
  setWindowTitle("World");
  timer_ = Named<QTimer>("tmrCheca", this);
  pacer_ = new RepaintPacer(this, [this] { return Store().run.running; });
  // The flag is tested first because a timeout may arrive after the run has stopped. SyncTimer
  // follows in either case and stops the timer if the run is over, also when this very tick ended
  // it.
  connect(timer_, &QTimer::timeout, this, [this] {
    if (Store().run.running) bench_.document.TimerTick();
    SyncTimer();
  });

  setCentralWidget(BuildControls());
  BuildMenus();
  NameUncaptionedControls(this);

  boardModel_->LayoutBoard();
  board_->SetBoard(boardModel_);
  RefreshFromStore();
  DrawBoard();
  ShowThresholds();
  // At generation 0 the label stays empty instead of showing a zero.
  if (Store().run.generationCounter != 0) ShowGenerationCount();  // a world loaded mid-run
  ShowSeed();
  ConnectToDocument(*this);
  views_ = std::make_unique<PlayerViews>(*this);
  // Resizable, the board taking the room; it opens with room for the largest world at 100 %
  // where the screen has it.
  resize(sizeHint().boundedTo(screen()->availableGeometry().size()));
}

// Defined here, where PlayerViews is a complete type, as a std::unique_ptr needs to delete one.
SimulationWindow::~SimulationWindow() = default;

// Builds two rows of controls above a work area, which has the explanations at the left and the
// board over its timeline at the right. The stretch factors give spare room to the board, while
// the explanations keep their width.
QWidget* SimulationWindow::BuildControls() {
  auto* central = new QWidget(this);

  payoffs_ = Named<QPushButton>("cmdPagos", "Pay offs", central);
  auto* iterationsCaption = Named<QLabel>("lblIterations", "Iterations", central);
  iterations_ = Named<QScrollBar>("hsbIter", Qt::Horizontal, central);
  iterations_->setRange(kIterationLimits.min, kIterationLimits.max);
  iterations_->setSingleStep(1);
  iterations_->setPageStep(1);
  iterations_->setMinimumWidth(Twips(1200));
  iterationsText_ = Named<QLineEdit>("txtIter", central);
  iterationsText_->setReadOnly(true);
  iterationsText_->setMaximumWidth(Twips(400));
  // valueChanged also fires when the program moves the bar, which is why RefreshFromStore blocks
  // its signals.
  connect(iterations_, &QScrollBar::valueChanged, this,
          [this](int value) { bench_.document.SetIterationsBar(value); });
  generation_ = Named<QLabel>("lblGeneracion", QString(), central);
  // Fixed sizes: a label written every generation then never re-lays out the window.
  generation_->setFixedSize(Twips(900), generation_->sizeHint().height());
  seed_ = Named<QLabel>("lblSemilla", QString(), central);
  // Wide enough for the largest unsigned 32-bit seed together with its longest prefix.
  seed_->setFixedSize(seed_->fontMetrics().horizontalAdvance("seed: clock 4294967295 "), generation_->height());
  seed_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // to copy the seed
  cooperation_ = Named<QPushButton>("cmdCoopGlob", "Cooper.", central);
  compare_ = PictureButton("cmdBuscar", QStyle::SP_FileDialogContentsView,
                           "Compare the selected player with its east neighbour", central);
  connect(payoffs_, &QPushButton::clicked, this, [this] { OpenPayoffsWindow(bench_); });
  connect(cooperation_, &QPushButton::clicked, this, [this] { OpenCooperationWindow(bench_); });
  connect(compare_, &QPushButton::clicked, this, [this] { CompareSelectedWithEast(bench_); });
  new_ = Named<QPushButton>("cmdNuevo", "New", central);
  new_->setToolTip("Left button: random strategies; right button: by the distribution shares");
  // A push button's clicked signal answers only to the left button, so presses are caught in
  // eventFilter, which can tell left from right.
  new_->installEventFilter(this);
  fill_ = Named<QPushButton>("cmdSelTodo", "Fill", central);
  neighbourhoods_ = Named<QPushButton>("cmdTiposVecindario", "Neighb.", central);
  connect(neighbourhoods_, &QPushButton::clicked, this,
          [this] { ShowNeighbourhoodsDialog(bench_, this); });
  start_ = PictureButton("cmdEmpezarJuego", QStyle::SP_MediaPlay,
                         "Left button: run or pause; right button: one generation", central);
  // Filtered for two reasons: to tell the mouse buttons apart and to notice the focus leaving,
  // which can stop the run.
  start_->installEventFilter(this);
  speed_ = new SpeedControl(timer_, central);
  // The buttons that open a window of the program leave the keyboard focus where it is, so
  // that a run goes on while they are used.
  for (QPushButton* opener : {payoffs_, cooperation_, compare_, neighbourhoods_}) opener->setFocusPolicy(Qt::TabFocus);

  auto* runRow = new QHBoxLayout;
  runRow->addWidget(payoffs_);
  runRow->addWidget(iterationsCaption);
  runRow->addWidget(iterations_);
  runRow->addWidget(iterationsText_);
  runRow->addWidget(generation_);
  runRow->addWidget(seed_);
  runRow->addWidget(cooperation_);
  runRow->addWidget(compare_);
  runRow->addWidget(new_);
  runRow->addWidget(fill_);
  runRow->addWidget(neighbourhoods_);
  runRow->addWidget(start_);
  runRow->addWidget(speed_->Bar());
  runRow->addStretch();

  auto* selectedCaption = Named<QLabel>("lblSeleccionada", "Selected strategy", central);
  selected_ = Named<QLineEdit>("txtSeleccionada", "0   0   0", central);
  selected_->setReadOnly(true);
  selected_->setMaximumWidth(Twips(1800));
  auto* thresholdFrame = Named<QGroupBox>("frmUmbrales", " Minimal to... ", central);
  auto* thresholdRow = new QHBoxLayout(thresholdFrame);
  const char* thresholdNames[3] = {"lblVida", "lblReproduccion", "lblVivirHoy"};
  for (int i = 0; i < 3; ++i) {
    thresholds_[i] = Named<QLabel>(thresholdNames[i], QString(), thresholdFrame);
    thresholdRow->addWidget(thresholds_[i]);
  }
  time_ = Named<QLabel>("lblTimer", QString(), central);
  time_->setFixedSize(Twips(900), time_->sizeHint().height());

  auto* stateRow = new QHBoxLayout;
  stateRow->addWidget(selectedCaption);
  stateRow->addWidget(selected_);
  stateRow->addWidget(thresholdFrame);
  stateRow->addWidget(time_);
  stateRow->addWidget(speed_->RateLabel());
  for (int i = 0; i < 3; ++i) {
    // The number in the name, the caption and the index given to SetIndexCheck are all the same i,
    // and RefreshFromStore reads the checks back by it.
    indexChecks_[i] = Named<QCheckBox>(QString("chkSen%1").arg(i), kIndexChecks[i].caption, central);
    connect(indexChecks_[i], &QCheckBox::toggled, this,
            [this, i](bool on) { bench_.document.SetIndexCheck(i, on); });
    stateRow->addWidget(indexChecks_[i]);
  }
  stateRow->addStretch();

  neighbourhoodFrame_ = Named<QGroupBox>("fraVecindario", " Previous state of a neighbourhood ", central);
  neighbourhoodFrame_->setFixedSize(Twips(5400), Twips(5400));
  results_ = Named<QTableView>("fxgResultados", central);
  results_->setFixedWidth(Twips(5400));
  auto* explanations = new QVBoxLayout;
  explanations->addWidget(neighbourhoodFrame_);
  explanations->addWidget(results_, 1);

  // The model is built on the store here but handed to the view only in the constructor, after
  // LayoutBoard has run.
  boardModel_ = new BoardModel(Store(), this);
  board_ = new BoardView(central);
  timeline_ = new HistoryTimeline(bench_.document, central);
  auto* boardColumn = new QVBoxLayout;
  boardColumn->addWidget(board_, 1);
  boardColumn->addWidget(timeline_);
  auto* work = new QHBoxLayout;
  work->addLayout(explanations);
  work->addLayout(boardColumn, 1);

  auto* column = new QVBoxLayout(central);
  column->addLayout(runRow);
  column->addLayout(stateRow);
  column->addLayout(work, 1);
  return central;
}

// Runs once, after BuildControls, as it uses board_. Items that choose a setting are connected
// through triggered, which setChecked does not emit, so RefreshFromStore can set their marks
// without calling the document again.
void SimulationWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  Item(file, "mnuAbrir", "Open", false)->setEnabled(false);
  Item(file, "mnuGuardar", "Save", false)->setEnabled(false);
  connect(Item(file, "mnuGuardarComo", "Save as", false), &QAction::triggered, this,
          &SimulationWindow::SaveAs);
  AddExportItems(*this, *file);

  QMenu* view = menuBar()->addMenu("View");
  AddOptionItems(OptionMenu::kView, view);
  Item(view, "mnuGrafico", "Graphics", false)->setEnabled(false);
  Item(view, "mnuSoloSelec", "Selection only", true)->setEnabled(false);
  AddPopulationItem(*this, *view);
  AddZoomItems(view, board_);

  QMenu* payoffsMenu = menuBar()->addMenu("Pay offs");
  payoffsItem_ = Item(payoffsMenu, "mnuPagos", "Pay offs", false);
  connect(payoffsItem_, &QAction::triggered, this, [this] { OpenPayoffsWindow(bench_); });

  QMenu* options = menuBar()->addMenu("Options");
  AddOptionItems(OptionMenu::kOptions, options);
  options->addSeparator();
  connect(Item(options, "mnuSemilla", QString::fromUtf8("Fixed seed…"), false), &QAction::triggered, this,
          [this] { AskFixedSeed(bench_, this); });

  QMenu* rules = menuBar()->addMenu("Transition rules");
  QMenu* sums = menuBar()->addMenu("Total Pay offs");
  // The loop index is cast to the rule, so the rows of kTransitionRules must stand in the order of
  // the enumeration. RefreshFromStore relies on the same order when it reads ruleChecks.
  for (int i = 0; i < static_cast<int>(std::size(kTransitionRules)); ++i) {
    const auto rule = static_cast<TransitionRule>(i);
    // qPrintable points into a temporary that lasts until the end of this statement; that is
    // enough, because the object name is a copy.
    rules_[i] = Item(rules, qPrintable(QString("mnuRegla%1").arg(i)), RowOf(rule).caption, true);
    connect(rules_[i], &QAction::triggered, this, [this, rule] { bench_.document.ChooseRule(rule); });
  }
  rules->addSeparator();
  // The lambda keeps the pointer, and the dialog keeps a reference to what it points to; both stay
  // valid because the descriptions are constants that last as long as the program.
  for (const RuleNumber* number : kRuleNumbers)
    connect(Item(rules, number->itemName, QString::fromUtf8("%1…").arg(number->setting->caption), false),
            &QAction::triggered, this, [this, number] { AskRuleNumber(bench_, *number, this); });
  // As with the rules, the position in kPayoffSumModes must equal the enumerator's value.
  for (int i = 0; i < static_cast<int>(std::size(kPayoffSumModes)); ++i) {
    const auto sum = static_cast<PayoffSumMode>(i);
    sums_[i] = Item(sums, qPrintable(QString("mnuSuma%1").arg(i)), RowOf(sum).caption, true);
    connect(sums_[i], &QAction::triggered, this, [this, sum] { bench_.document.ChooseSum(sum); });
  }
}

// The check items of the options `menu` shows, in the table's order; the options of who plays
// whom, then how players update, each after a separator.
void SimulationWindow::AddOptionItems(OptionMenu which, QMenu* menu) {
  // Counts only the rows of this menu, so the item names run on without gaps, while optionItems_
  // is indexed by the row's place in the whole table. RefreshFromStore goes through all of
  // optionItems_, so every row must belong to a menu that is built.
  int position = 0;
  bool whoPlaysWhom = false, updating = false;
  for (size_t i = 0; i < kOptionCount; ++i) {
    const OptionRow& row = kOptionRows[i];
    if (row.menu != which) continue;
    // std::exchange returns the old flag and sets it, so the separator comes once, before the
    // first option of the section. This works as long as the table keeps each section's rows
    // together.
    if (row.home == OptionHome::kModeSection && !std::exchange(whoPlaysWhom, true)) menu->addSeparator();
    if (row.home == OptionHome::kUpdatingSection && !std::exchange(updating, true)) menu->addSeparator();
    optionItems_[i] = Item(menu, qPrintable(OptionItemName(row, position++)), row.caption, true);
    // An option without a home is still listed, but greyed out.
    optionItems_[i]->setEnabled(row.home != OptionHome::kNowhere);
    // Capturing row by reference is sound after the loop ends: it refers to the entry in
    // kOptionRows, not to a local copy.
    connect(optionItems_[i], &QAction::triggered, this,
            [this, &row](bool checked) { bench_.document.SetOption(row, checked); });
  }
}

const PopulationStore& SimulationWindow::Store() const { return bench_.document.Store(); }

// Copies from the store to the controls only. It covers options, rules, sums, index checks and
// iterations; thresholds, counter, seed and board have their own methods, which callers must add
// when those change.
void SimulationWindow::RefreshFromStore() {
  const Settings& settings = Store().settings;
  const SimulationOptions& o = settings.options;
  for (size_t i = 0; i < kOptionCount; ++i) optionItems_[i]->setChecked(OptionValue(Store(), kOptionRows[i]));
  for (size_t i = 0; i < std::size(rules_); ++i) rules_[i]->setChecked(o.ruleChecks[i]);
  for (int i = 0; i < 3; ++i) {
    sums_[i]->setChecked(o.sumChecks[i]);
    // toggled fires on setChecked too, unlike the menu items' triggered, so without the blocker a
    // refresh would call SetIndexCheck.
    const QSignalBlocker quiet(indexChecks_[i]);
    indexChecks_[i]->setChecked(o.indexChecks[i]);
  }
  {
    const QSignalBlocker quiet(iterations_);  // showing the setting is no edit of it
    iterations_->setValue(settings.nextIterations);
  }
  iterationsText_->setText(QString::number(settings.nextIterations));
}

void SimulationWindow::ShowThresholds() {
  const auto texts = ThresholdTexts(Store().parameters);
  for (int i = 0; i < 3; ++i) thresholds_[i]->setText(QString::fromStdString(texts[i]));
}

void SimulationWindow::ShowGenerationCount() {
  generation_->setText(QString::number(Store().run.generationCounter));
}

void SimulationWindow::ClearGenerationCount() { generation_->clear(); }

void SimulationWindow::ShowGenerationTime(double seconds) {
  time_->setText(QString::fromStdString(RoundedText(static_cast<float>(seconds), 3)));
}

// The selected strategy is read from entry 0 of the current genomes, and the box takes its
// function and bug colours along with the text.
void SimulationWindow::ShowSelectedStrategy() {
  const Genome& selected = Store().genome[Current][0];
  selected_->setText(SensibilitiesText(selected));
  ColourNumberBox(selected_, Rgb(selected.functionColour), Rgb(selected.bugColour));
}

void SimulationWindow::DrawBoard() { boardModel_->DrawBoard(); }

// Brings everything that depends on the generation up to date after another one is shown, whether
// played or taken from the history. A generation without a known duration clears the time, so that
// the previous one's does not stay beside it.
void SimulationWindow::ShowGenerationShown() {
  RefreshFromStore();
  ShowThresholds();
  ShowGenerationCount();
  ShowSeed();
  // The selected strategy is the user's, held over every generation shown: the box keeps
  // what was last picked (or its first text, before anything is).
  if (const auto seconds = bench_.document.DurationShown())
    ShowGenerationTime(*seconds);
  else
    time_->clear();
  DrawBoard();
  SyncTimer();
}

// An empty list stands for the whole board, not for nothing to draw.
void SimulationWindow::DrawPlayers(const QList<int>& players) {
  if (players.isEmpty()) {
    DrawBoard();
    return;
  }
  // Hidden while the cells are recoloured, shown once.
  board_->setUpdatesEnabled(false);
  for (int p : players) boardModel_->DrawPlayer(p);
  board_->setUpdatesEnabled(true);
}

// Any button other than the left one plays a single generation.
void SimulationWindow::PressStart(Qt::MouseButton button) {
  bench_.document.ToggleRun(button == Qt::LeftButton ? RunMode::OnTimer : RunMode::OneGeneration);
}

// For a button other than left or right, the document receives fill mode 0.
void SimulationWindow::PressNew(Qt::MouseButton button) { bench_.document.NewWorld(FillModeOf(button)); }

void SimulationWindow::StopRunning() { bench_.document.StopRun(); }

// May be called at any time and as often as needed: it compares the timer and the picture with the
// store's flag and acts only on a difference. An active timer is not started again, as that would
// restart its interval.
void SimulationWindow::SyncTimer() {
  const bool running = Store().run.running;
  if (running && !timer_->isActive()) timer_->start();
  if (!running && timer_->isActive()) {
    timer_->stop();
    pacer_->Flush();  // the last generation shows at once
  }
  // The picture last shown is remembered, so that the icon is not set anew at every tick of a run.
  if (running == startShowsPause_) return;
  startShowsPause_ = running;
  start_->setIcon(style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void SimulationWindow::SaveAs() {
  // Done ahead of the path prompt, so it happens even when the user cancels, and in any case
  // before SaveWorld is given the store.
  EncodeOptionsWord(bench_.document.Store());
  const QString path = bench_.fileDialog->AskSavePath(this, kWorldFiles);
  if (path.isEmpty()) return;
  // SaveWorld returns a problem only when saving failed; an empty result ends the method without a
  // message.
  if (const auto problem = SaveWorld(Store(), LocalPath(path)))
    ShowMessage(this, "Aviso", QString::fromStdString(Describe(*problem)));
}

void SimulationWindow::ShowSeed() { seed_->setText(SeedCaption(Store())); }

bool SimulationWindow::eventFilter(QObject* watched, QEvent* event) {
  // A press that follows the last one within the double-click interval comes as a double
  // click: it is a press all the same.
  const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  // Acts when the button goes down, not on release. The event still goes on to the base class
  // below, so the push button draws itself pressed as usual.
  if (pressed && (watched == start_ || watched == new_)) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (watched == start_) PressStart(button);
    else PressNew(button);
  } else if (event->type() == QEvent::FocusOut && watched == start_ &&
             MovedByTheUser(static_cast<QFocusEvent*>(event)->reason())) {
    // Only the start button's loss of focus counts, and only for the reasons MovedByTheUser
    // accepts; opening a menu, for one, does not stop the run.
    StopRunning();
  }
  return QMainWindow::eventFilter(watched, event);
}

// The run is stopped before the document hears that the window is closed, and both happen before
// the base class handles the event.
void SimulationWindow::closeEvent(QCloseEvent* event) {
  StopRunning();
  bench_.document.SimulationClosed();
  QMainWindow::closeEvent(event);
}

// Without a simulation window there is no board to stand beside, and PlaceWindow is given a null
// pointer.
void PlaceBesideBoard(const Workbench& bench, QWidget* window) {
  PlaceWindow(window, bench.simulation ? bench.simulation->Board() : nullptr);
}

// Keeps at most one simulation window per workbench. The old one is closed before the new one is
// built, so its closeEvent stops the run and reports the closing while no new window is there to
// be affected.
SimulationWindow* OpenSimulationWindow(Workbench& bench) {
  if (SimulationWindow* old = bench.simulation.data()) {
    old->close();
    DeleteWindow(old);
  }
  auto* window = new SimulationWindow(bench);
  window->setAttribute(Qt::WA_DeleteOnClose);
  bench.simulation = window;
  window->show();
  return window;
}

}  // namespace zorlan::ui
