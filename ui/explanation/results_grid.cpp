/*
 * Shows one player's meetings as rows beneath two header rows, with the update decision laid under
 * the last filled one. ResultsGrid takes meetings from the log or from the running generation, has
 * ShownRow round them and hands them to ResultsModel, which answers text, colours, font and
 * tooltip cell by cell. The index captions are read from the store's settings when asked for, so a
 * change there needs a signal and not a refill. The update rows overlay the meeting rows instead
 * of being stored among them. Their merged cells belong to the view, which is why ResultsGrid
 * calls MergeUpdateRows after SetUpdate.
 */
#include "ui/explanation/results_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "engine/number_text.h"
#include "strategies/decision_formula.h"
#include "strategies/meeting_recompute.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/results_cell_painter.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

constexpr int kColumnTwips = 425;
const QColor kHeaderBack(212, 208, 200);

// Text composes columns 1, 3, 5 and 7 itself, so a caption changed here takes effect in columns 0,
// 2, 4 and 6.
const std::array<QString, kResultsColumns> kStartHeaders = {"Si", "Ci R", "Ei R", "Disp", "Num", "Ci P", "Ei P", "Disp"};

constexpr int kShownDecimals = 2;
constexpr int kToolTipDecimals = 3;  // as the interaction details show them
// In an update's field rows the caption spans columns 0 to 3 and the value spans 4 to 7; text,
// colours and spans all divide at this column.
constexpr int kUpdateValueColumn = 4;

// A value as the grid shows it.
float Shown(float x) { return RoundDecimals(x, kShownDecimals); }

}  // namespace

// ---------------------------------------------------------------------------------------

ResultsModel::ResultsModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent),
      store_(store),
      rows_(kResultsStartRows - kResultsHeaderRows),
      cornerPlayer_(store.run.selectedPlayer),
      font_(ProgramFont("MS Sans Serif", 8.25)),
      italicFont_(font_) {
  italicFont_.setItalic(true);
}

// Rounds at the moment of storing, so the row holds the two-decimal values and the tooltip's
// formula is worked out from exactly what the reader sees. The genome passed in decides the
// partner's colours, and the callers choose whether it is the Previous or the Current one.
ResultsModel::Row ResultsModel::ShownRow(float si, float ownCi, float ownEi, float own, int partner, float partnerCi,
                                         float partnerEi, float partnerValue, const Genome& partnerGenome) {
  Row row;
  row.filled = true;
  row.si = Shown(si);
  row.ownCi = Shown(ownCi);
  row.ownEi = Shown(ownEi);
  row.own = Shown(own);
  row.partner = partner;
  row.partnerCi = Shown(partnerCi);
  row.partnerEi = Shown(partnerEi);
  row.partnerValue = Shown(partnerValue);
  row.partnerBack = UserColour(partnerGenome);
  row.partnerText = BugColour(partnerGenome);
  return row;
}

// True while the header reads "Ci" (nothing proposed) or "Ic" (mode 0 proposed), false for "Ex".
// The details window takes its captions from this.
bool ResultsModel::IndexHeadersNameCooperation() const {
  const auto& proposed = store_.settings.proposedRecordMode;
  return !proposed || *proposed == 0;
}

const ResultsModel::Row& ResultsModel::MeetingRow(int row) const {
  static const Row kEmpty;
  // For a header row the subtraction is negative and becomes a huge size_t, so it fails the same
  // test as a row past the end. Both get the shared unfilled row, and callers need to check no
  // more than `filled`.
  const size_t r = row - kResultsHeaderRows;
  return r < rows_.size() ? rows_[r] : kEmpty;
}

// The title row stands alone when the player did not update; otherwise one row per field follows
// it. SetUpdate works out the same count for an update not yet stored, so change both together.
int ResultsModel::UpdateRowCount() const {
  if (!update_) return 0;
  return update_->decision.updates == 0 ? 1 : 1 + kUpdateFieldCount;
}

