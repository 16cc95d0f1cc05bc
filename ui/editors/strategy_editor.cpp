/*
 * Edits one strategy, entry 0 of the document's library, called the working strategy. Number
 * boxes, flags, search bars and plot drags write to it as they change, while the neighbour ticks
 * wait in the extras binder until StoreSelected writes them. A strategy from the list, the map or
 * a file comes in through LoadRecord, which fits it to the controls, stores it and redraws. Adding
 * to the list and saving call StoreSelected first, and Select does so once the three sensibilities
 * sum to 100. RenderPlot draws from the store, so an edit has to be stored before it is shown.
 */
#include "ui/editors/strategy_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/generation_memory.h"
#include "engine/number_text.h"
#include "strategies/field_ranges.h"
#include "strategies/fills.h"
#include "strategies/strategy_file.h"
#include "strategies/strategy_library.h"
#include "ui/document_connections.h"
#include "ui/editors/distribution_window.h"
#include "ui/editors/function_plot.h"
#include "ui/exports/image_export.h"
#include "ui/main/message_box.h"
#include "ui/selected_strategy.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace zorlan::ui {

const FileKind kStrategyFiles{"est", "*.est|*.est"};

namespace {

using Extras = StrategyEditor::Extras;

// The working strategy's fields in the editor, in this order: the boxes hsbCeroCien 0..4 and
// 8..10, the six colours, then the three flags.
enum RecordField { kSenIC, kSenIA, kSenIP, kUncerCi, kUncerEi, kValIC, kValIA, kValIP, kFirstColour };
enum ExtraField { kFairForEgo0, kFairForEgo1, kPaintChance };
constexpr int kColours = 6;
constexpr int32_t kNeighbourBits = (1 << kSlotCount) - 1;

// A percentage of the record shown as a fraction in hsbCeroCien(index).
template <float StrategyRecord::*member>
NumberField<StrategyRecord> Fraction(const char* caption, int index) {
  // The record holds percentages and the box shows fractions, so the range is divided by 100 as
  // well. Typing 0.257 gives 25.7, which is rounded and stored as 26.
  constexpr NumberRange kShown{kRecordPercentRange.lowest / 100.0f, kRecordPercentRange.highest / 100.0f};
  return {caption, QString("CeroCien%1").arg(index), [](const StrategyRecord& r) { return r.*member / 100.0f; },
          [](StrategyRecord& r, float v) { r.*member = static_cast<float>(RoundHalfEven(v * 100.0f)); }, 100, kShown};
}

std::vector<NumberField<StrategyRecord>> RecordNumbers() {
  using R = StrategyRecord;
  // The index is the number in the control's name and not the position in this list: "Ci (Scs)
  // valuation" is CeroCien8 but field kValIC, which is 5. Numbers 5 to 7 belong to ExtraNumbers.
  std::vector<NumberField<R>> fields = {
      Fraction<&R::senIC>("Ci (Scs) sensibility", 0),      Fraction<&R::senIA>("Ei sensibility", 1),
      Fraction<&R::senIP>("Si sensibility", 2),            Fraction<&R::uncerCi>("Ci (Success) without data", 3),
      Fraction<&R::uncerEi>("Ei without data", 4),         Fraction<&R::valIC>("Ci (Scs) valuation", 8),
      Fraction<&R::valIA>("Ei valuation", 9),              Fraction<&R::valIP>("Si valuation", 10)};
  // The colours follow the eight fractions, so colour k is field kFirstColour + k, and colour 5 is
  // field 13.
  for (int k = 0; k < kColours; ++k)
    fields.push_back({"", QString("Color%1").arg(k), [k](const R& r) { return static_cast<float>(r.colour[k]); },
                      [k](R& r, float v) { r.colour[k] = static_cast<int16_t>(RoundHalfEven(v)); }, 1, kColourRange});
  return fields;
}

std::vector<CheckField<StrategyRecord>> RecordChecks() {
  using R = StrategyRecord;
  return {{"Irregular function 0", "VerucktC", [](const R& r) { return r.irregular0 != 0; },
           [](R& r, bool on) { r.irregular0 = on ? 1 : 0; }},
          {"Irregular function 1", "VerucktD", [](const R& r) { return r.irregular1 != 0; },
           [](R& r, bool on) { r.irregular1 = on ? 1 : 0; }},
          {"Copy how the bug looks like", "Copia", [](const R& r) { return r.copyLook / kCopyLookBit != 0; },
           [](R& r, bool on) { r.copyLook = on ? kCopyLookBit : 0; }}};
}

std::vector<NumberField<Extras>> ExtraNumbers() {
  return {{"Justo para Ego = 0", "CeroCien5", [](const Extras& e) { return e.fair[0]; },
           [](Extras& e, float v) { e.fair[0] = v; }, 100, kFractionRange},
          {"Justo para Ego = 1", "CeroCien6", [](const Extras& e) { return e.fair[1]; },
           [](Extras& e, float v) { e.fair[1] = v; }, 100, kFractionRange},
          {"Fill", "CeroCien7", [](const Extras& e) { return e.paintChance; },
           [](Extras& e, float v) { e.paintChance = v; }, 100, kFractionRange}};
}

std::vector<CheckField<Extras>> NeighbourChecks() {
  std::vector<CheckField<Extras>> fields;
  // Slot b is bit b of the mask: ticking slot 3 turns a mask of 5 into 13, and clearing it gives 5
  // again.
  for (int b = 0; b < kSlotCount; ++b)
    fields.push_back({"", QString("Vecino%1").arg(b), [b](const Extras& e) { return ((e.neighbours >> b) & 1) != 0; },
                      [b](Extras& e, bool on) { e.neighbours = on ? e.neighbours | (1 << b) : e.neighbours & ~(1 << b); }});
  return fields;
}

// The controls as a window opens: every bar at its minimum, nothing ticked.
StrategyRecord DesignRecord() {
  StrategyRecord r;
  r.colour.fill(static_cast<int16_t>(kColourRange.lowest));
  return r;
}

// What the plot draws of a record beside its points: the function colour and the flags.
auto Drawn(const StrategyRecord& r) { return std::tuple(r.colour[0], r.colour[1], r.colour[2], r.irregular0, r.irregular1); }

constexpr BoxRules kEditorBoxes{100, -1, false};

// Neighbour check box at each place of the 5 x 5 square (-1: the empty centre).
constexpr int kNeighbourPlaces[5][5] = {
    {22, 23, 4, 5, 6}, {21, 15, 0, 1, 7}, {20, 14, -1, 2, 8}, {19, 13, 12, 3, 9}, {18, 17, 16, 11, 10}};

// The captions of an Ego's points, each with its top-left corner where RenderPlot puts it.
std::vector<PlotText> PointTexts(const ResponsePoints& p) {
  const auto text = [](double x, double y, const char* caption, int value) {
    return PlotText{{x, y}, QString("%1%2").arg(caption).arg(value)};
  };
  // The captions of a point form two lines with y over x, below the axis for the first point and
  // above 100 for the second. y0 stands at the left edge and y3 just right of the grid. With x1 =
  // 30 its texts start at 25, and with y0 = 40 that text has its top at 42.5.
  return {text(p.x1 - 5, -12.5, "x1 = ", p.x1), text(p.x1 - 5, -7.5, "y1 = ", p.y1),
          text(p.x2 - 5, 107.5, "x2 = ", p.x2), text(p.x2 - 5, 112.5, "y2 = ", p.y2),
          text(-15, p.y0 + 2.5, "y0 = ", p.y0),  text(101.25, p.y3 + 2.5, "y3 = ", p.y3)};
}

// Points as far right and as high as the plot's editing lets them go.
constexpr ResponsePoints kFarthestPoints{100, 97, 100, 98, 100, 100};

QPushButton* Button(const QString& caption, const QString& name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

}  // namespace

StrategyEditor::StrategyEditor(Workbench& bench, QWidget* parent)
    : QMainWindow(parent),
      bench_(bench),
      record_(RecordNumbers(), RecordChecks(), kEditorBoxes, &couplings_,
              [this](const auto& change) { RecordEdited(change); }),
      extras_(ExtraNumbers(), NeighbourChecks(), kEditorBoxes, &couplings_, [](const auto&) {}) {
  setObjectName("frmFunciones");
  setWindowTitle("Cooperation and coordination functions");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget;
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildPlotSide());
  columns->addWidget(BuildListSide());
  setCentralWidget(central);
  BuildMenu();
  record_.ShowAll(DesignRecord());
  extras_.ShowAll({});
  ShowTotal();
  NameUncaptionedControls(this);
  // The design look: the plot's axes and grid, no strategy drawn and the colour boxes plain,
  // until a record is loaded into the controls.
  DrawResponseAxes(*plot_);
  ConnectToDocument(*this);
}

