/*
 * Shows a player's meetings as a table, one row each, and turns presses on its cells into actions.
 * ResultsGrid formats rows from the log or from a SelectedMeeting and hands them to ResultsModel,
 * which keeps them as text and colours. That text is also state: ShowsDisp and TakeRecordMode read
 * the user's choices back from the header captions, and the tooltip parses the shown numbers to
 * rebuild a formula. Two views share the model, one for scrolling and one for the fixed headers,
 * so a change reaches both.
 */
#include "ui/results_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <cmath>

#include "engine/number_text.h"
#include "strategies/meeting_recompute.h"
#include "ui/details_window.h"
#include "ui/fonts.h"
#include "ui/player_colours.h"
#include "ui/results_cell_painter.h"
#include "ui/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

constexpr int kColumnTwips = 425;
const QColor kHeaderBack(212, 208, 200);

// The positions matter to the code below: column 0 holds si, 1 to 3 the player's own values, 4 the
// partner's number and 5 to 7 the partner's values.
const std::array<QString, kResultsColumns> kStartHeaders = {"Si", "Ci R", "Ei R", "Disp", "Num", "Ci P", "Ei P", "Disp"};

std::string Text(float x) { return ShortestText(x); }
// For computed figures: in float, 1 - 0.37 need not be exactly 0.63, and the shortest text could
// show a long tail of digits.
std::string Text2(float x) { return RoundedText(x, 2); }

// "|v - (1 - val)| * ", one weighted term of the decision input.
std::string Term(float v, float valuation) {
  std::string term = "|";
  term += Text(v);
  term += " - (1 - ";
  term += Text(valuation);
  term += ")| * ";
  return term;
}

// Zero when v equals 1 - valuation. With v 0.75 and valuation 0.5 it is |0.75 - 0.5| = 0.25.
float Distance(float v, float valuation) { return std::fabs(v - (1.0f - valuation)); }

QString Cell(float x) { return QString::fromStdString(RoundedText(x, 2)); }

// A field of 37 gives 0.37.
float Percent(int field) { return RoundDecimals(static_cast<float>(field) / 100.0f, 2); }
// The masked bits stay at their place in the word and the divisor does all the scaling: a masked
// value of 6400 gives 0.5.
float Valuation(int16_t word) { return RoundDecimals(static_cast<float>(word & kHighFieldMask) / 12800.0f, 2); }

}  // namespace

// Writes the decision input as text with its numbers filled in, followed by the result.
// indexSelection works as a set of bits: 1 brings in the term of a, 2 that of b and 4 that of s,
// so 3, 5, 6 and 7 are their sums and 0 is the constant. Any other value gives nullopt.
std::optional<std::string> DecisionFormula(const Genome& g, int indexSelection, float a, float b, float s) {
  const float senC = Percent(LowField(g.senValC)), valC = Valuation(g.senValC);
  const float senA = Percent(LowField(g.senValA)), valA = Valuation(g.senValA);
  const float senP = Percent(LowField(g.senValP)), valP = Valuation(g.senValP);
  const float dC = Distance(a, valC), dE = Distance(b, valA), dS = Distance(s, valP);
  const std::string arrow = " -> x = ";
  switch (indexSelection) {
    case 0:
      return "Cte. -> x = 1";
    case 1:
      return Term(a, valC) + "1 " + arrow + Text2(dC);
    case 2:
      return Term(b, valA) + "1 " + arrow + Text2(dE);
    case 4:
      return Term(s, valP) + "1 " + arrow + Text2(dS);
    case 3:
      // With two terms, the second weighs what the first leaves. For a 0.75, b 0.2, both
      // valuations 0.5 and senC 0.4, the distances are 0.25 and 0.3, and x = 0.4 * 0.25 + 0.6 *
      // 0.3 = 0.28.
      return Term(a, valC) + Text(senC) + " + " + Term(b, valA) + Text2(1.0f - senC) + arrow +
             Text2(senC * dC + (1.0f - senC) * dE);
    case 5:
      return Term(a, valC) + Text(senC) + " + " + Term(s, valP) + Text2(1.0f - senC) + arrow +
             Text2(senC * dC + (1.0f - senC) * dS);
    case 6:
      // Without a term of a, the weight comes from senValA instead of senValC.
      return Term(b, valA) + Text(senA) + " + " + Term(s, valP) + Text2(1.0f - senA) + arrow +
             Text2(senA * dE + (1.0f - senA) * dS);
    case 7:
      // Three terms use the three stored weights as they are, with no complement.
      return Term(a, valC) + Text(senC) + " + " + Term(b, valA) + Text(senA) + " + " + Term(s, valP) + Text(senP) +
             arrow + Text2(senC * dC + senA * dE + senP * dS);
    default:
      return std::nullopt;
  }
}