// Walks up from the end over unfilled rows, so a gap between filled rows is kept. With ten meeting
// rows (2 to 11) of which 2, 3 and 5 are filled, the result is 6; with none filled it is 2, the
// first row below the headers.
int ResultsModel::RowAfterMeetings() const {
  int row = kResultsHeaderRows + static_cast<int>(rows_.size());
  while (row > kResultsHeaderRows && !rows_[row - 1 - kResultsHeaderRows].filled) --row;
  return row;
}

// Turns a grid row into an offset within the update, 0 being its title. Text, colours and tooltip
// ask this first, so an update row wins over the empty meeting row it lies on.
std::optional<int> ResultsModel::UpdateRow(int row) const {
  if (!update_ || row < update_->first || row >= update_->first + UpdateRowCount()) return std::nullopt;
  return row - update_->first;
}

// Text goes into the first cell of each merged stretch, column 0 or the value column; the cells
// covered by a span stay empty.
QString ResultsModel::UpdateText(int updateRow, int column) const {
  const UpdateDecision& d = update_->decision;
  const UpdateTexts texts = UpdateTextsOf(d, kShownDecimals);
  if (updateRow == 0) {
    if (column != 0) return QString();
    return QString::fromStdString(d.updates == 0 ? texts.rule + ": " + kNotUpdatedText : texts.rule);
  }
  const UpdateField field = UpdateFields(texts)[updateRow - 1];
  if (column == 0) return field.caption;
  return column == kUpdateValueColumn ? QString::fromStdString(field.value) : QString();
}

QString ResultsModel::Text(int row, int column) const {
  if (const auto update = UpdateRow(row)) return UpdateText(*update, column);
  if (row == 0) {
    if (column == 0) return QString::number(cornerPlayer_);
    return column < 4 ? "<- Player" : "Rivals";
  }
  if (row == 1) {
    if (column == 3 || column == 7) return showsMoves_ ? "Mov" : "Disp";
    if (column == 1 || column == 5) {
      const auto& proposed = store_.settings.proposedRecordMode;
      // Without a proposal the captions are "Ci R" and "Ci P". Proposing mode 1 gives "Ex R" and
      // "Ex J", mode 0 gives "Ic R" and "Ic J".
      const QString index = !proposed ? "Ci" : *proposed == 1 ? "Ex" : "Ic";
      return index + (column == 1 ? " R" : proposed ? " J" : " P");
    }
    return kStartHeaders[column];
  }
  const Row& r = MeetingRow(row);
  if (!r.filled) return QString();
  // The 0 merely holds the place of column 4, so that a column number indexes its own value; the
  // partner is an integer and is printed separately.
  const std::array<float, kResultsColumns> values = {r.si, r.ownCi, r.ownEi, r.own, 0, r.partnerCi, r.partnerEi,
                                                     r.partnerValue};
  return column == 4 ? QString::number(r.partner) : QString::fromStdString(ShortestText(values[column]));
}

// A proposed mode is shown in italics while the mode in force is the other one.
bool ResultsModel::Italic(int row, int column) const {
  // The modes are 0 and 1, so 1 - proposed is the other one. With 0 in force, proposing 1 gives 1
  // - 1 == 0 and italics; proposing 0 gives 1 and upright text.
  const auto& proposed = store_.settings.proposedRecordMode;
  return row == 1 && (column == 1 || column == 5) && proposed && 1 - *proposed == store_.settings.recordMode;
}

// An update's title and captions in the headers' grey; the neighbour drawn in its colours.
QColor ResultsModel::Background(int row, int column) const {
  if (const auto update = UpdateRow(row)) {
    if (*update == 0 || column < kUpdateValueColumn) return kHeaderBack;
    // Offset 1 is the first field row. A neighbour of 0 means none was drawn, and the cell then
    // stays white like the other values.
    return *update == 1 && update_->decision.neighbour > 0 ? update_->neighbourBack : QColor(Qt::white);
  }
  if (row == 0 && column == 0) return cornerBack_;
  if (row < kResultsHeaderRows) return kHeaderBack;
  const Row& r = MeetingRow(row);
  return column == 4 && r.filled ? r.partnerBack : QColor(Qt::white);
}

