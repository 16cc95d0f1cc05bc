/*
 * Runs the main window, where four entrepreneur bars decide the lattice and so the size of the
 * next world. A moved bar passes the fit test in LatticeBarChanged, then BuildLattice writes the
 * store, builds the lattice and refreshes the World bars, texts, preview and counts. The store in
 * the workbench's document is the state they share; ShowStore goes the other way, from store to
 * bars, with signals blocked. "Start" and "Open" both lead to the simulation window, one by
 * creating a world, the other by loading one.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/startup.h"
#include "files/world_file.h"
#include "ui/document_connections.h"
#include "ui/editors/payoffs_window.h"
#include "ui/editors/strategy_editor.h"
#include "ui/main/about_box.h"
#include "ui/main/file_dialog.h"
#include "ui/main/message_box.h"
#include "ui/main/preview_model.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

constexpr int kPreviewColumnTwips = 165;
constexpr int kPreviewRowTwips = 90;

QTableView* PreviewGrid(QAbstractItemModel* model, QWidget* parent) {
  auto* grid = Named<QTableView>("fxgTablero", parent);
  grid->setModel(model);
  for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->hide();
  }
  grid->horizontalHeader()->setDefaultSectionSize(Twips(kPreviewColumnTwips));
  grid->verticalHeader()->setDefaultSectionSize(Twips(kPreviewRowTwips));
  grid->setShowGrid(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  // Sized for the largest usual world, not the current one, so a larger lattice chosen later still
  // fits the window, whose size is fixed once.
  grid->setFixedSize(kUsualWorlds.columns.max * Twips(kPreviewColumnTwips) + 4,
                     kUsualWorlds.rows.max * Twips(kPreviewRowTwips) + 4);
  return grid;
}

}  // namespace

// The order matters: the defaults fill the store before the bars read it, the bars get their
// values before their signals are connected, and the preview model and count label exist before
// BuildLattice writes to them.
MainWindow::MainWindow(Workbench& bench, QWidget* parent) : QMainWindow(parent), bench_(bench) {
  setObjectName("frmPrincipal");
  setWindowTitle("Main");
  ApplyDefaults(bench_.document.Store());

  auto* central = new QWidget(this);
  auto* world = Named<QGroupBox>("fraMapa", "World", central);
  rows_ = AddBar(world, "lblFilas", "Rows", "vsbFilas", "txtFilas", kUsualWorlds.rows, bench_.document.Store().nextWorldRows, 10);
  columns_ = AddBar(world, "lblColumnas", "Columns", "vsbColumnas", "txtColumnas", kUsualWorlds.columns,
                    bench_.document.Store().nextWorldColumns, 10);
  // The lattice alone sizes the next world: these two bars show the size it implies, so "Start"
  // never meets a size the lattice does not fit.
  rows_.bar->setEnabled(false);
  columns_.bar->setEnabled(false);
  counts_ = Named<QLabel>("lblJugadores", QString(), central);

  const Lattice& lattice = bench_.document.Store().lattice;
  auto* entrepreneurs = Named<QGroupBox>("fraMutaciones", "Empresarios ", central);
  entrepreneurRows_ = AddBar(entrepreneurs, "lblPerRow", "in Row", "vsbFilEmp", "txtFilEmp", kUsualWorlds.entrepreneurRows,
                             lattice.rows, 1);
  entrepreneurColumns_ = AddBar(entrepreneurs, "lblPerCol", "in Col", "vsbColEmp", "txtColEmp",
                                kUsualWorlds.entrepreneurColumns, lattice.columns, 1);
  gapY_ = AddBar(entrepreneurs, "lblDistanceY", "Distance Y", "vsbDistFil", "txtDistFil", kUsualWorlds.gaps, lattice.gapY, 1);
  gapX_ = AddBar(entrepreneurs, "lblDistanceX", "Distance X", "vsbDistCol", "txtDistCol", kUsualWorlds.gaps, lattice.gapX, 1);

  connect(rows_.bar, &VerticalBar::valueMoved, this, &MainWindow::WorldBarChanged);
  connect(columns_.bar, &VerticalBar::valueMoved, this, &MainWindow::WorldBarChanged);
  for (VerticalBar* bar : {entrepreneurRows_.bar, entrepreneurColumns_.bar, gapY_.bar, gapX_.bar})
    connect(bar, &VerticalBar::valueMoved, this, [this, bar] { LatticeBarChanged(bar); });

  previewModel_ = new PreviewModel(bench_.document.Store(), this);
  preview_ = PreviewGrid(previewModel_, central);
  start_ = Named<QPushButton>("cmdVerPartidas", "Start", central);
  connect(start_, &QPushButton::clicked, this, &MainWindow::StartWorld);

  auto* controls = new QVBoxLayout;
  controls->addWidget(world);
  controls->addWidget(counts_);
  controls->addWidget(entrepreneurs);
  controls->addWidget(start_);
  controls->addStretch();
  auto* layout = new QHBoxLayout(central);
  layout->addLayout(controls);
  layout->addWidget(preview_, 0, Qt::AlignTop);
  setCentralWidget(central);
  BuildMenus();
  NameUncaptionedControls(this);
  // The start-up lattice is the world "Start" makes: the World frame and the preview show it
  // from the first moment.
  BuildLattice();
  // Measured only after BuildLattice, because the count label is empty until then and its text
  // adds to the size hint.
  setFixedSize(sizeHint());
  ConnectToDocument(*this);
}

// Stacks caption, bar and read-only text as one column of a grid that the frame's first bar
// creates. The widgets belong to the frame.
MainWindow::Bar MainWindow::AddBar(QWidget* frame, const char* label, const char* caption,
                                   const char* bar, const char* text, Limits limits, int value,
                                   int pageStep) {
  auto* grid = qobject_cast<QGridLayout*>(frame->layout());
  if (!grid) grid = new QGridLayout(frame);
  // Each earlier bar left three items in the grid, so the count gives the next free column: with
  // two bars in place, 6 / 3 = 2. Anything else added to this grid would upset the sum.
  const int column = grid->count() / 3;
  auto* l = Named<QLabel>(label, caption, frame);
  auto* b = Named<VerticalBar>(bar, limits.min, limits.max, frame);
  b->setPageStep(pageStep);
  b->SetValue(value);
  b->setMinimumHeight(Twips(1500));
  auto* t = Named<QLineEdit>(text, QString::number(value), frame);
  t->setReadOnly(true);
  t->setFixedWidth(Twips(500));
  grid->addWidget(l, 0, column, Qt::AlignHCenter);
  grid->addWidget(b, 1, column, Qt::AlignHCenter);
  grid->addWidget(t, 2, column, Qt::AlignHCenter);
  return {b, t};
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  QAction* open = file->addAction("Open");
  open->setObjectName("mnuAbrir");
  connect(open, &QAction::triggered, this, &MainWindow::OpenWorld);
  QAction* save = file->addAction("Save");
  save->setObjectName("mnuGuardar");
  save->setEnabled(false);
  QAction* saveAs = file->addAction("Save as");
  saveAs->setObjectName("mnuGuardarComo");
  saveAs->setEnabled(false);
  payoffsItem_ = menuBar()->addAction("Pay offs");
  payoffsItem_->setObjectName("mnuPagos");
  editItem_ = menuBar()->addAction("Edit strategies");
  editItem_->setObjectName("mnuEditar");
  connect(payoffsItem_, &QAction::triggered, this, [this] { OpenPayoffsWindow(bench_); });
  connect(editItem_, &QAction::triggered, this, [this] { ShowStrategyEditor(bench_, true).ShowLibrary(); });
  QAction* about = menuBar()->addAction("About...");
  about->setObjectName("mnuAcerca");
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::WorldBarChanged() {
  bench_.document.Store().nextWorldRows = static_cast<int16_t>(rows_.bar->Value());
  bench_.document.Store().nextWorldColumns = static_cast<int16_t>(columns_.bar->Value());
  rows_.text->setText(QString::number(rows_.bar->Value()));
  columns_.text->setText(QString::number(columns_.bar->Value()));
}

// The guard keeps the lattice inside the largest world: while it does not fit, the entrepreneur
// count of that direction steps down by one, each step re-entering here for that bar.
void MainWindow::LatticeBarChanged(VerticalBar* changed) {
  // Each entrepreneur takes its own cell and its gap. Were the largest world 60 columns wide, a
  // gap of 4 with 13 entrepreneurs would need 5 x 13 = 65, so the count drops to 12, and 5 x 12 =
  // 60 passes.
  if (changed == entrepreneurColumns_.bar || changed == gapX_.bar) {
    const int count = entrepreneurColumns_.bar->Value();
    if ((gapX_.bar->Value() + 1) * count > kUsualWorlds.columns.max) {
      entrepreneurColumns_.bar->SetValue(count - 1);
      // Leaves without building: the call that the new value sets off tests the smaller count and
      // builds once it fits.
      return;
    }
  } else {
    const int count = entrepreneurRows_.bar->Value();
    if ((gapY_.bar->Value() + 1) * count > kUsualWorlds.rows.max) {
      entrepreneurRows_.bar->SetValue(count - 1);
      return;
    }
  }
  BuildLattice();
}

// The four fields must be in the store before BuildEntrepreneurLattice runs, as it gets its input
// from there and returns the world size.
void MainWindow::BuildLattice() {
  Lattice& lattice = bench_.document.Store().lattice;
  lattice.columns = static_cast<int16_t>(entrepreneurColumns_.bar->Value());
  lattice.rows = static_cast<int16_t>(entrepreneurRows_.bar->Value());
  lattice.gapX = static_cast<int16_t>(gapX_.bar->Value());
  lattice.gapY = static_cast<int16_t>(gapY_.bar->Value());
  ShowLatticeTexts();
  const WorldSize size = BuildEntrepreneurLattice(bench_.document.Store());
  rows_.bar->SetValue(size.rows);
  columns_.bar->SetValue(size.columns);
  // Called outright as well, so the store and the text boxes get the size even if a bar already
  // held it and had nothing to signal.
  WorldBarChanged();
  ShowPreview();
}

// Refresh comes first: the model takes over the new size there, and both numbers in the label are
// read from the model. A world of 20 x 30 shows 600 players.
void MainWindow::ShowPreview() {
  previewModel_->Refresh();
  const int players = previewModel_->rowCount() * previewModel_->columnCount();
  counts_->setText(QString("%1 players of whom %2 are entrepreneurs").arg(players).arg(previewModel_->Entrepreneurs()));
}

void MainWindow::ShowLatticeTexts() {
  for (const Bar& b : {entrepreneurRows_, entrepreneurColumns_, gapY_, gapX_})
    b.text->setText(QString::number(b.bar->Value()));
}

// Blocking the bars' signals keeps this one-way. Otherwise setting the rows would run
// WorldBarChanged, which would write the old column count over nextWorldColumns before it is read
// here, and the lattice bars would rebuild the lattice from half-updated values.
void MainWindow::ShowStore() {
  const auto show = [](const Bar& b, int value) {
    const QSignalBlocker quiet(b.bar);
    b.bar->SetValue(value);
    b.text->setText(QString::number(b.bar->Value()));
  };
  const PopulationStore& s = bench_.document.Store();
  show(rows_, s.nextWorldRows);
  show(columns_, s.nextWorldColumns);
  show(entrepreneurRows_, s.lattice.rows);
  show(entrepreneurColumns_, s.lattice.columns);
  show(gapY_, s.lattice.gapY);
  show(gapX_, s.lattice.gapX);
  ShowPreview();
}

void MainWindow::StartWorld() {
  // The world is the one the lattice shown makes, whatever was loaded or built since.
  BuildLattice();
  if (!bench_.document.CreateWorld()) {
    ShowMessage(this, "Aviso", QString("No world can be made of %1 x %2 players.")
                                   .arg(rows_.bar->Value())
                                   .arg(columns_.bar->Value()));
    return;
  }
  OpenSimulationWindow(bench_);
}

void MainWindow::OpenWorld() {
  const QString path = bench_.fileDialog->AskOpenPath(this, kWorldFiles);
  if (!path.isEmpty()) OpenWorldFile(path);
}

// Loading and having a problem are separate outcomes: a world can be opened and still come with a
// message. The simulation window is opened first so it can be the parent of that message; when
// nothing was loaded, the main window is.
void MainWindow::OpenWorldFile(const QString& path) {
  const LoadOutcome outcome = bench_.document.LoadWorld(LocalPath(path));
  if (outcome.loaded) OpenSimulationWindow(bench_);
  if (outcome.problem)
    ShowMessage(outcome.loaded ? bench_.simulation.data() : static_cast<QWidget*>(this), "Aviso",
                QString::fromStdString(Describe(*outcome.problem)));
}

// The box is made when the workbench has none and kept there; raise and activateWindow bring it
// forward when it is already open behind another window.
void MainWindow::ShowAbout() {
  if (!bench_.about) bench_.about = new AboutBox(this);
  bench_.about->show();
  bench_.about->raise();
  bench_.about->activateWindow();
}

// The other visible windows are closed first: by default Qt ends the program when the last one
// closes, so an editor left open would keep it running.
void MainWindow::closeEvent(QCloseEvent* event) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->close();
  QMainWindow::closeEvent(event);
}

}  // namespace zorlan::ui
