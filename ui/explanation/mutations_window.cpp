/*
 * Logs genome mutations as grid columns and lets a click compare the logged values with the
 * player's present genome. The calls must come in the order ClearMutationLog, then LogBefore and
 * LogAfter for each mutation, then ShowLog. With no run on, a column goes straight into the model;
 * during a run the columns gather in logging_, ShowLog moves them to logged_, and ShowLogSoon
 * passes them to the model when the pacer allows. The model keeps a copy of the genome and turns
 * it into text the first time the column is read. Mouse presses on the grid and the start button
 * both arrive through eventFilter.
 */
#include "ui/explanation/mutations_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "engine/number_text.h"
#include "ui/editor_link.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui/widgets/text_room.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

// The position in this list is the row number, so the order has to match the indices filled in
// MutationColumnTexts and marked in MutatedRows. The two dashed entries, rows 20 and 24, are
// separators without values.
const std::array<QString, kMutationRows> kRowLabels = {
    "Player", "RGB bug", "RGB bug", "RGB bug", "RGB user", "RGB user", "RGB user", "Search Type",
    "y0 (0)", "x1 (0)", "y1 (0)", "x2 (0)", "y2 (0)", "y3 (0)",
    "y0 (1)", "x1 (1)", "y1 (1)", "x2 (1)", "y2 (1)", "y3 (1)",
    "-------------------", "Ci sen", "Ei sen", "Si sen", "-------------------",
    "Uncer Ci", "Uncer Ei", "Copy", "Irregular", "Mirar vecinos"};
constexpr int kSearchRow = 7;
// Rows 1 to 6 are drawn in the colours after the mutation, rows 7 to 29 in those before it.
constexpr int kLastColourRow = 6;
// The two arrows differ by one leading space. A type of 24 and a depth of 7 read "24  -> 7" when
// logged and "24 -> 7" for the present genome.
const QString kLoggedArrow = "  -> ";
const QString kCurrentArrow = " -> ";

const QString kExplanation =
    "Color in the six upper rows is the current color (after mutation). Color in the rest of rows is the "
    "color previous to mutation. Back color is the strategy's color FOR THE USER (bugs don't see this). Font "
    "color is the bug's color: the one recognized BY BUGS when they pay attention to how others look like. "
    "Back (user) color changes always, every time a mutation takes place, except when the mutated parameter "
    "is the bug color. In \"Options\" you can select the option, so that user color also changes when bug "
    "color mutates.";

// The widest texts of a logged column, in bold as a mutated row shows them.
const QStringList kWidestColumnTexts = {"0.88 (0.88)", "116777215", "24  -> 7"};

// The row labels are the grid's fixed column (its vertical header). Thirty of them stand in
// the grid's height, a line of text each: the header keeps a margin of one pixel around a
// label instead of the style's wider one, which would cut the labels at that height.
class RowLabelStyle : public QProxyStyle {
 public:
  // Only the header margin is changed; the other metrics still come from the proxied style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_HeaderMargin ? 1 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Styles are not owned by the widgets that use them; this one lasts as long as the program.
QStyle* RowLabels() {
  // Created on the first call and then shared, because setStyle does not take ownership and the
  // style must outlive the header that uses it.
  static QStyle* const style = new RowLabelStyle;
  return style;
}

// Stored values are whole hundredths: 88 is shown as 0.88.
QString Hundredths(int value) { return QString::fromStdString(ShortestText(static_cast<float>(value) / 100.0f)); }

// "SenI (ValI)", each /100 and rounded to 2 decimals.
QString Sensibility(int16_t word) {
  const float sen = static_cast<float>(LowField(word)) / 100.0f;
  // The masked high field still stands at its place in the word, in steps of 128, so a single
  // division by 128 * 100 both shifts and scales it: a masked value of 6400 gives 0.5.
  const float val = static_cast<float>(word & kHighFieldMask) / 12800.0f;
  return QString::fromStdString(RoundedText(sen, 2) + " (" + RoundedText(val, 2) + ")");
}

// Row 7 keeps its first two and its last character: the type and the depth.
QString SavedSearchRow(const QString& text) { return text.left(2) + text.right(1); }
// Puts the arrow back between the parts SavedSearchRow kept. "3  -> 7" is saved as "3 7", where
// the second character is the arrow's first space, and comes back as "3  -> 7"; "24  -> 7" is
// saved as "247" and comes back as "24 -> 7".
QString RestoredSearchRow(const QString& saved) { return saved.left(2) + kCurrentArrow + saved.right(1); }

}  // namespace