QColor ResultsModel::Foreground(int row, int column) const {
  if (const auto update = UpdateRow(row)) {
    // Must pick the same cells as Background does for the neighbour's colour, or the text would be
    // made readable against a background that is not there.
    if (*update == 1 && column >= kUpdateValueColumn && update_->decision.neighbour > 0)
      return ReadableOn(update_->neighbourText, update_->neighbourBack);
    return Qt::black;
  }
  if (row == 0 && column == 0) return ReadableOn(cornerFore_, cornerBack_);
  if (row >= kResultsHeaderRows && column == 4) {
    const Row& r = MeetingRow(row);
    if (r.filled) return ReadableOn(r.partnerText, r.partnerBack);
  }
  return Qt::black;
}

// Discards the meetings and the update along with the old size. The reset signal also makes
// ShapeGrid's connection merge the cells of row 0 again.
void ResultsModel::SetRowCount(int rows) {
  beginResetModel();
  rows_.assign(std::max(rows - kResultsHeaderRows, 0), Row{});
  update_.reset();
  endResetModel();
}

// Swaps the update and keeps attached views in step as the table grows or shrinks. Qt wants the
// begin call before the data changes, so the new row count is worked out from the argument while
// the old update is still in place.
void ResultsModel::SetUpdate(std::optional<UpdateRows> update) {
  const int before = rowCount();
  // The topmost row that either the old or the new update touches; `before` stands in for a
  // missing one, as no existing row lies that far down.
  const int changedFrom = std::min(update_ ? update_->first : before, update ? update->first : before);
  const auto rowsAfter = [&] {
    const int meetingRows = static_cast<int>(rows_.size()) + kResultsHeaderRows;
    if (!update) return meetingRows;
    // An update may reach past the meeting rows. With 12 rows all filled and a title-only update
    // at row 12, the count becomes 13 and row 12 is inserted; dropping that update removes it
    // again.
    return std::max(meetingRows, update->first + (update->decision.updates == 0 ? 1 : 1 + kUpdateFieldCount));
  };
  const int after = rowsAfter();
  if (after > before) beginInsertRows({}, before, after - 1);
  if (after < before) beginRemoveRows({}, after, before - 1);
  update_ = std::move(update);
  if (after > before) endInsertRows();
  if (after < before) endRemoveRows();
  // Repaints rows that existed before but now show other content. After a plain removal at the
  // end, changedFrom equals the row count and nothing is left to announce.
  if (changedFrom < rowCount()) emit dataChanged(index(changedFrom, 0), index(rowCount() - 1, kResultsColumns - 1));
}

void ResultsModel::SetCorner(int player, QColor back, QColor fore) {
  // Set ahead of the colours, whose signal then covers the number as well. The player kept here is
  // also the one whose update ShowUpdate looks up and whose genome the own tooltip uses.
  cornerPlayer_ = player;
  SetCornerColours(back, fore);
}

void ResultsModel::SetCornerColours(QColor back, QColor fore) {
  cornerBack_ = back;
  cornerFore_ = fore;
  emit dataChanged(index(0, 0), index(0, 0));
}

// Changes the captions alone. The rows hold either dispositions or moves, whichever was stored, so
// they must be filled again to match, as ToggleDispMov does.
void ResultsModel::SetShowsMoves(bool moves) {
  showsMoves_ = moves;
  emit dataChanged(index(1, 3), index(1, 7));
}

// The captions come from the settings, which this model does not watch; without this signal the
// views would go on showing the old ones.
void ResultsModel::ShowIndexHeaders() { emit dataChanged(index(1, 1), index(1, 5)); }

