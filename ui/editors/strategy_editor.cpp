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
#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "strategies/fills.h"
#include "strategies/strategy_file.h"
#include "strategies/strategy_library.h"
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

// The record field each hsbCeroCien index edits; 5, 6 and 7 edit none.
float StrategyRecord::*const kFieldOf[] = {&StrategyRecord::senIC, &StrategyRecord::senIA, &StrategyRecord::senIP,
                                           &StrategyRecord::uncerCi, &StrategyRecord::uncerEi, nullptr,
                                           nullptr, nullptr, &StrategyRecord::valIC, &StrategyRecord::valIA,
                                           &StrategyRecord::valIP};

const char* const kFieldCaptions[] = {"Ci (Scs) sensibility", "Ei sensibility", "Si sensibility",
                                      "Ci (Success) without data", "Ei without data", "Justo para Ego = 0",
                                      "Justo para Ego = 1", "", "Ci (Scs) valuation", "Ei valuation",
                                      "Si valuation"};

// Neighbour check box at each place of the 5 x 5 square (-1: the empty centre).
constexpr int kNeighbourPlaces[5][5] = {
    {22, 23, 4, 5, 6}, {21, 15, 0, 1, 7}, {20, 14, -1, 2, 8}, {19, 13, 12, 3, 9}, {18, 17, 16, 11, 10}};

// Sets a bar to a raw position; when the bar does not move, its change actions run all the
// same, so the controls and entry 0 always agree.
void SetAndNotify(QScrollBar* bar, int position) {
  const int target = std::clamp(position, bar->minimum(), bar->maximum());
  if (target == bar->value())
    emit bar->valueChanged(target);
  else
    bar->setValue(target);
}

void SetAndNotify(VerticalBar* bar, int value) {
  const int clamped = std::clamp(value, bar->minimum(), bar->maximum());
  SetAndNotify(static_cast<QScrollBar*>(bar), bar->minimum() + bar->maximum() - clamped);
}

int Rounded(float value) { return RoundHalfEven(std::clamp(value, -1.0f, 256.0f)); }

QScrollBar* Horizontal(const QString& name, int minimum, int maximum, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setPageStep(10);
  bar->setValue(value);
  bar->setMinimumWidth(110);
  return bar;
}

// The captions of an Ego's points, each with its top-left corner where RenderPlot puts it.
std::vector<PlotText> PointTexts(const ResponsePoints& p) {
  const auto text = [](double x, double y, const char* caption, int value) {
    return PlotText{{x, y}, QString("%1%2").arg(caption).arg(value)};
  };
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

StrategyEditor::StrategyEditor(Workbench& bench, QWidget* parent) : QMainWindow(parent), bench_(bench) {
  setObjectName("frmFunciones");
  setWindowTitle("Cooperation and coordination functions");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget;
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildPlotSide());
  columns->addWidget(BuildListSide());
  setCentralWidget(central);
  BuildMenu();
  NameUncaptionedControls(this);
  // The design look: the plot's axes and grid, no strategy drawn and the colour boxes plain,
  // until a record is loaded into the controls.
  DrawResponseAxes(*plot_);
}