int RecordModeFromHeader(const QString& header, int current) {
  if (header == "Ex R") return 1;
  if (header == "Ic R") return 0;
  // The starting caption "Ci R" matches neither, so the mode in force stays.
  return current;
}

// ---------------------------------------------------------------------------------------

ResultsModel::ResultsModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent),
      store_(store),
      rows_(kResultsStartRows - kResultsHeaderRows),
      headers_(kStartHeaders),
      font_(ProgramFont("MS Sans Serif", 8.25)),
      italicFont_(font_) {
  italicFont_.setItalic(true);
}

QString ResultsModel::Text(int row, int column) const {
  // Rows count from the top of the grid, headers included, so a meeting row is shifted by
  // kResultsHeaderRows to index rows_. Neither row nor column is checked.
  if (row == 0) {
    if (column == 0) return corner_;
    // The same text goes to every column of a merged cell; the view shows the first one's.
    return column < 4 ? "<- Player" : "Rivals";
  }
  if (row == 1) return headers_[column];
  return rows_[row - kResultsHeaderRows].text[column];
}

bool ResultsModel::Italic(int row, int column) const { return row == 1 && (column == 1 || column == 5) && indexItalic_; }

QColor ResultsModel::Background(int row, int column) const {
  if (row == 0 && column == 0) return cornerBack_;
  if (row < kResultsHeaderRows) return kHeaderBack;
  const Row& r = rows_[row - kResultsHeaderRows];
  // The partner's colours apply only where a number is shown; a cleared row stays white.
  return column == 4 && !r.text[4].isEmpty() ? r.partnerBack : QColor(Qt::white);
}

QColor ResultsModel::Foreground(int row, int column) const {
  if (row == 0 && column == 0) return cornerFore_;
  if (row >= kResultsHeaderRows && column == 4) {
    const Row& r = rows_[row - kResultsHeaderRows];
    if (!r.text[4].isEmpty()) return r.partnerText;
  }
  return Qt::black;
}

void ResultsModel::SetRowCount(int rows) {
  beginResetModel();
  // The count includes the headers: 12 leaves 10 meeting rows. Every row comes out empty, its
  // earlier content dropped.
  rows_.assign(std::max(rows - kResultsHeaderRows, 0), Row{});
  endResetModel();
}

void ResultsModel::SetCorner(const QString& text, QColor back, QColor fore) {
  corner_ = text;
  cornerBack_ = back;
  cornerFore_ = fore;
  emit dataChanged(index(0, 0), index(0, 0));
}

void ResultsModel::SetHeader(int column, const QString& text) {
  headers_[column] = text;
  emit dataChanged(index(1, column), index(1, column));
}

void ResultsModel::SetIndexHeadersItalic(bool italic) {
  indexItalic_ = italic;
  // One range from column 1 to 5 covers both index headers; the cells between are merely redrawn.
  emit dataChanged(index(1, 1), index(1, 5));
}

void ResultsModel::ClearRows(int first, int last) {
  // Clipped to the last row, so callers may pass a range longer than the grid. There is no such
  // clipping for first, which must not be a header row.
  last = std::min(last, rowCount() - 1);
  if (last < first) return;
  for (int r = first; r <= last; ++r) rows_[r - kResultsHeaderRows] = Row{};
  emit dataChanged(index(first, 0), index(last, kResultsColumns - 1));
}