// Indices are grid rows, so a new or moved row must be changed here, in kRowLabels and in
// MutatedRows together. Nothing here depends on the window, which lets both the logged and the
// present genome go through it, told apart by the arrow alone.
MutationTexts MutationColumnTexts(const Genome& g, int player, const QString& arrow) {
  MutationTexts t;
  t[0] = QString::number(player);
  for (int k = 0; k < 3; ++k) {
    t[1 + k] = QString::number(g.bugColour[k]);
    t[4 + k] = QString::number(g.functionColour[k]);
  }
  t[kSearchRow] = QString::number(SearchTypeBits(g.searchByte)) + arrow + QString::number(Depth(g.searchByte));
  for (int ego = 0; ego < 2; ++ego) {
    const ResponsePoints& e = g.ego[ego];
    const std::array<int, 6> points = {e.y0, e.x1, e.y1, e.x2, e.y2, e.y3};
    // The six points of ego 0 land in rows 8 to 13 and those of ego 1 in rows 14 to 19: ego 1 with
    // k = 2 gives 8 + 6 + 2 = 16, its y1.
    for (int k = 0; k < 6; ++k) t[8 + 6 * ego + k] = Hundredths(points[k]);
  }
  t[21] = Sensibility(g.senValC);
  t[22] = Sensibility(g.senValA);
  t[23] = Sensibility(g.senValP);
  t[25] = Hundredths(LowField(g.uncerCopy));
  t[26] = Hundredths(HighField(g.uncerCopy));
  t[27] = QString::number(g.uncerCopy & kCopyLookBit);
  t[28] = QString::number(g.irregularBits);
  t[29] = QString::number(g.neighbourMask);
  return t;
}

// The offset from variable to row grows by one at each separator: 16 marks row 19, 17 skips row 20
// and marks 21, 20 skips row 24 and marks 25. Variables 3 and 4 share row 7, which holds both type
// and depth. The user colour rows 4 to 6 are marked by a complete mutation only, and a number
// above 24 that isn't the complete one marks nothing.
std::bitset<kMutationRows> MutatedRows(int variable) {
  std::bitset<kMutationRows> rows;
  if (variable == kCompleteMutation) {
    rows.set();
    // Row 0 is the player's number, which doesn't mutate.
    rows.reset(0);
  } else if (variable >= 0 && variable <= 2) {
    rows.set(variable + 1);
  } else if (variable <= 4) {
    rows.set(kSearchRow);
  } else if (variable <= 16) {
    rows.set(variable + 3);
  } else if (variable <= 19) {
    rows.set(variable + 4);
  } else if (variable <= 24) {
    rows.set(variable + 5);
  }
  return rows;
}

// ---------------------------------------------------------------------------------------

MutationsModel::MutationsModel(QObject* parent) : QAbstractTableModel(parent), font_(ProgramFont("MS Sans Serif", 8.25)) {}

void MutationsModel::Clear() {
  beginResetModel();
  columns_.clear();
  endResetModel();
}