void ResultsModel::ClearRows(int first, int last) {
  last = std::min(last, rowCount() - 1);
  if (last < first) return;
  for (int r = first; r <= last; ++r) rows_[r - kResultsHeaderRows] = Row{};
  emit dataChanged(index(first, 0), index(last, kResultsColumns - 1));
}

void ResultsModel::SetRow(int row, const Row& content) {
  if (row < kResultsHeaderRows || row >= rowCount()) return;
  rows_[row - kResultsHeaderRows] = content;
  emit dataChanged(index(row, 0), index(row, kResultsColumns - 1));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int meetingRows = static_cast<int>(rows_.size()) + kResultsHeaderRows;
  // The larger of the two ends counts: a short update lying on empty meeting rows adds no rows.
  return update_ ? std::max(meetingRows, update_->first + UpdateRowCount()) : meetingRows;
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

// The formula behind a disposition, from the values as shown; over the update's rows the whole
// decision; the greeting everywhere else.
QVariant ResultsModel::ToolTip(int row, int column) const {
  if (UpdateRow(row)) return QString::fromStdString(UpdateSentence(update_->decision, kToolTipDecimals));
  if (row < kResultsHeaderRows || (column != 3 && column != 7) || !MeetingRow(row).filled) return kResultsGreeting;
  const Row& r = MeetingRow(row);
  const bool own = column == 3;
  const int player = own ? cornerPlayer_ : r.partner;
  // The player number indexes the genomes next, so one outside them gets the greeting instead. The
  // formula explains the disposition even while the column shows moves.
  if (player < 0 || player >= static_cast<int>(store_.genome[Previous].size())) return kResultsGreeting;
  const auto formula = DecisionFormula(store_.genome[Previous][player], store_.settings.indexSelection,
                                       own ? r.ownCi : r.partnerCi, own ? r.ownEi : r.partnerEi, r.si);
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
    // Lifts the style's lower limit on section sizes, which could otherwise be wider than these
    // narrow columns.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->hide();
  }
  view->setFont(ProgramFont("MS Sans Serif", 8.25));
  view->horizontalHeader()->setDefaultSectionSize(Twips(kColumnTwips));
  // Follows from the font, so the font has to be set before this line.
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
  // Spans are kept by the view and not by the model, so they are applied anew after a reset. With
  // the view as context, the connection ends when the view is destroyed.
  QObject::connect(model, &QAbstractItemModel::modelReset, view, merge);
}

}  // namespace

// The two header rows stay in place: a second view of the same model covers the top of the
// grid's viewport and shows rows 0 and 1 while the meeting rows scroll beneath it.
ResultsGrid::ResultsGrid(Workbench& bench, QTableView* view, QObject* parent)
    : QObject(parent), bench_(bench), view_(view), model_(new ResultsModel(bench.document.Store(), this)) {
  // Both tables must be shaped alike, or the fixed rows would not line up with the columns beneath
  // them.
  ShapeGrid(view_, model_);
  header_ = new QTableView(view_);
  header_->setObjectName("fxgResultadosFixedRows");
  ShapeGrid(header_, model_);
  header_->setFrameShape(QFrame::NoFrame);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport_ = view_->viewport();
  headerViewport_ = header_->viewport();
  viewport_->installEventFilter(this);
  headerViewport_->installEventFilter(this);
  PlaceFixedRows();
}

void ResultsGrid::PlaceFixedRows() {
  // The geometry is relative to the grid, which is also the parent of the fixed rows, so it can be
  // used unconverted. Run again whenever the viewport is resized.
  const QRect area = view_->viewport()->geometry();
  header_->setGeometry(area.x(), area.y(), area.width(), kResultsHeaderRows * view_->rowHeight(0));
}