void ResultsModel::SetRow(int row, const Row& content) {
  // A meeting beyond the last row is dropped without a word.
  if (row < kResultsHeaderRows || row >= rowCount()) return;
  rows_[row - kResultsHeaderRows] = content;
  emit dataChanged(index(row, 0), index(row, kResultsColumns - 1));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + kResultsHeaderRows;
}

int ResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kResultsColumns; }

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  const int r = index.row(), c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Text(r, c);
    case Qt::BackgroundRole:
      return Background(r, c);
    case Qt::ForegroundRole:
      return Foreground(r, c);
    case Qt::FontRole:
      return CellFont(Italic(r, c));
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
      return ToolTip(r, c);
    default:
      return {};
  }
}

// The formula behind a disposition; the greeting everywhere else.
QVariant ResultsModel::ToolTip(int row, int column) const {
  if (row < kResultsHeaderRows || (column != 3 && column != 7) || Text(row, column).isEmpty()) return kResultsGreeting;
  const bool own = column == 3;
  // The player's own disposition uses the genome of the number in the corner, the partner's that
  // of the number in column 4.
  const int player = (own ? corner_ : Text(row, 4)).toInt();
  if (player < 0 || player >= static_cast<int>(store_.genome[Previous].size())) return kResultsGreeting;
  // Read back from the cells, which carry two decimals, so the formula works on rounded inputs and
  // its x can differ a little from the disposition shown.
  const float a = Text(row, own ? 1 : 5).toFloat();
  const float b = Text(row, own ? 2 : 6).toFloat();
  const float s = Text(row, 0).toFloat();
  const auto formula = DecisionFormula(store_.genome[Previous][player], store_.settings.indexSelection, a, b, s);
  // A selection that has no formula gives no tooltip at all, not the greeting.
  if (!formula) return {};
  return QString::fromStdString(*formula);
}

// ---------------------------------------------------------------------------------------

namespace {

// Fixed column widths and row heights, no headers, the merged cells of row 0.
void ShapeGrid(QTableView* view, ResultsModel* model) {
  view->setModel(model);
  view->setItemDelegate(new ResultsCellPainter(view));
  for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
    // A zero minimum lets the sections be as small as the sizes set below.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->hide();
  }
  view->setFont(ProgramFont("MS Sans Serif", 8.25));
  view->horizontalHeader()->setDefaultSectionSize(Twips(kColumnTwips));
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideNone);
  const auto merge = [view] {
    view->setSpan(0, 1, 1, 3);
    view->setSpan(0, 4, 1, 4);
  };
  merge();
  // Merged again after every reset of the model, such as SetRowCount makes, so row 0 keeps its two
  // wide cells.
  QObject::connect(model, &QAbstractItemModel::modelReset, view, merge);
}

}  // namespace

// The two header rows stay in place: a second view of the same model covers the top of the
// grid's viewport and shows rows 0 and 1 while the meeting rows scroll beneath it.
ResultsGrid::ResultsGrid(Workbench& bench, QTableView* view, QObject* parent)
    : QObject(parent), bench_(bench), view_(view), model_(new ResultsModel(bench.store, this)) {
  ShapeGrid(view_, model_);
  header_ = new QTableView(view_);
  header_->setObjectName("fxgResultadosFixedRows");
  // The same shaping as the main grid's, so the columns of both line up.
  ShapeGrid(header_, model_);
  header_->setFrameShape(QFrame::NoFrame);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Presses in a scroll area arrive at its viewport, so the filters go there and not on the views.
  view_->viewport()->installEventFilter(this);
  header_->viewport()->installEventFilter(this);
  PlaceFixedRows();
}

