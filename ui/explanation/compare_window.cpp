/*
 * Shows two players' genomes side by side as response curves and as a table of similarities. The
 * boxes, the slot buttons, activation of the window and outside callers all lead to
 * CompareStrategies, which checks the players, then updates boxes, chart and grid together. The
 * numbers in the two boxes are the window's memory of whom it compares, and CompareShown reads
 * them back for each new comparison. Activation compares by itself, so activationSeen_ keeps one
 * activation from being handled twice.
 */
#include "ui/explanation/compare_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "engine/neighbour_lists.h"
#include "ui/document_connections.h"
#include "ui/editors/function_plot.h"
#include "ui/exports/image_export.h"
#include "ui/explanation/compare_table.h"
#include "ui/main/message_box.h"
#include "ui/selected_strategy.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/text_room.h"
#include "ui/workbench.h"

namespace zorlan::ui {

CompareWindow::CompareWindow(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("frmComparar");
  setWindowTitle("Compare strategies");
  // Closing destroys the window, so a reference from ShowCompareWindow must not be kept beyond
  // that.
  setAttribute(Qt::WA_DeleteOnClose);

  // These numbers are real input: the first activation compares players 123 and 12 if the
  // population reaches that far.
  const char* const startTexts[] = {"123", "12"};
  const char* const slotCaptions[] = {" Previous generation", " Current generation"};
  auto* top = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    players_[i] = new QLineEdit(startTexts[i]);
    players_[i]->setObjectName(QString("txtEstrat%1").arg(i));
    players_[i]->setMaximumWidth(70);
    players_[i]->installEventFilter(this);
    top->addWidget(players_[i]);
  }
  for (int i = 0; i < 2; ++i) {
    slots_[i] = new QRadioButton(slotCaptions[i]);
    slots_[i]->setObjectName(QString("chkGen%1").arg(i));
    // The index doubles as the genome slot, so button order must match Previous and Current. The
    // clicked signal, unlike toggled, stays silent when Activated checks a button in code, which
    // avoids a second comparison.
    connect(slots_[i], &QRadioButton::clicked, this, [this, i] { CompareShown(i); });
    top->addWidget(slots_[i]);
  }
  top->addStretch();

  chart_ = new FunctionPlot(-15, 115, 115, -20);
  chart_->setObjectName("pcbFuncion");
  chart_->setMinimumSize(390, 405);
  AddImageMenu(bench_, *chart_, ExportView::ComparisonChart, false);
  DrawResponseAxes(*chart_);

  model_ = new ComparisonModel(this);
  BuildGrid();

  auto* row = new QHBoxLayout;
  const auto button = [this, row](const char* caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
  };
  connect(button("Seleccionar", "cmdSeleccionar"), &QPushButton::clicked, this, &CompareWindow::ShowSelection);
  connect(button("Llenar", "cmdLlenar"), &QPushButton::clicked, this, &CompareWindow::FillWithSelection);
  button("Restaurar", "cmdRestaurar");  // the window remembers no genome of its own to restore
  connect(button("Aceptar", "cmdAceptar"), &QPushButton::clicked, this, &QWidget::close);

  auto* middle = new QHBoxLayout;
  middle->addWidget(chart_);
  middle->addWidget(grid_);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top);
  whole->addLayout(middle);
  whole->addLayout(row);
  NameUncaptionedControls(this);
  ConnectToDocument(*this);
}