// Rebuilds the grid for player p from the meeting log, with genomes from Previous. The update
// comes last because its place is found from the filled rows.
void ResultsGrid::FillResults(int p) {
  const PopulationStore& s = bench_.document.Store();
  const Genome& g = s.genome[Previous][p];
  model_->SetCorner(p, UserColour(g), BugColour(g));
  model_->ClearRows(kResultsHeaderRows, model_->rowCount() - 1);
  const int meetings = s.memory.MoveCounter(p, -1);
  const bool moves = model_->ShowsMoves();
  int row = kResultsHeaderRows;
  for (int i = 1; i <= meetings; ++i) {
    const LoggedMeeting m = ReadLoggedMeeting(s, p, i);
    // A skipped entry leaves no gap, as the row advances only when one is written. If the second
    // of three meetings has role 0, the other two fill rows 2 and 3.
    if (m.role == 0) continue;
    const MeetingFromSide side = RecomputeFromSide(s, p, m);
    model_->SetRow(row++, ResultsModel::ShownRow(side.si, side.own.ci, side.own.ei, moves ? side.own.move : side.own.disp,
                                                 m.partner, side.partner.ci, side.partner.ei,
                                                 moves ? side.partner.move : side.partner.disp,
                                                 s.genome[Previous][m.partner]));
  }
  ShowUpdate();
}

// Empties the grid for a new generation while the corner keeps its player. The update goes first
// and its cells are unmerged, so that the coming meetings find ordinary rows.
void ResultsGrid::ClearGeneration(QColor back, QColor fore) {
  model_->SetUpdate(std::nullopt);
  MergeUpdateRows();
  // The last meeting row: with 10 meetings per generation they occupy rows 2 to 11.
  model_->ClearRows(kResultsHeaderRows, bench_.document.Store().settings.meetingsPerGeneration + 1);
  model_->SetCornerColours(back, fore);
}

void ResultsGrid::ShowUpdate() {
  const PopulationStore& s = bench_.document.Store();
  const auto decision = KeptDecision(s, model_->CornerPlayer());
  if (!decision) {
    model_->SetUpdate(std::nullopt);
  } else {
    const int neighbour = decision->neighbour;
    const bool inWorld = neighbour > 0 && neighbour < static_cast<int>(s.genome[Previous].size());
    const Genome& g = s.genome[Previous][inWorld ? neighbour : 0];
    model_->SetUpdate(ResultsModel::UpdateRows{model_->RowAfterMeetings(), *decision, UserColour(g), BugColour(g)});
  }
  MergeUpdateRows();
}

// Undoes the spans of the former update before merging the present one, since the update moves
// with the number of meetings. The fixed rows' table needs none of this, as it shows rows 0 and 1
// alone. Rows that have since vanished are passed over, and so are cells that are not merged,
// because Qt warns about a single-cell span where none exists.
void ResultsGrid::MergeUpdateRows() {
  for (int row : mergedUpdateRows_)
    for (int column : {0, kUpdateValueColumn})
      if (row < model_->rowCount() && view_->columnSpan(row, column) > 1) view_->setSpan(row, column, 1, 1);
  mergedUpdateRows_.clear();
  const auto& update = model_->Update();
  if (!update) return;
  for (int k = 0; k < model_->UpdateRowCount(); ++k) {
    const int row = update->first + k;
    if (k == 0) {
      view_->setSpan(row, 0, 1, kResultsColumns);
    } else {
      view_->setSpan(row, 0, 1, kUpdateValueColumn);
      view_->setSpan(row, kUpdateValueColumn, 1, kResultsColumns - kUpdateValueColumn);
    }
    mergedUpdateRows_.push_back(row);
  }
}

void ResultsGrid::ShowMeeting(const SelectedMeeting& m) {
  const bool moves = model_->ShowsMoves();
  // Moves count from 1, so move 1 goes to row 2, the first below the headers.
  model_->SetRow(kResultsHeaderRows + m.move - 1,
                 ResultsModel::ShownRow(m.si, m.ownCi, m.ownEi, moves ? m.ownMove : m.ownDisp, m.partner, m.partnerCi,
                                        m.partnerEi, moves ? m.partnerMove : m.partnerDisp,
                                        // the partner's genome as it plays: it is snapshot into
                                        // Previous only as the generation ends
                                        bench_.document.Store().genome[Current][m.partner]));
}