void ResultsGrid::PlaceFixedRows() {
  const QRect area = view_->viewport()->geometry();
  // The viewport's geometry is in the coordinates of view_, the parent of header_, so it can be
  // used as it is. All rows have the same height, and row 0 serves as the measure.
  header_->setGeometry(area.x(), area.y(), area.width(), kResultsHeaderRows * view_->rowHeight(0));
}

bool ResultsGrid::ShowsDisp() const { return model_->Text(1, 3) == "Disp"; }

// Rebuilds all rows for player p from the log. Like ShowMeeting and the tooltip, it reads the
// Previous genomes, so colours and formulas belong to the same players as the meetings.
void ResultsGrid::FillResults(int p) {
  const PopulationStore& s = bench_.store;
  const Genome& g = s.genome[Previous][p];
  model_->SetCorner(QString::number(p), UserColour(g), BugColour(g));
  model_->ClearRows(kResultsHeaderRows, model_->rowCount() - 1);
  const int meetings = s.memory.MoveCounter(p, -1);
  const bool disp = ShowsDisp();
  int row = kResultsHeaderRows;
  for (int i = 1; i <= meetings; ++i) {
    const LoggedMeeting m = ReadLoggedMeeting(s, p, i);
    // Skipped without leaving a gap: row moves on only when a meeting is written.
    if (m.role == 0) continue;
    const MeetingFromSide side = RecomputeFromSide(s, p, m);
    const Genome& partner = s.genome[Previous][m.partner];
    ResultsModel::Row content;
    content.text = {Cell(side.si), Cell(side.own.ci), Cell(side.own.ei), Cell(disp ? side.own.disp : side.own.move),
                    QString::number(m.partner), Cell(side.partner.ci), Cell(side.partner.ei),
                    Cell(disp ? side.partner.disp : side.partner.move)};
    content.partnerBack = UserColour(partner);
    content.partnerText = BugColour(partner);
    model_->SetRow(row++, content);
  }
}

void ResultsGrid::ClearGeneration(QColor back, QColor fore) {
  // The last meeting's row: with 10 meetings, rows 2 to 11 are cleared.
  model_->ClearRows(kResultsHeaderRows, bench_.store.settings.meetingsPerGeneration + 1);
  // The corner keeps its player number and changes colours only.
  model_->SetCorner(model_->Text(0, 0), back, fore);
}

void ResultsGrid::ShowMeeting(const SelectedMeeting& meeting) {
  const bool disp = ShowsDisp();
  const Genome& partner = bench_.store.genome[Previous][meeting.partner];
  ResultsModel::Row content;
  content.text = {Cell(meeting.si), Cell(meeting.ownCi), Cell(meeting.ownEi),
                  Cell(disp ? meeting.ownDisp : meeting.ownMove), QString::number(meeting.partner),
                  Cell(meeting.partnerCi), Cell(meeting.partnerEi),
                  Cell(disp ? meeting.partnerDisp : meeting.partnerMove)};
  content.partnerBack = UserColour(partner);
  content.partnerText = BugColour(partner);
  // Placed by move number, counted from 1: move 1 goes to row 2, just beneath the headers, and
  // move 5 to row 6.
  model_->SetRow(kResultsHeaderRows + meeting.move - 1, content);
}

void ResultsGrid::TakeRecordMode(PopulationStore& s) const {
  s.settings.recordMode = static_cast<uint8_t>(RecordModeFromHeader(model_->Text(1, 1), s.settings.recordMode));
}

void ResultsGrid::RunSettingsFrozen(bool meetingsChanged) {
  // Resizing empties every row, so it is done only when the number of meetings has changed.
  if (meetingsChanged) model_->SetRowCount(bench_.store.settings.meetingsPerGeneration + kResultsHeaderRows);
  // Italic marks a mode that is proposed but not in force; once the settings are frozen, nothing
  // is pending.
  model_->SetIndexHeadersItalic(false);
}