// Row 0 is the grid's header, so its captions stay in place while the rows scroll; each column
// is as wide as its widest text, and the grid as wide as its columns.
void CompareWindow::BuildGrid() {
  grid_ = new QTableView;
  grid_->setObjectName("fxgComparar");
  grid_->setModel(model_);
  grid_->setRowHidden(0, true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(18);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  const ComparisonTable captions = EmptyComparison();
  QStringList rowCaptions;
  for (const auto& row : captions.text) rowCaptions << row[0];
  // Sample texts stand in for the values, since the columns are sized once, before any comparison;
  // the last one leaves room for a negative similarity.
  const QStringList widest[kComparisonColumns] = {rowCaptions, {"0.88", "255"}, {"0.88", "255"}, {"-0.0088"}};
  for (int c = 0; c < kComparisonColumns; ++c)
    header->resizeSection(c, std::max(ColumnWidthFor(grid_, grid_->font(), widest[c], c == 0 ? 95 : 62),
                                      HeaderRoomFor(header, header->font(), {captions.text[0][c]}).width()));
  // Both frame edges and the vertical scroll bar are added, so the columns still fit when the bar
  // is showing.
  grid_->setMinimumWidth(header->length() + 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width());
}

std::optional<int> CompareWindow::PlayerIn(const QLineEdit* box) const {
  const auto number = ParseNumber(box->text());
  // Only whole numbers from 0 to playerCount pass, and 0 is the SelectedStrategy. With 100
  // players, 12 is accepted while 12.5, -1 and 101 give no player.
  if (!number || std::floor(*number) != *number || *number < 0 || *number > bench_.document.Store().playerCount) return {};
  return static_cast<int>(*number);
}

void CompareWindow::CompareShown(int slot) {
  const auto a = PlayerIn(players_[0]);
  const auto b = PlayerIn(players_[1]);
  // If either box holds no valid player, the previous comparison stays on show.
  if (a && b) CompareStrategies(slot, *a, *b);
}

void CompareWindow::CompareStrategies(int slot, int a, int b) {
  const PopulationStore& s = bench_.document.Store();
  // Callers may pass unchecked numbers: without a world, or with a player out of range, nothing in
  // the window changes.
  if (!WorldExists(s) || a < 0 || b < 0 || a > s.playerCount || b > s.playerCount) return;
  const Genome& ga = s.genome[slot][a];
  const Genome& gb = s.genome[slot][b];
  players_[0]->setText(QString::number(a));
  players_[1]->setText(QString::number(b));
  ColourNumberBox(players_[0], Rgb(ga.functionColour), Rgb(ga.bugColour));
  ColourNumberBox(players_[1], Rgb(gb.functionColour), Rgb(gb.bugColour));

  chart_->Clear();
  // The axes go in before the curves, which then lie over them, and before the pen is widened to
  // 2. Only the curve for ego 0 is drawn, b's after a's, so b's covers a's where they meet.
  DrawResponseAxes(*chart_);
  chart_->SetPenWidth(2);
  for (const Genome* g : {&ga, &gb}) DrawResponseCurve(*chart_, g->ego[0], false, Rgb(g->functionColour));

  model_->SetTable(CompareGenomes(ga, gb));
  grid_->setCurrentIndex(model_->index(0, 0));
}

void CompareWindow::ShowSelection() {
  if (!WorldExists(bench_.document.Store())) return;
  const Genome& e = bench_.document.Store().genome[Current][0];
  // The fields are in hundredths, so a total of 100 is the 1 named in the message: 50 + 30 + 20
  // passes, while 50 + 30 + 30 is refused and selects nothing.
  if (LowField(e.senValC) + LowField(e.senValA) + LowField(e.senValP) != 100) {
    ShowMessage(this, "Aviso", "SenIC + SenIA + SenIP tiene que ser = 1");
    return;
  }
  bench_.document.SelectStrategy();
}

void CompareWindow::FillWithSelection() {
  ShowSelection();
  if (!WorldExists(bench_.document.Store())) return;
  bench_.document.FillWithSelection();
}

void CompareWindow::Activated() {
  // Each activation handled goes back to the current generation, even if the previous one was
  // chosen before the window lost focus.
  slots_[Current]->setChecked(true);
  CompareShown(Current);
}

void CompareWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // Only the change from inactive to active compares. Losing activation clears the flag, so the
    // next return compares again.
    if (isActiveWindow() && !activationSeen_) Activated();
    activationSeen_ = isActiveWindow();
  }
  QWidget::changeEvent(event);
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
  for (QLineEdit* box : players_)
    if (watched == box) {
      // The event still goes on to the box, which needs it for its own focus handling.
      if (event->type() == QEvent::FocusIn) SelectOnFocus(box, 4);
      if (event->type() == QEvent::FocusOut) PlayerBoxLeft(box);
    }
  return QWidget::eventFilter(watched, event);
}

void CompareWindow::PlayerBoxLeft(QLineEdit* box) {
  // An empty box gets the focus back, and text that is no number stays as typed without a
  // comparison. Otherwise the number is rounded down and written back, so 12.7 becomes 12 and -0.5
  // becomes -1, which is out of range and returns the focus too.
  if (box->text().isEmpty()) {
    TakeFocusBack(box);
    return;
  }
  const auto number = ParseNumber(box->text());
  if (!number) return;
  const double whole = std::floor(static_cast<double>(*number));
  box->setText(QString::number(whole, 'f', 0));
  if (whole < 0 || whole > bench_.document.Store().playerCount) {
    TakeFocusBack(box);
    return;
  }
  CompareShown(slots_[Previous]->isChecked() ? Previous : Current);
}

CompareWindow& ShowCompareWindow(Workbench& bench) {
  const bool made = !bench.compare;
  if (made) bench.compare = new CompareWindow(bench);
  CompareWindow& w = *bench.compare;
  // Read before show(), which may itself activate the window. A window that was already active is
  // not compared again here.
  const bool wasActive = w.isActiveWindow();
  w.show();
  // Only a new window is placed, so one already open stays where the user moved it.
  if (made) PlaceBesideBoard(bench, &w);
  w.raise();
  w.activateWindow();
  // Showing activates the window at once, before the caller compares; the window system's
  // later notice of the same activation must not compare again.
  if (!wasActive && !w.activationSeen_) {
    w.Activated();
    w.activationSeen_ = true;
  }
  return w;
}

void CompareSelectedWithEast(Workbench& bench) {
  // The window must be shown first: activation compares the players in the boxes, and doing that
  // later would replace the pair requested below. With no player selected, the window still opens.
  CompareWindow& window = ShowCompareWindow(bench);
  const PopulationStore& s = bench.document.Store();
  const int p = s.run.selectedPlayer;
  if (p < 1 || p > s.playerCount) return;
  window.CompareStrategies(Previous, p, NeighbourLists(s)(p, 2));
}

}  // namespace zorlan::ui