QWidget* StrategyEditor::BuildPlotSide() {
  auto* side = new QWidget;
  auto* column = new QVBoxLayout(side);
  // Top is greater than bottom, so y grows upwards. The margin round 0..100 holds the point
  // captions, and a drag into the left or right margin moves y0 or y3.
  plot_ = new FunctionPlot(-15, 115, 115, -20);
  plot_->setObjectName("pcbFuncion");
  plot_->setMinimumSize(455, 470);
  plot_->MakeRoomFor(PointTexts(kFarthestPoints));
  connect(plot_, &FunctionPlot::Dragged, this, &StrategyEditor::Drag);
  AddImageMenu(bench_, *plot_, ExportView::EditorPlot, true);
  column->addWidget(plot_, 1);

  const char* const viewCaptions[] = {"General", "Cooperación (Ego = 0)", "Coordinación (Ego = 1)"};
  auto* views = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    views_[i] = new QRadioButton(viewCaptions[i]);
    views_[i]->setObjectName(QString("opt%1").arg(i));
    connect(views_[i], &QRadioButton::clicked, this, [this] { RenderPlot(plottedEgo_); });
    views->addWidget(views_[i]);
  }
  views_[0]->setChecked(true);
  column->addLayout(views);

  auto* flags = new QHBoxLayout;
  for (int k = 0; k < 3; ++k) flags->addWidget(record_.Check(k));
  column->addLayout(flags);

  auto* colours = new QHBoxLayout;
  colours->addWidget(BuildColourFrame(0, " R G B back color (function)"));
  colours->addWidget(BuildColourFrame(3, " R G B font color (bug)"));
  column->addLayout(colours);
  return side;
}