// A full reset rather than inserted columns, since the new log may have more or fewer columns than
// the one it replaces.
void MutationsModel::Show(std::vector<Column> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

// Const for its callers, yet it fills in the text on first access, which is why columns_ is
// mutable. The reference is good only until columns_ changes, so a caller that means to call
// Replace takes a copy first. The column number isn't checked.
const MutationsModel::Column& MutationsModel::At(int column) const {
  Column& c = columns_[column];
  if (!c.written) {
    c.text = MutationColumnTexts(c.logged, c.player, kLoggedArrow);
    c.written = true;
  }
  return c;
}

// The position must be announced before the vector grows: the new column's index equals the old
// size.
void MutationsModel::Append(Column column) {
  const int c = static_cast<int>(columns_.size());
  beginInsertColumns({}, c, c);
  columns_.push_back(std::move(column));
  endInsertColumns();
}

void MutationsModel::Replace(int column, Column content) {
  columns_[column] = std::move(content);
  // Text, bold, italics and colours may all have changed, so the whole column is reported for
  // redrawing.
  emit dataChanged(index(0, column), index(kMutationRows - 1, column));
}

// A valid parent would ask for children of a cell; a table has none.
int MutationsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kMutationRows; }

int MutationsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant MutationsModel::data(const QModelIndex& index, int role) const {
  const Column& c = At(index.column());
  const int r = index.row();
  switch (role) {
    case Qt::DisplayRole:
      return c.text[r];
    case Qt::BackgroundRole:
      if (r == 0) return {};
      return r <= kLastColourRow ? c.newBack : c.oldBack;
    case Qt::ForegroundRole:
      if (r == 0) return {};
      // The font colour is adapted to the background drawn in the same row, so both have to be
      // picked by the same row test.
      return r <= kLastColourRow ? ReadableOn(c.newText, c.newBack) : ReadableOn(c.oldText, c.oldBack);
    case Qt::FontRole: {
      QFont font = font_;
      font.setBold(c.bold[r]);
      // The player's number stays upright, as it is the same in both views of the column.
      font.setItalic(r > 0 && c.current);
      return font;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant MutationsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Vertical) return {};
  switch (role) {
    case Qt::DisplayRole:
      return kRowLabels[section];
    case Qt::FontRole: {
      QFont font = font_;
      font.setBold(section == 0);
      return font;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------------------

MutationsWindow::MutationsWindow(Workbench& bench, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench), model_(new MutationsModel(this)) {
  setObjectName("frmMutaciones");
  setWindowTitle("Mutations");
  setFont(ProgramFont("MS Sans Serif", 8.25));
  // It pops up after every generation while View > "Mutations" is checked; the keyboard stays
  // with the window the user works in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // ShowLogSoon is both the method that asks the pacer and the callback given to it, so a log held
  // back while a run is on is shown later by the same path.
  pacer_ = new FramePacer(this, [this] { return bench_.document.Store().run.running; }, [this] { ShowLogSoon(); });

  start_ = new QPushButton(this);
  start_->setObjectName("cmdEmpezarJuego");
  start_->setGeometry(Twips(5640), Twips(120), Twips(1332), Twips(375));
  ShowRunState();
  // Presses are taken before the button sees them, since PressStart also reacts to buttons other
  // than the left one, for which a push button emits no click.
  start_->installEventFilter(this);

  BuildGrid();
  // The legend and the explanation keep their distances below the grid, whose height holds
  // its thirty rows; the explanation is as high as its wrapped text.
  const int below = grid_->geometry().bottom() + 1 - Twips(600 + 7575);

  struct Legend {
    const char* name;
    const char* text;
    int left, width;
    bool bold, italic;
  };
  const Legend legends[] = {{"lblInfo0", "Variable that has \"mutated\"", 1200, 3135, true, false},
                            {"lblInfo2", "Previous values, before mutation", 4440, 2895, false, false},
                            {"lblInfo1", "Current values, after mutation", 7440, 3135, false, true}};
  for (const Legend& l : legends) {
    auto* label = new QLabel(l.text, this);
    label->setObjectName(l.name);
    label->setGeometry(Twips(l.left), Twips(8400) + below, Twips(l.width), Twips(255));
    QFont font = ProgramFont("MS Sans Serif", 8.25, l.bold);
    font.setItalic(l.italic);
    label->setFont(font);
  }
  auto* explanation = new QLabel(kExplanation, this);
  explanation->setObjectName("lblExplicacion");
  explanation->setGeometry(Twips(240), Twips(8760) + below, Twips(11535), Twips(855));
  explanation->setWordWrap(true);
  HeightForText(explanation);
  // The closing margin is 9800 - 8760 - 855 = 185 twips under the explanation's actual bottom.
  setFixedSize(Twips(12015), explanation->geometry().bottom() + 1 + Twips(9800 - 8760 - 855));
}

void MutationsWindow::BuildGrid() {
  grid_ = new QTableView(this);
  grid_->setObjectName("fxgMutaciones");
  grid_->setFont(ProgramFont("MS Sans Serif", 8.25));
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont bold = grid_->font();
  bold.setBold(true);
  QHeaderView* columns = grid_->horizontalHeader();
  columns->hide();
  columns->setDefaultSectionSize(ColumnWidthFor(grid_, bold, kWidestColumnTexts, Twips(1050)));
  columns->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* rows = grid_->verticalHeader();
  rows->setStyle(RowLabels());
  rows->setFont(grid_->font());
  // Without this the header's own minimum section size could override the low row height set
  // below.
  rows->setMinimumSectionSize(0);
  const QSize label = HeaderRoomFor(rows, bold, QStringList(kRowLabels.begin(), kRowLabels.end()));
  rows->setDefaultSectionSize(std::max(label.height(), grid_->fontMetrics().height() + 4));
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setFixedWidth(std::max(label.width(), Twips(1100)));
  // The rows, the frame at top and bottom, and the horizontal scroll bar, which is always on and
  // takes its height from the rows. The hidden column header adds nothing.
  const int height = kMutationRows * rows->defaultSectionSize() + 2 * grid_->frameWidth() +
                     grid_->horizontalScrollBar()->sizeHint().height();
  grid_->setGeometry(Twips(240), Twips(600), Twips(11535), std::max(Twips(7575), height));
  // An item view gets its mouse events through its viewport, so a filter on the view itself would
  // miss the clicks.
  grid_->viewport()->installEventFilter(this);
}

// While a run is on, a generation's log is kept aside and the grid shows the last one logged
// once a frame; otherwise each mutation shows as it is logged.
bool MutationsWindow::Buffering() const { return bench_.document.Store().run.running; }

// During a run only the log being gathered is emptied, and the grid goes on showing the last one.
// Otherwise the waiting log goes too, and unshown_ is reset so that a later pacer callback finds
// nothing to show.
void MutationsWindow::ClearMutationLog() {
  logging_.clear();
  if (Buffering()) return;
  logged_.clear();
  unshown_ = false;
  model_->Clear();
}

void MutationsWindow::ShowLog() {
  if (!Buffering()) {
    Appear();
    return;
  }
  // Replaces a log that is still waiting, so generations that finish between two displays are
  // skipped. The clear that follows brings the moved-from vector back to a known empty state.
  logged_ = std::move(logging_);
  logging_.clear();
  unshown_ = true;
  ShowLogSoon();
}

void MutationsWindow::ShowLogSoon() {
  // unshown_ is tested first, so the pacer is asked only when a log is waiting.
  if (!unshown_ || !pacer_->RunNow()) return;
  unshown_ = false;
  model_->Show(std::move(logged_));
  logged_.clear();
  Appear();
}

// Placed as it first shows; where the user moves it afterwards, it stays.
void MutationsWindow::Appear() {
  const bool first = !placed_;
  show();
  if (first) PlaceBesideBoard(bench_, this);
  placed_ = true;
}

// Only hides. Checking the option again shows nothing by itself; the window returns with the next
// log shown.
void MutationsWindow::FollowView() {
  if (!bench_.document.Store().settings.options.viewMutations) hide();
}

void MutationsWindow::ShowRunState() {
  const bool running = bench_.document.Store().run.running;
  start_->setIcon(style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

// Must run before the genome in the store is changed, since it copies it from there. The old and
// new colours start equal, so a column that is never marked shows no colour change.
void MutationsWindow::LogBefore(int p) {
  const Genome& g = bench_.document.Store().genome[Current][p];
  MutationsModel::Column column;
  column.player = p;
  column.logged = g;
  column.oldBack = column.newBack = UserColour(g);
  column.oldText = column.newText = BugColour(g);
  if (Buffering())
    logging_.push_back(std::move(column));
  else
    model_->Append(std::move(column));
}

// Reads the new colours from the store, so it must run after the change. p serves only for that:
// the column marked is the last one logged, so each call has to come before the next player's
// LogBefore. Marks are added with |=, so several calls for one column add up.
void MutationsWindow::LogAfter(int p, int variable) {
  const Genome& g = bench_.document.Store().genome[Current][p];
  const auto mark = [&](MutationsModel::Column& column) {
    column.bold |= MutatedRows(variable);
    column.newBack = UserColour(g);
    column.newText = BugColour(g);
  };
  if (Buffering()) {
    if (!logging_.empty()) mark(logging_.back());
    return;
  }
  const int last = model_->columnCount() - 1;
  if (last < 0) return;
  // At writes the text from the logged genome before the copy is made, so the column keeps its
  // values from before the mutation whatever the store holds by now.
  MutationsModel::Column column = model_->At(last);
  mark(column);
  model_->Replace(last, std::move(column));
}

// Upright cells show the present genome; italic ones bring the logged values back. The
// logged values are saved only while they are shown, so a click on the player row of a
// column that already shows the present genome refreshes it without losing them.
void MutationsWindow::PressCell(int row, int column) {
  MutationsModel::Column c = model_->At(column);
  if (row == 0) OpenEditorOnPlayer(bench_, Current, c.player, true);
  const bool italic = row > 0 && c.current;
  if (italic) {
    for (int r = 1; r < kMutationRows; ++r) c.text[r] = c.saved[r];
    // The loop has just put the shortened form into row 7, so that row is rebuilt with its arrow
    // afterwards.
    c.text[kSearchRow] = RestoredSearchRow(c.saved[kSearchRow]);
    c.current = false;
  } else {
    if (!c.current) {
      c.saved = c.text;
      c.saved[kSearchRow] = SavedSearchRow(c.text[kSearchRow]);
    }
    const MutationTexts present =
        MutationColumnTexts(bench_.document.Store().genome[Current][c.player], c.player, kCurrentArrow);
    for (int r = 1; r < kMutationRows; ++r) c.text[r] = present[r];
    c.current = true;
  }
  model_->Replace(column, std::move(c));
}

// A pause and its resumption; with any other button than the left one the run goes on until
// the simulation window's start button, which takes the focus, loses it.
void MutationsWindow::PressStart(Qt::MouseButton button) {
  SimulationWindow* simulation = bench_.simulation;
  if (!simulation) return;
  WorldDocument& document = bench_.document;
  if (button == Qt::LeftButton) {
    if (document.Store().run.running)
      document.StopRun();
    else
      document.ResumeRun();
  } else {
    simulation->activateWindow();
    simulation->StartButton()->setFocus();
    document.ResumeRun();
  }
}

bool MutationsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == start_) {
    PressStart(mouse->button());
    return true;
  }
  if (watched == grid_->viewport()) {
    // A press beside the last column or below the last row gives an invalid index and is ignored.
    const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
    if (index.isValid()) PressCell(index.row(), index.column());
  }
  // A press on the grid is passed on after it is handled, unlike one on the start button, which is
  // swallowed so that the button doesn't act on it as well.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorlan::ui
