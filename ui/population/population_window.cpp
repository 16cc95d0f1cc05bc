/*
 * Keeps a table of strategies, a chart of their shares and a frame on the board in step with the
 * document. ShowPopulation does a whole refresh in a fixed order: census, selection, chart, column
 * widths, frame. The chart and the frame both read the model, so the census has to come first. The
 * user's choice is held as a strategy identifier, which outlasts the reordering of rows, and a
 * selection in the table redraws the frame alone.
 */
#include "ui/population/population_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/document_connections.h"
#include "ui/editors/function_plot.h"
#include "engine/run_history.h"
#include "ui/population/board_highlight.h"
#include "ui/population/population_model.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/named.h"
#include "ui/widgets/run_charts.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// The strategies drawn on the chart, most held now first, and their lines' colours.
constexpr QRgb kLeadingColours[] = {0x0000c0, 0xc00000, 0x008000, 0xc08000, 0x800080};
constexpr int kLeading = static_cast<int>(std::size(kLeadingColours));
// Points of a line at most: a long run is drawn at evenly spaced censuses.
constexpr size_t kMostPoints = 200;

// The share in per cent of the players holding strategy `id` in one census.
double SharePercent(const CensusShares& census, uint64_t id) {
  // 30 holders among 120 players give 25. A strategy missing from the census counts as 0, and so
  // does every strategy in a census without holders, which would otherwise divide by zero.
  int all = 0, holding = 0;
  for (const auto& [strategy, holders] : census.holders) {
    all += holders;
    if (strategy == id) holding = holders;
  }
  return all == 0 ? 0.0 : 100.0 * holding / all;
}

}  // namespace

PopulationWindow::PopulationWindow(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("frmPoblacion");
  setWindowTitle("Population");
  model_ = new PopulationModel(bench.document.Store(), this);
  table_ = Named<QTableView>("grdEstrategias", this);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Sized to their contents after a census, but not while a run is on: measuring every row's
  // texts for every frame cost more than the census.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->setMinimumSize(520, 240);
  // Connected after setModel, which gives the table a new selection model; a connection to the
  // earlier one would report nothing.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PopulationWindow::Selected);

  chart_ = Named<FunctionPlot>("pcbCuotas", 0, 105, 1, -5, this);
  chart_->setMinimumSize(520, 220);
  auto* column = new QVBoxLayout(this);
  header_ = Named<QLabel>("lblEstrategias", QString(), this);
  column->addWidget(header_);
  column->addWidget(table_, 1);
  column->addWidget(
      Named<QLabel>("lblCuotas", "Shares of the leading strategies (%), at every cooperation check", this));
  column->addWidget(chart_, 1);
  // The second callback goes through ShowPopulationSoon rather than straight to ShowPopulation, so
  // a call made later meets the replay check again.
  pacer_ = new FramePacer(this, [this] { return bench_.document.Store().run.running; }, [this] { ShowPopulationSoon(); });
  // Fills the table before the width below is taken, because the header's length comes from the
  // columns as sized here.
  ShowPopulation();
  // Every column shows whole at the window's first width, "Mean score" the last.
  table_->setMinimumWidth(std::max(table_->minimumWidth(), table_->horizontalHeader()->length() +
                                                               table_->verticalScrollBar()->sizeHint().width() +
                                                               2 * table_->frameWidth()));
  ConnectToDocument(*this);
}

// The frame is a child of the board's viewport, not of this window, so Qt would leave it on the
// board. If the board has gone first, the QPointer is null and the delete does nothing.
PopulationWindow::~PopulationWindow() { delete highlight_.data(); }

const BoardHighlight* PopulationWindow::Highlight() const { return highlight_.data(); }

// A generation played again to show a past one is not shown: the generation shown is, at the
// end.
void PopulationWindow::ShowPopulationSoon() {
  if (!bench_.document.Replaying() && pacer_->RunNow()) ShowPopulation();
}

void PopulationWindow::ShowPopulation() {
  const WorldDocument& d = bench_.document;
  header_->setText(d.ShowsPast() ? QString("Strategies at generation %1, the most held first")
                                       .arg(RecordedGenerationNumber(d.History(), d.ShownRecord()))
                                 : QString("Strategies present now, the most held first"));
  // selectRow below emits selectionChanged just as a click does. The flag makes Selected() ignore
  // it while the rows are being replaced.
  refreshing_ = true;
  model_->TakeCensus();
  // A strategy that has lost its last holder gives -1, but selected_ is kept: if a later census
  // finds the strategy again, its row is selected again.
  const int row = selected_ ? model_->RowOf(*selected_) : -1;
  if (row >= 0) table_->selectRow(row);
  refreshing_ = false;
  DrawShares();  // which marks the leading strategies' rows
  if (!d.Store().run.running) table_->resizeColumnsToContents();
  FrameSelectedOnBoard();
}