QWidget* StrategyEditor::BuildListSide() {
  auto* side = new QWidget;
  auto* column = new QVBoxLayout(side);
  list_ = new QComboBox;
  list_->setObjectName("cmbEstrategias");
  list_->addItem("Del mapa");
  connect(list_, &QComboBox::activated, this, &StrategyEditor::LoadEntry);
  name_ = new QLineEdit("Write the strategy's name here");
  name_->setObjectName("txtNombre");
  name_->installEventFilter(this);
  column->addWidget(list_);
  column->addWidget(name_);

  auto* add = Button("Add to list", "cmdAgregar");
  connect(add, &QPushButton::clicked, this, &StrategyEditor::AddToList);
  auto* select = Button("Select", "cmdSeleccionar");
  connect(select, &QPushButton::clicked, this, &StrategyEditor::Select);
  fill_ = Button("Fill", "cmdLlenar");
  // Watched for mouse presses because the left and right buttons fill in different ways, and
  // clicked does not report the right one.
  fill_->installEventFilter(this);
  auto* distribute = Button("Distribute %", "cmdDistribuir");
  connect(distribute, &QPushButton::clicked, this, [this] { ShowDistributionWindow(bench_); });
  auto* ok = Button("OK", "cmdAceptar");
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  auto* restore = Button("Restore", "cmdRestaurar");  // has no action
  auto* buttons = new QGridLayout;
  buttons->addWidget(add, 0, 0);
  buttons->addWidget(select, 0, 1);
  buttons->addWidget(distribute, 1, 0);
  buttons->addWidget(fill_, 1, 1);
  buttons->addWidget(ok, 2, 0);
  buttons->addWidget(restore, 2, 1);
  column->addLayout(buttons);

  column->addWidget(BuildIndexFrame());
  auto* lower = new QHBoxLayout;
  lower->addWidget(BuildSearchFrame());
  lower->addWidget(BuildNeighbourFrame());
  column->addLayout(lower);
  column->addStretch();
  return side;
}