QWidget* StrategyEditor::BuildPlotSide() {
  auto* side = new QWidget;
  auto* column = new QVBoxLayout(side);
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

  irregular0_ = new QCheckBox("Irregular function 0");
  irregular0_->setObjectName("chkVerucktC");
  irregular1_ = new QCheckBox("Irregular function 1");
  irregular1_->setObjectName("chkVerucktD");
  copyLook_ = new QCheckBox("Copy how the bug looks like");
  copyLook_->setObjectName("chkCopia");
  const auto irregular = [this](uint8_t StrategyRecord::*flag) {
    return [this, flag](bool checked) {
      bench_.document.Store().library.entries[0].*flag = checked ? 1 : 0;
      if (!replotSuspended_) RenderPlot(plottedEgo_);
    };
  };
  connect(irregular0_, &QCheckBox::toggled, this, irregular(&StrategyRecord::irregular0));
  connect(irregular1_, &QCheckBox::toggled, this, irregular(&StrategyRecord::irregular1));
  connect(copyLook_, &QCheckBox::toggled, this,
          [this](bool checked) { bench_.document.Store().library.entries[0].copyLook = checked ? kCopyLookBit : 0; });
  auto* flags = new QHBoxLayout;
  flags->addWidget(irregular0_);
  flags->addWidget(irregular1_);
  flags->addWidget(copyLook_);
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
  const int order[] = {0, 1, 2, 8, 9, 10, 3, 4, 5, 6, kPaintChance};
  int line = 0;
  for (int i : order) {
    auto* box = new QLineEdit;
    box->setObjectName(QString("txtCeroCien%1").arg(i));
    box->setFixedWidth(60);
    auto* bar = Horizontal(QString("hsbCeroCien%1").arg(i), 0, 100, i == kPaintChance ? 100 : 0);
    box->setText(NumberText(static_cast<float>(bar->value()) / 100.0f));
    fields_[i] = new BoxSlider(box, bar, {100, -1, false}, &couplings_);
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) { FieldMoved(i, value); });
    QLabel* label = new QLabel(i == kPaintChance ? QString("Fill") : QString(kFieldCaptions[i]));
    grid->addWidget(label, line, 0);
    grid->addWidget(bar, line, 1);
    grid->addWidget(box, line, 2);
    ++line;
    if (i == 2) {
      total_ = new QLineEdit("0");
      total_->setObjectName("txtTotal");
      total_->setReadOnly(true);
      total_->setFixedWidth(60);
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
  type_ = new VerticalBar(0, 32);
  type_->setObjectName("vsbTipo");
  type_->setSingleStep(8);
  type_->setPageStep(8);
  type_->SetValue(8);
  depth_ = new VerticalBar(1, 7);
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
      neighbours_[slot] = new QCheckBox;
      neighbours_[slot]->setObjectName(QString("chkVecino%1").arg(slot));
      connect(neighbours_[slot], &QCheckBox::toggled, this, [this, slot](bool checked) {
        neighbourChecks_ = checked ? neighbourChecks_ | (1 << slot) : neighbourChecks_ & ~(1 << slot);
      });
      grid->addWidget(neighbours_[slot], row, column);
    }
  return frame;
}