void PopulationWindow::Selected() {
  if (refreshing_) return;
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  // An emptied selection forgets the strategy, which also takes its frame off the board.
  if (rows.isEmpty()) selected_.reset();
  else selected_ = model_->Group(rows.front().row()).id;
  FrameSelectedOnBoard();
}

void PopulationWindow::DrawShares() {
  const std::vector<const CensusShares*> drawn = EvenlySpaced(bench_.document.Record().shares, kMostPoints);
  chart_->Clear();
  const double first = drawn.empty() ? 0 : drawn.front()->generation;
  // With fewer than two censuses the range is made one generation wide, so the scale never has
  // zero width.
  const double last = drawn.size() < 2 ? first + 1 : drawn.back()->generation;
  // Room for the labels, in generations: a run drawn from 0 to 120 has a margin of 10, and the
  // axis goes from -10 to 125.
  const double margin = (last - first) / 12;
  chart_->SetScale(first - margin, 105, last + margin / 2, -8);
  for (int percent : {0, 50, 100}) {
    chart_->Line({first, double(percent)}, {last, double(percent)}, Qt::lightGray);
    chart_->Text({first - margin, percent + 2.0}, QString::number(percent));
  }
  if (!drawn.empty()) {
    chart_->Text({first, -1.0}, QString::number(drawn.front()->generation));
    chart_->Text({last - margin, -1.0}, QString::number(drawn.back()->generation));
  }
  chart_->SetPenWidth(2);
  // The first rows are the leading strategies because the census sorted them. Each one's row mark
  // and line share a colour; with fewer strategies than colours, the rest go unused.
  for (int row = 0; row < std::min(kLeading, model_->rowCount()); ++row) {
    const QColor colour = QColor::fromRgb(kLeadingColours[row]);
    model_->SetMark(row, colour);
    const uint64_t id = model_->Group(row).id;
    // Each line joins a census to the one before it, so a single census yields no line and gets a
    // dot instead.
    for (size_t i = 1; i < drawn.size(); ++i)
      chart_->Line({double(drawn[i - 1]->generation), SharePercent(*drawn[i - 1], id)},
                   {double(drawn[i]->generation), SharePercent(*drawn[i], id)}, colour);
    if (drawn.size() == 1) chart_->Dot({first, SharePercent(*drawn.front(), id)}, colour);
  }
  chart_->SetPenWidth(1);
  if (!drawn.empty()) MarkShownGeneration(*chart_, bench_.document, first, last, -2, 104);
}

void PopulationWindow::FrameSelectedOnBoard() {
  SimulationWindow* simulation = bench_.simulation;
  const int row = selected_ ? model_->RowOf(*selected_) : -1;
  // With no simulation window, no selection or no holders left, the layer is deleted, not emptied.
  // The QPointer turns null by itself, so Highlight() reports that there is no frame.
  if (!simulation || row < 0) {
    delete highlight_.data();
    return;
  }
  // Made on first need, and again when a closed board has taken the earlier layer with it.
  if (!highlight_) highlight_ = new BoardHighlight(*simulation->Board());
  const StrategyCensus& census = model_->Census();
  const int group = model_->GroupIndex(row);
  QList<int> players;
  // Players are numbered from 1, so slot 0 of groupOf is passed over.
  for (size_t p = 1; p < census.groupOf.size(); ++p)
    if (census.groupOf[p] == group) players.push_back(static_cast<int>(p));
  highlight_->Highlight(players);
}

PopulationWindow& OpenPopulationWindow(Workbench& bench) {
  if (!bench.population) {
    bench.population = new PopulationWindow(bench);
    // Closing destroys the window, and its destructor takes the frame off the board.
    bench.population->setAttribute(Qt::WA_DeleteOnClose);
    bench.population->show();
    // Done at creation only: a window already open stays where the user has put it.
    PlaceBesideBoard(bench, bench.population);
  }
  bench.population->show();
  bench.population->raise();
  return *bench.population;
}

void AddPopulationItem(SimulationWindow& window, QMenu& view) {
  QAction* item = view.addAction("Population");
  item->setObjectName("mnuPoblacion");
  Workbench& bench = window.Bench();
  // The window is the connection's context, so the connection ends with it. The bench is captured
  // by reference and must live at least as long.
  QObject::connect(item, &QAction::triggered, &window, [&bench] { OpenPopulationWindow(bench); });
}

}  // namespace zorlan::ui