QWidget* StrategyEditor::BuildIndexFrame() {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  grid->setVerticalSpacing(1);
  // The boxes in hsbCeroCien order 0, 1, 2, 8, 9, 10, 3, 4, 5, 6, 7, the total after the
  // sensibilities.
  const std::pair<bool, int> order[] = {{true, kSenIC},   {true, kSenIA},        {true, kSenIP},
                                        {true, kValIC},   {true, kValIA},        {true, kValIP},
                                        {true, kUncerCi}, {true, kUncerEi},      {false, kFairForEgo0},
                                        {false, kFairForEgo1}, {false, kPaintChance}};
  int line = 0;
  for (const auto& [ofRecord, k] : order) {
    QLabel* label = ofRecord ? record_.Caption(k) : extras_.Caption(k);
    QScrollBar* bar = ofRecord ? record_.Bar(k) : extras_.Bar(k);
    QLineEdit* box = ofRecord ? record_.Box(k) : extras_.Box(k);
    box->setFixedWidth(60);
    bar->setMinimumWidth(110);
    grid->addWidget(label, line, 0);
    grid->addWidget(bar, line, 1);
    grid->addWidget(box, line, 2);
    ++line;
    if (ofRecord && k == kSenIP) {
      total_ = new QLineEdit("0");
      total_->setObjectName("txtTotal");
      total_->setReadOnly(true);
      total_->setFixedWidth(60);
      // The total takes a row of its own: the sensibilities fill rows 0 to 2, this is row 3, and
      // line++ makes the valuations start at row 4.
      grid->addWidget(total_, line++, 2);
    }
  }
  return frame;
}

QWidget* StrategyEditor::BuildSearchFrame() {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  auto* caption = new QLabel("Search type");
  caption->setObjectName("lblProf");
  type_ = new VerticalBar(static_cast<int>(kSearchTypeRange.lowest), static_cast<int>(kSearchTypeRange.highest));
  type_->setObjectName("vsbTipo");
  type_->setSingleStep(kSearchTypeStep);
  type_->setPageStep(kSearchTypeStep);
  // Both bars get their start values before valueMoved is connected, so building the frame cannot
  // write them into the stored search byte.
  type_->SetValue(8);
  depth_ = new VerticalBar(static_cast<int>(kDepthRange.lowest), static_cast<int>(kDepthRange.highest));
  depth_->setObjectName("vsbProf");
  depth_->SetValue(7);
  for (VerticalBar* bar : {type_, depth_}) bar->setMinimumHeight(90);
  connect(type_, &VerticalBar::valueMoved, this, &StrategyEditor::TypeMoved);
  connect(depth_, &VerticalBar::valueMoved, this, &StrategyEditor::DepthMoved);
  searchText_ = new QLineEdit;
  searchText_->setObjectName("txtProf");
  searchText_->setReadOnly(true);
  searchText_->setMaximumWidth(70);
  ShowSearchText();
  grid->addWidget(caption, 0, 0, 1, 2);
  grid->addWidget(type_, 1, 0);
  grid->addWidget(depth_, 1, 1);
  grid->addWidget(searchText_, 2, 0, 1, 2);
  return frame;
}

QWidget* StrategyEditor::BuildNeighbourFrame() {
  auto* frame = new QGroupBox;
  auto* grid = new QGridLayout(frame);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      const int slot = kNeighbourPlaces[row][column];
      if (slot < 0) continue;
      grid->addWidget(extras_.Check(slot), row, column);
    }
  return frame;
}

QWidget* StrategyEditor::BuildColourFrame(int first, const QString& caption) {
  auto* frame = new QGroupBox(caption);
  auto* grid = new QGridLayout(frame);
  for (int k = first; k < first + 3; ++k) {
    QScrollBar* bar = record_.Bar(kFirstColour + k);
    QLineEdit* box = record_.Box(kFirstColour + k);
    bar->setMinimumWidth(110);
    box->setMaximumWidth(45);
    grid->addWidget(bar, k - first, 0);
    grid->addWidget(box, k - first, 1);
  }
  return frame;
}

void StrategyEditor::BuildMenu() {
  QMenu* file = menuBar()->addMenu("File");
  QAction* open = file->addAction("Open");
  open->setObjectName("mnuAbrir");
  connect(open, &QAction::triggered, this, &StrategyEditor::OpenFile);
  QAction* saveAs = file->addAction("Save as");
  saveAs->setObjectName("mnuGuardarComo");
  connect(saveAs, &QAction::triggered, this, &StrategyEditor::SaveFileAs);
}

