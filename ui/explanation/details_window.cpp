/*
 * Shows the meetings of two players as a coloured table, with side boxes for the explained move,
 * the averages and the selected player's update. ExplainMeeting gets the explanation from the
 * population store, hands finished rows to DetailsModel, fills the boxes and remembers the pair,
 * so that ExplainAgain can repeat it and a click on a player label can open the editor.
 * DetailsModel keeps its row count apart from its rows, and its own methods count the header as
 * grid row 0. The scroll position waits in pendingTopRow_ until the window is visible.
 */
#include "ui/explanation/details_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "engine/number_text.h"
#include "ui/document_connections.h"
#include "ui/editor_link.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui/widgets/text_room.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

const std::array<QString, kDetailsColumns> kHeaders = {
    "", "Rival", "Sub rival", "", "Dispositions", "Moves", "Coop R", "Equality", "", "Pay Offs"};
// Column 8 has width 0 and stays closed; its header and texts are empty, but it keeps its place so
// that the later column indexes hold.
constexpr std::array<int, kDetailsColumns> kColumnTwips = {950, 950, 950, 950, 1150, 1150, 1150, 1150, 0, 1150};
// The widest text of each column: a 192nd move that is also the 192nd in its role, players up
// to 2000, pairs of numbers with three decimals, the header the caller may write in column 6.
const std::array<QStringList, kDetailsColumns> kWidestTexts = {
    {{"192 (1) -> 192"}, {"2000", "Rival"}, {"2000", "Sub rival"}, {"192 (2) -> 192"},
     {"0.888 - 0.888", "Dispositions"}, {"0.888 - 0.888", "Moves"}, {"-0.888", "Success R"},
     {"0.888", "Equality"}, {}, {"-8.888 - -8.888", "Pay Offs"}}};
constexpr int kGridWidthTwips = 9975;
// The red marking starts here, so the columns before it, with the two players in their own
// colours, stay readable in a red row.
constexpr int kRedFirstColumn = 4;
constexpr int kRowsAboveRed = 32;
constexpr int kUpdateDecimals = 3;  // as the grid's numbers
constexpr int kUpdateTop = 7320;    // below "R's current move"
// The update frame's boxes, by field.
constexpr std::array<const char*, kUpdateFieldCount> kUpdateBoxNames = {"txtVecinoSorteado", "txtPagosVecino",
                                                                        "txtProbabilidad", "txtSorteo", "txtCopio"};
const QColor kFixedBack(212, 208, 200);

QString Number(float x) { return QString::fromStdString(ShortestText(x)); }
QString Pair(float a, float b) { return Number(a) + " - " + Number(b); }

// Turns one explained row into the texts and colours of a grid row, in the order of kHeaders. The
// colours come from the Previous genomes of player a and of the row's partner.
DetailsModel::Row RowOf(const PopulationStore& s, int a, const ExplainedRow& e) {
  const Genome& ga = s.genome[Previous][a];
  const Genome& gq = s.genome[Previous][e.partner];
  DetailsModel::Row row;
  row.text = {QString("%1 (%2) -> %3").arg(e.move).arg(e.role).arg(e.movesInRole),
              QString::number(a),
              QString::number(e.partner),
              QString("%1 (%2) -> %3").arg(e.partnerMove).arg(3 - e.role).arg(e.partnerMovesInRole),
              Pair(e.own.disp, e.other.disp),
              Pair(e.own.move, e.other.move),
              Number(e.ci),
              Number(e.ei),
              QString(),
              Pair(e.ownPayoff, e.otherPayoff)};
  row.ownBack = UserColour(ga);
  row.ownText = BugColour(ga);
  row.partnerBack = UserColour(gq);
  row.partnerText = BugColour(gq);
  row.boldRecord = e.boldRecord;
  return row;
}

// Creates a child widget with its object name and a geometry given in twips, which Twips converts.
// The parent owns it, and positions are relative to that parent.
template <typename W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
  return w;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 735,
                int height = 375) {
  auto* label = Place<QLabel>(parent, name, left, top, width, height);
  label->setText(text);
  // The word wrap is also the mark by which the window's constructor picks the labels to fit in
  // height.
  label->setWordWrap(true);
  return label;
}