// A changed number of meetings resizes the table and so empties it; otherwise the rows stay. The
// index captions are refreshed in either case.
void ResultsGrid::RunSettingsFrozen(bool meetingsChanged) {
  if (meetingsChanged)
    model_->SetRowCount(bench_.document.Store().settings.meetingsPerGeneration + kResultsHeaderRows);
  model_->ShowIndexHeaders();
}

void ResultsGrid::ToggleDispMov() {
  model_->SetShowsMoves(!model_->ShowsMoves());
  FillResults(bench_.document.Store().run.selectedPlayer);
}

// Each click proposes the other RecordMode than the one the header names; the starting "Ci R"
// names none, so its first click proposes the mode not in force.
void ResultsGrid::ClickIndexHeader() {
  const Settings& settings = bench_.document.Store().settings;
  // With mode 0 in force and nothing proposed, the first click proposes 1, the next 0, then 1
  // again.
  bench_.document.ProposeRecordMode(1 - settings.proposedRecordMode.value_or(settings.recordMode));
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) PlaceFixedRows();
  // Mouse positions are relative to the viewport that was pressed, so the cell has to be looked up
  // in that viewport's own table.
  QTableView* grid = watched == viewport_ ? view_ : watched == headerViewport_ ? header_ : nullptr;
  if (grid && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = grid->indexAt(mouse->position().toPoint());
    if (index.isValid()) PressCell(index.row(), index.column(), mouse->button());
  }
  // The press is passed on, so the table still handles it as usual.
  return QObject::eventFilter(watched, event);
}

void ResultsGrid::PressCell(int row, int column, Qt::MouseButton button) {
  if (row == 1 && column == 1) {
    ClickIndexHeader();
  } else if (row == 1 && column == 3) {
    // Column 1 proposes a mode and column 3 switches between dispositions and moves; the rivals'
    // columns 5 and 7 show the same choices but do not react. Update rows are excluded below
    // because a press on a merged value reports column 4 as well, and OpenDetails would then close
    // an open details window.
    ToggleDispMov();
  } else if (column == 4 && row >= kResultsHeaderRows && !model_->UpdateRow(row)) {
    OpenDetails(row, button);
  }
}

void ResultsGrid::OpenDetails(int row, Qt::MouseButton button) {
  if (bench_.details) {
    bench_.details->close();
    DeleteWindow(bench_.details);
  }
  const ResultsModel::Row& clicked = model_->MeetingRow(row);
  if (!clicked.filled) return;
  // The same partner may be met more than once, so the meeting is identified by how many earlier
  // rows name that partner. With partners 5, 8, 5, clicking the third row gives 1 and clicking the
  // first gives 0.
  int occurrence = 0;
  for (int r = kResultsHeaderRows; r < row; ++r) {
    const ResultsModel::Row& earlier = model_->MeetingRow(r);
    if (earlier.filled && earlier.partner == clicked.partner) ++occurrence;
  }
  const int partner = clicked.partner;
  const int selected = bench_.document.Store().run.selectedPlayer;
  auto* details = new DetailsWindow(bench_, view_->window());
  bench_.details = details;
  // The left button puts the partner first and any other button the selected player; the
  // occurrence is the same for both.
  if (button == Qt::LeftButton)
    details->ExplainMeeting(partner, selected, occurrence);
  else
    details->ExplainMeeting(selected, partner, occurrence);
  details->show();
  PlaceBesideBoard(bench_, details);
  details->SetRecordCaptions(model_->IndexHeadersNameCooperation(), model_->Italic(1, 1));
}

}  // namespace zorlan::ui