void StrategyEditor::RecordEdited(const FieldBinder<StrategyRecord>::Change& change) {
  // Has to be a copy: EditWorkingStrategy changes entry 0 itself, and a reference would compare
  // the entry with itself.
  const StrategyRecord before = bench_.document.Store().library.entries[0];
  bench_.document.EditWorkingStrategy(change);
  const StrategyRecord& after = bench_.document.Store().library.entries[0];
  ShowTotal();
  // The curves use colours 0 to 2 and the irregular flags, so a change there calls for a full
  // redraw. A change of the font colour, 3 to 5, affects just the boxes. The points are not
  // compared, since no field of record_ changes them.
  if (Drawn(after) != Drawn(before))
    RenderPlot(plottedEgo_);
  else if (after.colour != before.colour)
    ColourBoxes();
}

// Takes the sum from the controls and not from the store, so it also works in the constructor,
// before a record is loaded. Percentages of 50, 30 and 20 show as 1.
void StrategyEditor::ShowTotal() {
  const StrategyRecord& r = record_.Shown();
  total_->setText(NumberText(((r.senIC + r.senIA) + r.senIP) / 100.0f));
}

// The search type moves in steps of 8; a thumb dragged between them snaps to the nearest, so
// the type never reaches into the depth bits.
void StrategyEditor::TypeMoved(int value) {
  // A thumb at 13 gives 13 / 8 = 1.625, rounded to 2, so it snaps to 16.
  const int snapped = RoundHalfEven(static_cast<float>(value) / kSearchTypeStep) * kSearchTypeStep;
  if (snapped != value) {
    type_->SetValue(snapped);
    return;
  }
  // Keeps bits 0 to 2, the depth, and replaces the type in bits 3 to 5.
  EditSearchByte(7, value);
}

void StrategyEditor::DepthMoved(int value) { EditSearchByte(56, value); }

// The SearchByte's bits `keep` stay, the bar's value takes the others.
void StrategyEditor::EditSearchByte(uint8_t keep, int value) {
  // The value has to lie outside the kept bits, or the addition would carry into them. With the
  // byte at 21 (type 16, depth 5), moving the depth to 3 gives (21 & 56) + 3 = 19.
  bench_.document.EditWorkingStrategy(
      [&](StrategyRecord& w) { w.searchByte = static_cast<uint8_t>((w.searchByte & keep) + value); });
  ShowSearchText();
}

void StrategyEditor::ShowSearchText() {
  searchText_->setText(QString("%1  -> %2").arg(type_->Value()).arg(depth_->Value()));
}

void StrategyEditor::ColourBoxes() {
  const auto& c = bench_.document.Store().library.entries[0].colour;
  for (int k = 0; k < kColours; ++k)
    ColourBox(record_.Box(kFirstColour + k), QColor(c[0], c[1], c[2]), QColor(c[3], c[4], c[5]));
}

namespace {

// Row 0 stands for entry 0 and row i for library entry i, which lets LoadEntry use the combo box's
// row as an entry index.
QStringList ListNames(const StrategyLibrary& library) {
  QStringList names{"Del mapa"};
  for (int i = 1; i < ListItemCount(library); ++i) names << QString::fromStdString(library.entries[i].name);
  return names;
}

}  // namespace

void StrategyEditor::RebuildList() {
  list_->clear();
  list_->addItems(ListNames(bench_.document.Store().library));
}

void StrategyEditor::ShowListNames() {
  const QStringList names = ListNames(bench_.document.Store().library);
  QStringList listed;
  for (int i = 0; i < list_->count(); ++i) listed << list_->itemText(i);
  if (names == listed) return;
  // Saved because clearing the list loses it. The minimum below covers a list that has become
  // shorter: with four rows left, row 5 becomes row 3. A value of -1, no selection, stays -1.
  const int shown = list_->currentIndex();
  RebuildList();
  list_->setCurrentIndex(std::min(shown, list_->count() - 1));
}

// slot has to be a valid index into the genomes. A player outside the slot's list, as with an
// empty slot, leaves the editor as it was.
void StrategyEditor::TakeFromMap(int slot, int player) {
  const PopulationStore& s = bench_.document.Store();
  if (player < 0 || player >= static_cast<int>(s.genome[slot].size())) return;
  const StrategyRecord taken = GenomeToRecord(s.genome[slot][player]);
  RebuildList();
  list_->setCurrentIndex(0);
  LoadRecord(taken);
}

void StrategyEditor::ShowLibrary() {
  RebuildList();
  list_->setCurrentIndex(0);
}

// setCurrentIndex does not emit activated, so the record has to be loaded explicitly. Loading
// entry 0 into itself fits it to the controls and refreshes them.
void StrategyEditor::ShowWorkingStrategy() {
  RebuildList();
  list_->setCurrentIndex(0);
  LoadEntry(0);
}