void ResultsGrid::ToggleDispMov(const QString& text) {
  // Any other text leaves both headers alone.
  const QString next = text == "Disp" ? "Mov" : text == "Mov" ? "Disp" : QString();
  if (!next.isEmpty()) {
    model_->SetHeader(3, next);
    model_->SetHeader(7, next);
  }
  // Refilled after the headers are set, because FillResults asks ShowsDisp which value columns 3
  // and 7 should hold.
  FillResults(bench_.store.run.selectedPlayer);
}

void ResultsGrid::ToggleIndexHeader(int which) {
  // The argument is the mode being left, and the caption names the other one: 0 shows "Ex R",
  // which RecordModeFromHeader reads as 1.
  if (which == 0) {
    model_->SetHeader(1, "Ex R");
    model_->SetHeader(5, "Ex J");
  } else if (which == 1) {
    model_->SetHeader(1, "Ic R");
    model_->SetHeader(5, "Ic J");
  }
  // If the mode being left is the one in force, the new caption is only a proposal and turns
  // italic. With mode 0 in force, the first click shows "Ex R" in italics, the next "Ic R"
  // upright.
  model_->SetIndexHeadersItalic(bench_.store.settings.recordMode == which);
}

// "Ic R" proposes "Ex R" and back. The starting "Ci R" names no mode, so its first click
// proposes the mode not in force.
void ResultsGrid::ClickIndexHeader(const QString& text) {
  if (text == "Ic R") {
    ToggleIndexHeader(0);
  } else if (text == "Ex R") {
    ToggleIndexHeader(1);
  } else if (text == "Ci R") {
    ToggleIndexHeader(bench_.store.settings.recordMode == 0 ? 0 : 1);
  }
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) PlaceFixedRows();
  // The overlay covers the top rows, so presses on the headers come from header_ and the others
  // from view_. Both show the same model, so the row found means the same in either.
  QTableView* grid = watched == view_->viewport() ? view_ : watched == header_->viewport() ? header_ : nullptr;
  if (grid && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = grid->indexAt(mouse->position().toPoint());
    if (index.isValid()) PressCell(index.row(), index.column(), mouse->button());
  }
  // The event goes on to the view, which handles it as usual.
  return QObject::eventFilter(watched, event);
}

void ResultsGrid::PressCell(int row, int column, Qt::MouseButton button) {
  // Columns 5 and 7 change together with 1 and 3 but do not react to presses. On the headers any
  // mouse button works.
  if (row == 1 && column == 1) {
    ClickIndexHeader(model_->Text(1, 1));
  } else if (row == 1 && column == 3) {
    ToggleDispMov(model_->Text(1, 3));
  } else if (column == 4 && row >= kResultsHeaderRows) {
    OpenDetails(row, button);
  }
}

void ResultsGrid::OpenDetails(int row, Qt::MouseButton button) {
  // The details already open go first, so a press on an empty partner cell just closes them.
  if (bench_.details) {
    bench_.details->close();
    delete bench_.details;
  }
  const QString partnerText = model_->Text(row, 4);
  if (partnerText.isEmpty()) return;
  // Tells apart several meetings with one partner by counting the earlier rows that show the same
  // number: with partners 7, 4, 7, the third row gives 1.
  int occurrence = 0;
  for (int r = kResultsHeaderRows; r < row; ++r)
    if (model_->Text(r, 4) == partnerText) ++occurrence;
  const int partner = partnerText.toInt();
  const int selected = bench_.store.run.selectedPlayer;
  auto* details = new DetailsWindow(bench_, view_->window());
  bench_.details = details;
  // The left button puts the partner first, any other button the selected player.
  if (button == Qt::LeftButton)
    details->ExplainMeeting(partner, selected, occurrence);
  else
    details->ExplainMeeting(selected, partner, occurrence);
  details->show();
  const QString header = model_->Text(1, 1);
  // "Ci R" and "Ic R" count alike here; the italics carry over whether the caption is still a
  // proposal.
  details->SetRecordCaptions(header == "Ci R" || header == "Ic R", model_->Italic(1, 1));
}

}  // namespace zorlan::ui