QWidget* StrategyEditor::BuildColourFrame(int first, const QString& caption) {
  auto* frame = new QGroupBox(caption);
  auto* grid = new QGridLayout(frame);
  for (int k = first; k < first + 3; ++k) {
    auto* bar = Horizontal(QString("hsbColor%1").arg(k), 1, 255, 1);
    auto* box = new QLineEdit("1");
    box->setObjectName(QString("txtColor%1").arg(k));
    box->setMaximumWidth(45);
    colours_[k] = new BoxSlider(box, bar, {1, -1, false}, &couplings_);
    connect(bar, &QScrollBar::valueChanged, this, [this, k](int value) { ColourMoved(k, value); });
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

void StrategyEditor::FieldMoved(int index, int value) {
  StrategyRecord& w = bench_.document.Store().library.entries[0];
  if (kFieldOf[index]) w.*kFieldOf[index] = static_cast<float>(value);
  if (index <= 2) sensibilities_[index] = value;
  if (index <= 2) total_->setText(NumberText(((w.senIC + w.senIA) + w.senIP) / 100.0f));
}

// The search type moves in steps of 8; a thumb dragged between them snaps to the nearest, so
// the type never reaches into the depth bits.
void StrategyEditor::TypeMoved(int value) {
  const int snapped = RoundHalfEven(static_cast<float>(value) / 8.0f) * 8;
  if (snapped != value) {
    type_->SetValue(snapped);
    return;
  }
  uint8_t& searchByte = bench_.document.Store().library.entries[0].searchByte;
  searchByte = static_cast<uint8_t>((searchByte & 7) + value);
  ShowSearchText();
}

void StrategyEditor::DepthMoved(int value) {
  uint8_t& searchByte = bench_.document.Store().library.entries[0].searchByte;
  searchByte = static_cast<uint8_t>((searchByte & 56) + value);
  ShowSearchText();
}

void StrategyEditor::ShowSearchText() {
  searchText_->setText(QString("%1  -> %2").arg(type_->Value()).arg(depth_->Value()));
}

void StrategyEditor::ColourMoved(int k, int value) {
  bench_.document.Store().library.entries[0].colour[k] = static_cast<int16_t>(value);
  if (k >= 3)
    ColourBoxes();
  else if (!replotSuspended_)
    RenderPlot(plottedEgo_);
}

void StrategyEditor::ColourBoxes() {
  const auto& c = bench_.document.Store().library.entries[0].colour;
  for (BoxSlider* colour : colours_)
    ColourBox(colour->Box(), QColor(c[0], c[1], c[2]), QColor(c[3], c[4], c[5]));
}

void StrategyEditor::RebuildList() {
  list_->clear();
  list_->addItem("Del mapa");
  const StrategyLibrary& library = bench_.document.Store().library;
  for (int i = 1; i < ListItemCount(library); ++i) list_->addItem(QString::fromStdString(library.entries[i].name));
}

void StrategyEditor::TakeFromMap(int slot, int player) {
  const PopulationStore& s = bench_.document.Store();
  if (player < 0 || player >= static_cast<int>(s.genome[slot].size())) return;
  GenomeToRecord(bench_.document.Store(), player, slot, 0);
  ShowWorkingStrategy();
}

void StrategyEditor::ShowLibrary() {
  RebuildList();
  list_->setCurrentIndex(0);
}

void StrategyEditor::ShowWorkingStrategy() {
  RebuildList();
  list_->setCurrentIndex(0);
  LoadEntry(0);
}

void StrategyEditor::LoadEntry(int entry) { LoadRecord(bench_.document.Store().library.entries[entry]); }

void StrategyEditor::LoadRecord(StrategyRecord record) {
  StrategyRecord& w = bench_.document.Store().library.entries[0];
  record.name = w.name;
  w = record;
  replotSuspended_ = true;
  SetAndNotify(type_, record.searchByte & 56);
  SetAndNotify(depth_, record.searchByte & 7);
  const int order[] = {0, 1, 2, 8, 9, 10, 3, 4};
  for (int i : order) SetAndNotify(fields_[i]->Bar(), Rounded(record.*kFieldOf[i]));
  // The flags as the check boxes can show them: set or clear.
  w.copyLook = record.copyLook / kCopyLookBit != 0 ? kCopyLookBit : 0;
  w.irregular0 = record.irregular0 != 0 ? 1 : 0;
  w.irregular1 = record.irregular1 != 0 ? 1 : 0;
  copyLook_->setChecked(w.copyLook != 0);
  irregular0_->setChecked(w.irregular0 != 0);
  irregular1_->setChecked(w.irregular1 != 0);
  for (int b = 0; b < 24; ++b) neighbours_[b]->setChecked((record.neighbourMask >> b) & 1);
  for (int k : {0, 3, 1, 4, 2, 5}) SetAndNotify(colours_[k]->Bar(), Rounded(record.colour[k]));
  replotSuspended_ = false;
  RenderPlot(0);
}

Genome StrategyEditor::StoreSelected() {
  PopulationStore& s = bench_.document.Store();
  StrategyRecord& w = s.library.entries[0];
  w.neighbourMask = neighbourChecks_;
  Genome packed;
  RecordToGenome(w, packed);
  if (!s.genome[Current].empty()) s.genome[Current][0] = packed;
  return packed;
}

bool StrategyEditor::Select() {
  if (sensibilities_[0] + sensibilities_[1] + sensibilities_[2] != 100) {
    ShowMessage(this, "Info", "SenIC + SenIA + SenIP has to be = 1");
    return false;
  }
  StoreSelected();
  bench_.document.SelectStrategy();
  return true;
}

void StrategyEditor::AddToList() {
  StoreSelected();
  if (!bench_.document.MayChangeWorld()) return;
  if (!zorlan::AddToList(bench_.document.Store().library, name_->text().toStdString())) return;
  const int shown = list_->currentIndex();
  RebuildList();
  list_->setCurrentIndex(shown);
}

void StrategyEditor::RenderPlot(int ego) {
  plottedEgo_ = ego;
  const StrategyRecord& w = bench_.document.Store().library.entries[0];
  const QColor colour(w.colour[0], w.colour[1], w.colour[2]);
  plot_->Clear();
  DrawResponseAxes(*plot_);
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
  const int ego = buttons == Qt::LeftButton ? 0 : buttons == Qt::RightButton ? 1 : -1;
  const int ix = static_cast<int>(std::floor(at.x()));
  const int iy = static_cast<int>(std::floor(at.y()));
  if (ego < 0 || iy < 0 || iy > 100) return;
  ResponsePoints& p = bench_.document.Store().library.entries[0].ego[ego];
  const uint8_t y = static_cast<uint8_t>(iy);
  if (ix < 0) {
    p.y0 = y;
  } else if (ix > 100) {
    p.y3 = y;
  } else if (static_cast<float>(ix) >= p.x1 + static_cast<float>(p.x2 - p.x1) / 2.0f) {
    const int x2 = std::min(ix, 98);
    if (x2 <= p.x1) return;
    p.x2 = static_cast<uint8_t>(x2);
    p.y2 = y;
  } else {
    const int x1 = std::max(ix, 2);
    if (x1 >= p.x2) return;
    p.x1 = static_cast<uint8_t>(x1);
    p.y1 = y;
  }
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
  if (button == Qt::LeftButton)
    bench_.document.PaintWorkingStrategy(PaintChance());
  else
    bench_.document.FillWorld(kFillByPortions);
}

// The number in the painting-chance box; a text the bar refused counts as the bar's value.
float StrategyEditor::PaintChance() const {
  const BoxSlider* chance = fields_[kPaintChance];
  return ParseNumber(chance->Box()->text()).value_or(static_cast<float>(chance->Bar()->value()) / 100.0f);
}

void StrategyEditor::OpenFile() {
  const QString path = bench_.fileDialog->AskOpenPath(this, kStrategyFiles);
  if (path.isEmpty()) return;
  const auto read = LoadStrategyFile(LocalPath(path));
  if (const auto* problem = std::get_if<FileProblem>(&read)) {
    ShowMessage(this, "Aviso", QString::fromStdString(Describe(*problem)));
    return;
  }
  const StrategyFile& file = std::get<StrategyFile>(read);
  name_->setText(QString::fromStdString(file.name));
  LoadRecord(file.record);
  list_->setCurrentIndex(-1);
}

// Saving reports nothing: a cancelled dialog or a file that cannot be written leaves only the
// SelectedStrategy stored.
void StrategyEditor::SaveFileAs() {
  StoreSelected();
  const QString path = bench_.fileDialog->AskSavePath(this, kStrategyFiles);
  if (path.isEmpty()) return;
  SaveStrategyFile(LocalPath(path), bench_.document.Store().library.entries[0], name_->text().toStdString());
}

StrategyEditor& ShowStrategyEditor(Workbench& bench, bool afresh) {
  if (afresh) DeleteWindow(bench.editor.data());
  if (!bench.editor) bench.editor = new StrategyEditor(bench);
  bench.editor->show();
  bench.editor->raise();
  return *bench.editor;
}

}  // namespace zorlan::ui