void StrategyEditor::LoadEntry(int entry) { LoadRecord(bench_.document.Store().library.entries[entry]); }

// Entry 0 takes the record as the controls can show it, and every control shows it.
void StrategyEditor::LoadRecord(StrategyRecord record) {
  // 56 covers bits 3 to 5, and 7 covers bits 0 to 2: a byte of 29 splits into type 24 and depth 5.
  // The clamps hold both to what the bars can show.
  const int type = std::clamp(record.searchByte & 56, type_->minimum(), type_->maximum());
  const int depth = std::clamp(record.searchByte & 7, depth_->minimum(), depth_->maximum());
  record = record_.Showable(record);
  // Entry 0 keeps its own name; the name that came with the loaded record is dropped.
  record.name = bench_.document.Store().library.entries[0].name;
  record.searchByte = static_cast<uint8_t>(type + depth);
  // The record was passed by value, so this also works when its source is entry 0 itself.
  bench_.document.EditWorkingStrategy([&](StrategyRecord& w) { w = record; });
  record_.ShowAll(record);
  // Starts from the extras shown, so the fair values and the paint chance keep their settings and
  // just the ticks change.
  Extras extras = extras_.Shown();
  extras.neighbours = record.neighbourMask & kNeighbourBits;
  extras_.Show(extras);
  type_->SetValue(type);
  depth_->SetValue(depth);
  ShowSearchText();
  ShowTotal();
  RenderPlot(0);
}

// The ticks have to be stored before packing, or the genome would carry the old neighbour mask.
// The genome also replaces player 0 of the Current slot, unless that slot is empty.
Genome StrategyEditor::StoreSelected() {
  PopulationStore& s = bench_.document.Store();
  bench_.document.EditWorkingStrategy([&](StrategyRecord& w) { w.neighbourMask = extras_.Shown().neighbours; });
  Genome packed;
  RecordToGenome(s.library.entries[0], packed);
  if (!s.genome[Current].empty()) s.genome[Current][0] = packed;
  return packed;
}

bool StrategyEditor::Select() {
  const StrategyRecord& shown = record_.Shown();
  // The test for exactly 100 works in float because typed percentages are rounded to whole
  // numbers: 33 + 33 + 34 hits 100, while a sum of fractions could miss 1 by rounding. On refusal
  // nothing is stored or selected.
  if ((shown.senIC + shown.senIA) + shown.senIP != 100.0f) {
    ShowMessage(this, "Info", "SenIC + SenIA + SenIP has to be = 1");
    return false;
  }
  StoreSelected();
  bench_.document.SelectStrategy();
  return true;
}

void StrategyEditor::AddToList() {
  StoreSelected();
  const std::string name = name_->text().toStdString();
  // The qualifier reaches the free function, which this method's own name would otherwise hide.
  bench_.document.EditLibrary([&](StrategyLibrary& library) { zorlan::AddToList(library, name); });
}

void StrategyEditor::RenderPlot(int ego) {
  // Remembered so that RecordEdited and the view buttons can redraw with the same Ego's captions.
  plottedEgo_ = ego;
  const StrategyRecord& w = bench_.document.Store().library.entries[0];
  const QColor colour(w.colour[0], w.colour[1], w.colour[2]);
  plot_->Clear();
  DrawResponseAxes(*plot_);
  // Both curves are drawn each time, Ego 0 solid and Ego 1 dashed; the ego argument chooses just
  // whose points get captions below.
  DrawResponseCurve(*plot_, w.ego[0], w.irregular0 != 0, colour);
  DrawResponseCurve(*plot_, w.ego[1], w.irregular1 != 0, colour, true);
  plot_->SetPenWidth(6);
  for (const ResponsePoints& p : w.ego) {
    plot_->Dot({double(p.x1), double(p.y1)}, colour);
    plot_->Dot({double(p.x2), double(p.y2)}, colour);
  }
  for (const PlotText& t : PointTexts(w.ego[ego])) plot_->Text(t.topLeft, t.text);
  ColourBoxes();
}