QLineEdit* Box(QWidget* parent, const char* name, int left, int top, int width = 735, int height = 285) {
  auto* box = Place<QLineEdit>(parent, name, left, top, width, height);
  box->setReadOnly(true);
  return box;
}

}  // namespace

DetailsModel::DetailsModel(QObject* parent)
    : QAbstractTableModel(parent), headers_(kHeaders), font_(ProgramFont("MS Sans Serif", 8.25)) {}

// The count includes the header row: 193 gives 192 model rows, and 0 or 1 gives none. It does not
// touch rows_, so there may be more grid rows than filled ones; those show as empty.
void DetailsModel::SetRowCount(int rows) {
  beginResetModel();
  rowCount_ = std::max(rows - 1, 0);
  endResetModel();
}

void DetailsModel::SetRows(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Column 6 is the only header that changes. The text goes into the model's own copy, so kHeaders
// keeps its values.
void DetailsModel::SetRecordHeader(const QString& text, bool italic) {
  headers_[6] = text;
  recordItalic_ = italic;
  emit headerDataChanged(Qt::Horizontal, 6, 6);
}

void DetailsModel::SetHeadersUpright() {
  recordItalic_ = false;
  emit headerDataChanged(Qt::Horizontal, 0, kDetailsColumns - 1);
}

QString DetailsModel::Text(int gridRow, int column) const {
  if (gridRow == 0) return headers_[column];
  const size_t r = gridRow - 1;
  // A grid row past the filled ones gives an empty text instead of reading outside rows_.
  return r < rows_.size() ? rows_[r].text[column] : QString();
}

bool DetailsModel::Bold(int gridRow, int column) const {
  // For grid row 0 the unsigned r wraps to a huge value; the gridRow > 0 test below keeps the
  // header out.
  const size_t r = gridRow - 1;
  return gridRow > 0 && r < rows_.size() && rows_[r].boldRecord && (column == 6 || column == 7);
}

bool DetailsModel::Italic(int gridRow, int column) const { return gridRow == 0 && column == 6 && recordItalic_; }

QColor DetailsModel::Background(int gridRow, int column) const {
  const size_t r = gridRow - 1;
  // The header must be answered before r is used, because r has wrapped for grid row 0. Column 0
  // looks like the header in every row.
  if (gridRow == 0 || column == 0) return kFixedBack;
  if (r >= rows_.size()) return Qt::white;
  const Row& row = rows_[r];
  // Red comes before the column colours, and Foreground makes the same test, so a red cell gets
  // white text.
  if (row.red && column >= kRedFirstColumn) return QColor(255, 0, 0);
  if (column == 1) return row.ownBack;
  if (column == 2) return row.partnerBack;
  return Qt::white;
}

QColor DetailsModel::Foreground(int gridRow, int column) const {
  const size_t r = gridRow - 1;
  if (gridRow == 0 || r >= rows_.size()) return Qt::black;
  const Row& row = rows_[r];
  if (row.red && column >= kRedFirstColumn) return Qt::white;
  // The text colour is passed through ReadableOn together with the background that Background
  // returns for the same cell.
  if (column == 1) return ReadableOn(row.ownText, row.ownBack);
  if (column == 2) return ReadableOn(row.partnerText, row.partnerBack);
  return Qt::black;
}

int DetailsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int DetailsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kDetailsColumns; }

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
  // Qt counts the rows without the header, while the methods here count it as row 0: model row 0
  // is grid row 1.
  const int r = index.row() + 1, c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Text(r, c);
    case Qt::BackgroundRole:
      return Background(r, c);
    case Qt::ForegroundRole:
      return Foreground(r, c);
    case Qt::FontRole: {
      QFont font = font_;
      font.setBold(Bold(r, c));
      return font;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  switch (role) {
    case Qt::DisplayRole:
      return headers_[section];
    case Qt::FontRole: {
      QFont font = font_;
      // Grid row 0 stands for the header, so the horizontal header and the cells share the same
      // rules.
      font.setItalic(Italic(0, section));
      return font;
    }
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------------------

DetailsWindow::DetailsWindow(Workbench& bench, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench), model_(new DetailsModel(this)) {
  setObjectName("frmDetalles");
  setWindowTitle("Interactions details");
  setFont(ProgramFont("MS Sans Serif", 8.25));
  BuildControls();
  for (QLabel* label : findChildren<QLabel*>())
    if (label->wordWrap()) HeightForText(label);
  // The controls right of the grid move over by as much as the grid grew to hold its texts.
  const int growth = grid_->width() - Twips(kGridWidthTwips);
  // Direct children only: the controls inside a frame move along with it and would otherwise be
  // shifted twice. The growth is never negative, because BuildControls does not make the grid
  // narrower than its first width.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (control != grid_) control->move(control->x() + growth, control->y());
  // The height without a taller update frame; ShowUpdate goes back to it and never sets less.
  classicHeight_ = Twips(8820);
  setFixedSize(Twips(12300) + growth, classicHeight_);
  ConnectToDocument(*this);
}

void DetailsWindow::BuildControls() {
  grid_ = Place<QTableView>(this, "fxgDetalles", 120, 120, kGridWidthTwips, 8535);
  grid_->setFont(ProgramFont("MS Sans Serif", 8.25));
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  QHeaderView* header = grid_->horizontalHeader();
  // Without a minimum of 0 the header would not let column 8 close completely.
  header->setMinimumSectionSize(0);
  header->setSectionResizeMode(QHeaderView::Fixed);
  // Columns are measured in bold, since the record and equality cells can be bold and are wider
  // then.
  QFont bold = grid_->font();
  bold.setBold(true);
  grid_->setUpdatesEnabled(false);
  for (int c = 0; c < kDetailsColumns; ++c) {
    // A width of 0 means a closed column and is kept; the others get the larger of the room for
    // their widest texts and the room for their header.
    const int least = Twips(kColumnTwips[c]);
    header->resizeSection(c, least == 0 ? 0
                                        : std::max(ColumnWidthFor(grid_, bold, kWidestTexts[c], least),
                                                   HeaderRoomFor(header, grid_->font(), kWidestTexts[c]).width()));
  }
  grid_->setUpdatesEnabled(true);
  // The frame and the vertical scroll bar are added to the columns, so that the full width of the
  // columns fits beside the bar.
  const int width = header->length() + 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  grid_->resize(std::max(grid_->width(), width), grid_->height());

  auto* frame = Place<QGroupBox>(this, "fraComoSeVe", 10200, 240, 1932, 1815);
  Caption(frame, "lblComo", "How the player", 240, 240, 1500, 375);
  numSubRival_ = Caption(frame, "lblNumSubRival", " Sub", 600, 600, 732, 252);
  Caption(frame, "lblValoro", "saw the moves of", 120, 960, 1700, 375);
  numRival_ = Caption(frame, "lblNumRival", "Rival", 600, 1320, 732, 252);
  for (QLabel* label : {numSubRival_, numRival_}) {
    label->setFont(ProgramFont("MS Sans Serif", 9.75, true));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    // Labels have no click signal, so the window watches their events and handles the press in
    // eventFilter.
    label->installEventFilter(this);
  }

  Caption(this, "lblProf", "Search type:", 10200, 2280, 1000);
  searchType_ = Box(this, "txtProf", 11280, 2280, 732, 288);
  averageCi_ = Caption(this, "lblMediaIc", "Average coop R", 10320, 3840);
  Caption(this, "lblMediaIa", "Average equality R", 11280, 3840);
  meanCi_ = Box(this, "txtMediaIc", 10320, 4320);
  meanEi_ = Box(this, "txtMediaIa", 11280, 4320);
  for (QLineEdit* box : {meanCi_, meanEi_}) box->setFont(ProgramFont("MS Sans Serif", 8.25, true));

  auto* red = Place<QGroupBox>(this, "frmFilaRoja", 10200, 4800, 1935, 2415);
  red->setTitle("R's current move");
  Caption(red, "lblExitoEstimado", "Estimated success", 120, 360);
  estimatedSuccess_ = Box(red, "txtExitoEstimado", 120, 840);
  Caption(red, "lblEquidadEstimada", "Estimated equality", 1080, 360);
  estimatedEquality_ = Box(red, "txtEquidadEstimada", 1080, 840);
  Caption(red, "lblExitoReal", "Actual success", 120, 1440);
  actualSuccess_ = Box(red, "txtExitoReal", 120, 1920);
  Caption(red, "lblEquidadReal", "Actual equality", 1080, 1440);
  actualEquality_ = Box(red, "txtEquidadReal", 1080, 1920);

  // The height of 0 is only a start; ShowUpdate sizes the frame from its layout once it knows
  // which fields are visible.
  update_ = Place<QGroupBox>(this, "fraActualizacion", 10200, kUpdateTop, 1935, 0);
  auto* fields = new QGridLayout(update_);
  fields->setVerticalSpacing(1);
  // Empty texts are enough here, as only the captions are needed to build the frame.
  const UpdateTexts none;
  for (int f = 0; f < kUpdateFieldCount; ++f) {
    updateCaptions_[f] = new QLabel(UpdateFields(none)[f].caption, update_);
    updateBoxes_[f] = new QLineEdit(update_);
    updateBoxes_[f]->setObjectName(kUpdateBoxNames[f]);
    updateBoxes_[f]->setReadOnly(true);
    // Each field takes two layout rows, the caption above its box: field 0 uses rows 0 and 1,
    // field 1 rows 2 and 3. The notice follows below the last box.
    fields->addWidget(updateCaptions_[f], 2 * f, 0);
    fields->addWidget(updateBoxes_[f], 2 * f + 1, 0);
  }
  notUpdated_ = new QLabel(kNotUpdatedText, update_);
  notUpdated_->setObjectName("lblSinActualizar");
  notUpdated_->setWordWrap(true);
  fields->addWidget(notUpdated_, 2 * kUpdateFieldCount, 0);
  update_->hide();
}

// Shows the kept decision of the store's selected player, or hides the frame and restores the
// classic height when there is none. A decision without updates shows the notice in place of the
// fields.
void DetailsWindow::ShowUpdate() {
  const PopulationStore& s = bench_.document.Store();
  const int p = s.run.selectedPlayer;
  const auto decision = KeptDecision(s, p);
  update_->setVisible(decision.has_value());
  if (!decision) {
    setFixedHeight(classicHeight_);
    return;
  }
  const UpdateTexts texts = UpdateTextsOf(*decision, kUpdateDecimals);
  update_->setTitle(QString("%1 %2: %3").arg(kUpdateOfCaption).arg(p).arg(QString::fromStdString(texts.rule)));
  const bool updated = decision->updates > 0;
  const auto values = UpdateFields(texts);
  for (int f = 0; f < kUpdateFieldCount; ++f) {
    updateCaptions_[f]->setText(values[f].caption);
    updateCaptions_[f]->setVisible(updated);
    updateBoxes_[f]->setVisible(updated);
    // Hidden boxes are emptied too, so they do not hold the values of an earlier decision.
    updateBoxes_[f]->setText(updated ? QString::fromStdString(values[f].value) : QString());
  }
  notUpdated_->setVisible(!updated);
  // The neighbour drawn in its colours, as the grid shows a partner.
  const int q = decision->neighbour;
  // Starts from the palette of box 1, which is never coloured here. If the neighbour is 0 or
  // outside the population, box 0 thus loses the colours of the neighbour shown before.
  QPalette palette = updateBoxes_[1]->palette();
  if (q > 0 && q < static_cast<int>(s.genome[Previous].size())) {
    const Genome& g = s.genome[Previous][q];
    palette.setColor(QPalette::Base, UserColour(g));
    palette.setColor(QPalette::Text, ReadableOn(BugColour(g), UserColour(g)));
  }
  updateBoxes_[0]->setPalette(palette);
  // Has to come after the fields were shown or hidden, because the layout's height depends on what
  // is visible.
  update_->resize(update_->width(), update_->sizeHint().height());
  // The window grows only when the frame with its margin reaches below the classic height.
  setFixedHeight(std::max(classicHeight_, update_->geometry().bottom() + Twips(120)));
}

// Writes the player's number on the label in that player's Previous colours. The number indexes
// the genomes directly, so it must name an existing player.
void DetailsWindow::ShowPlayer(QLabel* label, int player) {
  const Genome& g = bench_.document.Store().genome[Previous][player];
  label->setText(QString::number(player));
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, UserColour(g));
  palette.setColor(QPalette::WindowText, ReadableOn(BugColour(g), UserColour(g)));
  label->setPalette(palette);
}

void DetailsWindow::ExplainMeeting(int a, int b, int occurrence) {
  const PopulationStore& s = bench_.document.Store();
  const MeetingExplanation e = ExplainMeetingOf(s, a, b, occurrence);
  std::vector<DetailsModel::Row> rows;
  rows.reserve(e.rows.size());
  for (const ExplainedRow& row : e.rows) rows.push_back(RowOf(s, a, row));
  // explainedRow counts from 1, and 0 means that no row is marked: 5 marks rows[4]. The marking
  // has to precede SetRows, which takes the vector over.
  if (e.explainedRow > 0) rows[e.explainedRow - 1].red = true;
  model_->SetRows(std::move(rows));

  if (e.overlay) {
    if (s.settings.recordMode == 1) {
      estimatedSuccess_->setText(Number(e.observedCi));
      actualSuccess_->setText(Number(e.actualCi));
    }
    estimatedEquality_->setText(Number(e.observedEi));
    actualEquality_->setText(Number(e.actualEi));
  }
  QFont meanFont = meanCi_->font();
  // Averages that rest on an assumption are shown in italics, and upright again at the next
  // explanation without one.
  meanFont.setItalic(e.assumed);
  if (e.explainedRow > 0) {
    meanCi_->setText(Number(e.estimate.ci));
    meanEi_->setText(Number(e.estimate.ei));
  }
  meanCi_->setFont(meanFont);
  meanEi_->setFont(meanFont);
  searchType_->setText(QString("%1  -> %2").arg(e.searchType).arg(e.depth));
  // Kept for ExplainAgain and for clicks on the two player labels.
  rival_ = a;
  subRival_ = b;
  occurrence_ = occurrence;
  ShowPlayer(numSubRival_, b);
  ShowPlayer(numRival_, a);
  ShowUpdate();

  // Leaves 32 rows in view above the red one: explained row 40 is model row 39, and the top
  // becomes 40 - 32 - 1 = 7. Up to row 32 the table starts at the top.
  pendingTopRow_ = e.explainedRow > kRowsAboveRed ? e.explainedRow - kRowsAboveRed - 1 : 0;
  grid_->setCurrentIndex(QModelIndex());
  // A hidden window keeps the position, and showEvent applies it.
  if (isVisible()) ScrollToPending();
}

void DetailsWindow::ExplainAgain() {
  const int players = bench_.document.Store().playerCount;  // the world may have been replaced since
  // A 0 in either number means there is no pair to repeat. The upper bound matters when a smaller
  // world replaced the one explained, as the old numbers would index past its players.
  if (rival_ != 0 && subRival_ != 0 && rival_ <= players && subRival_ <= players)
    ExplainMeeting(rival_, subRival_, occurrence_);
}

// The caption above the average and the header of column 6 name the same record, so both get their
// wording and slant here.
void DetailsWindow::SetRecordCaptions(bool cooperation, bool italic) {
  averageCi_->setText(cooperation ? "Average Coop R" : "Average Success R");
  QFont font = averageCi_->font();
  font.setItalic(italic);
  averageCi_->setFont(font);
  model_->SetRecordHeader(cooperation ? "Coop R" : "Success R", italic);
}

void DetailsWindow::RunSettingsFrozen(int meetings) {
  // One more than the meetings, because SetRowCount counts the header: 192 meetings pass 193 and
  // give 192 rows.
  model_->SetRowCount(meetings + 1);
  model_->SetHeadersUpright();
  QFont font = averageCi_->font();
  font.setItalic(false);
  averageCi_->setFont(font);
}

// Grid row number at the top of the view, with the header as 0. rowAt gives -1 when there is no
// row there, so an empty table returns 0.
int DetailsWindow::FirstShownRow() const { return grid_->rowAt(0) + 1; }

void DetailsWindow::ScrollToPending() {
  // -1 means nothing is waiting; 0 is a real position, the top of the table. Resetting it
  // afterwards keeps a later show from undoing the user's own scrolling.
  if (pendingTopRow_ < 0) return;
  grid_->verticalScrollBar()->setValue(pendingTopRow_);
  pendingTopRow_ = -1;
}

void DetailsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ScrollToPending();
}

bool DetailsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == numRival_ || watched == numSubRival_)) {
    // The editor opens on the Previous generation, the same one that the labels take their colours
    // from.
    OpenEditorOnPlayer(bench_, Previous, watched == numRival_ ? rival_ : subRival_, false);
    // The press is used up here and does not reach the label; other events go on to the base
    // class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorlan::ui