// A drag that would put x1 at or beyond x2 is refused: the cubic is not defined there.
void StrategyEditor::Drag(QPointF at, Qt::MouseButtons buttons) {
  // The comparison is with the whole set of buttons, so a drag with both held matches neither and
  // is ignored, as is a move with none.
  const int ego = buttons == Qt::LeftButton ? 0 : buttons == Qt::RightButton ? 1 : -1;
  // floor and not a plain cast: -0.3 has to become -1, left of the axis, where a cast would give
  // 0.
  const int ix = static_cast<int>(std::floor(at.x()));
  const int iy = static_cast<int>(std::floor(at.y()));
  if (ego < 0 || iy < 0 || iy > 100) return;
  // Works on a copy, so a refused drag leaves the stored points as they were.
  ResponsePoints p = bench_.document.Store().library.entries[0].ego[ego];
  const uint8_t y = static_cast<uint8_t>(iy);
  // Left of the axis the drag sets y0, and right of 100 it sets y3. In between it moves the nearer
  // inner point: with x1 = 20 and x2 = 61 the middle is 40.5, so 40 moves x1 and 41 moves x2.
  if (ix < 0) {
    p.y0 = y;
  } else if (ix > 100) {
    p.y3 = y;
  } else if (static_cast<float>(ix) >= p.x1 + static_cast<float>(p.x2 - p.x1) / 2.0f) {
    // x2 goes no further than 98, so a drag to 100 sets 98. The limit can bring it down to x1 or
    // below when x1 is 98 or more, and then the drag is refused.
    const int x2 = std::min(ix, 98);
    if (x2 <= p.x1) return;
    p.x2 = static_cast<uint8_t>(x2);
    p.y2 = y;
  } else {
    // x1 goes no lower than 2. With x1 = 0 and x2 = 2, a drag to 0 is raised to 2, meets x2 and is
    // refused.
    const int x1 = std::max(ix, 2);
    if (x1 >= p.x2) return;
    p.x1 = static_cast<uint8_t>(x1);
    p.y1 = y;
  }
  bench_.document.EditWorkingStrategy([&](StrategyRecord& w) { w.ego[ego] = p; });
  RenderPlot(ego);
}

bool StrategyEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusIn) SelectOnFocus(name_, -1);
  if (watched == fill_ && event->type() == QEvent::MouseButtonPress)
    Fill(static_cast<QMouseEvent*>(event)->button());
  return QMainWindow::eventFilter(watched, event);
}

void StrategyEditor::Fill(Qt::MouseButton button) {
  Select();
  if (!WorldExists(bench_.document.Store())) return;
  // The left button paints the working strategy with the chance set in the extras; another button
  // fills the world by portions.
  if (button == Qt::LeftButton)
    bench_.document.PaintWorkingStrategy(extras_.Shown().paintChance);
  else
    bench_.document.FillWorld(kFillByPortions);
}

void StrategyEditor::OpenFile() {
  const QString path = bench_.fileDialog->AskOpenPath(this, kStrategyFiles);
  if (!path.isEmpty()) OpenStrategyFile(path);
}

void StrategyEditor::OpenStrategyFile(const QString& path) {
  const auto read = LoadStrategyFile(LocalPath(path));
  // On a failed read the message is the whole effect: name, controls and store keep their
  // contents.
  if (const auto* problem = std::get_if<FileProblem>(&read)) {
    ShowMessage(this, "Aviso", QString::fromStdString(Describe(*problem)));
    return;
  }
  const StrategyFile& file = std::get<StrategyFile>(read);
  name_->setText(QString::fromStdString(file.name));
  LoadRecord(file.record);
  // The record comes from a file and matches no row, so none is shown as chosen.
  list_->setCurrentIndex(-1);
}

// Saving reports nothing: a cancelled dialog or a file that cannot be written leaves only the
// SelectedStrategy stored.
void StrategyEditor::SaveFileAs() {
  // Done before the dialog, so the file written below includes the current neighbour ticks.
  StoreSelected();
  const QString path = bench_.fileDialog->AskSavePath(this, kStrategyFiles);
  if (path.isEmpty()) return;
  SaveStrategyFile(LocalPath(path), bench_.document.Store().library.entries[0], name_->text().toStdString());
}

// An open editor is reused with its contents unless afresh is set, in which case the old window is
// destroyed and a new one takes its place.
StrategyEditor& ShowStrategyEditor(Workbench& bench, bool afresh) {
  if (afresh) DeleteWindow(bench.editor.data());
  if (!bench.editor) bench.editor = new StrategyEditor(bench);
  bench.editor->show();
  bench.editor->raise();
  return *bench.editor;
}

}  // namespace zorlan::ui
