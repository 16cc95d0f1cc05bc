// The main window driven like a user: the lattice bars and their guard, the preview, "Start",
// File > "Open", the About box and closing the program.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "engine/program_version.h"
#include "engine/startup.h"
#include "strategies/strategy_library.h"
#include "ui/main/about_box.h"
#include "ui/main/main_window.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/workbench.h"
#include "main_window_fixture.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Arrow;
using testing::ClickArrow;

// Drives a real main window through clicks and menu choices and then reads the results back from
// two sides: the widgets found by object name, and the store in the bench's document. Lattice
// moves resize the world planned for next time and its preview, "Start" turns that plan into the
// open world with a new simulation window, and "Open" replaces both world and lattice from a file.
// The fixture's recorded file dialog supplies the path in place of a user, so a test sets
// files->answer before it chooses a menu entry that asks for a file.
class MainWindowTest : public testing::MainWindowFixture {
 protected:
  // The name must be the widget's exact object name: findChild gives null for an unknown one, and
  // the tests use the result directly.
  VerticalBar* Bar(const char* name) { return window->findChild<VerticalBar*>(name); }
  QString Text(const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
  // Asks the table for its model on each call, so a check after a move reads the model in use at
  // that moment.
  QAbstractItemModel* Preview() { return window->findChild<QTableView*>("fxgTablero")->model(); }
};

// A fresh start-up: the start-up lattice (3 x 3 entrepreneurs two cells apart) is built, and the
// World frame, the counts under it and the preview show the 9 x 9 world it makes.
TEST_F(MainWindowTest, OpensWithTheStartUpLatticeAndTheWorldItMakes) {
  // Nine rows follow from the other boxes: 3 entrepreneurs, each taking its own cell and a gap of
  // 2, make 3 x (2 + 1) = 9, and the columns likewise.
  const std::pair<const char*, const char*> boxes[] = {
      {"txtFilas", "9"}, {"txtColumnas", "9"}, {"txtFilEmp", "3"},
      {"txtColEmp", "3"}, {"txtDistFil", "2"}, {"txtDistCol", "2"}};
  for (const auto& [box, text] : boxes) EXPECT_EQ(Text(box), text) << box;
  EXPECT_EQ(Bar("vsbFilas")->Value(), 9);
  // One flag more than the 81 cells: players count from 1, so the flags of a world hold rows x
  // columns + 1 entries.
  EXPECT_EQ(bench.document.Store().lattice.flags.size(), size_t(82));
  EXPECT_EQ(Preview()->rowCount(), 9);
  EXPECT_EQ(Preview()->columnCount(), 9);
  EXPECT_EQ(window->findChild<QLabel*>("lblJugadores")->text(), "81 players of whom 9 are entrepreneurs");
  EXPECT_EQ(window->windowTitle(), "Main");
}

// The upper arrow has to increase the value. Two clicks take 3 to 5 and one click on the lower
// arrow brings it to 4, and the lattice in the store must follow the box.
TEST_F(MainWindowTest, UpperArrowRaisesAVerticalBar) {
  ClickArrow(Bar("vsbFilEmp"), Arrow::Up, 2);
  EXPECT_EQ(Text("txtFilEmp"), "5");
  ClickArrow(Bar("vsbFilEmp"), Arrow::Down);
  EXPECT_EQ(Text("txtFilEmp"), "4");
  EXPECT_EQ(bench.document.Store().lattice.rows, 4);
}

// No bar is touched first, so this covers the world that comes from the start-up lattice alone:
// "Start" must make 9 x 9 = 81 players out of it.
TEST_F(MainWindowTest, StartBeforeAnyLatticeMoveOpensTheWorldShown) {
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  ASSERT_FALSE(bench.simulation.isNull());
  EXPECT_TRUE(bench.simulation->isVisible());
  EXPECT_EQ(bench.document.Store().worldRows, 9);
  EXPECT_EQ(bench.document.Store().worldColumns, 9);
  EXPECT_EQ(bench.document.Store().playerCount, 81);
}

// Each lattice move builds the lattice and sets the world bars to the size it implies.
TEST_F(MainWindowTest, LatticeBarsSizeTheWorld) {
  // One step of the walk: the arrow of a bar, how often it is clicked, and the world and number of
  // entrepreneurs expected afterwards.
  struct Move {
    const char* bar;
    Arrow arrow;
    int times;
    int rows, columns, entrepreneurs;
  };
  // The moves add up, so their order matters: each row starts from the lattice the row before
  // left. The first makes 4 columns of 2 + 1 cells, 12 in all, with 3 x 4 = 12 entrepreneurs; the
  // third raises 3 rows by 21 to 24, which gives 24 x 2 = 48 world rows and 24 x 4 = 96
  // entrepreneurs.
  const Move moves[] = {
      {"vsbColEmp", Arrow::Up, 1, 9, 12, 12},   // 4 columns of gap 2
      {"vsbDistFil", Arrow::Down, 1, 6, 12, 12},  // 3 rows of gap 1
      {"vsbFilEmp", Arrow::Up, 21, 48, 12, 96},   // with gap 1 the rows reach 24: 48 rows
      {"vsbDistCol", Arrow::Up, 2, 48, 20, 96},   // gap 4: 4 columns of 5
  };
  for (const Move& m : moves) {
    ClickArrow(Bar(m.bar), m.arrow, m.times);
    EXPECT_EQ(Text("txtFilas"), QString::number(m.rows)) << m.bar;
    EXPECT_EQ(Text("txtColumnas"), QString::number(m.columns)) << m.bar;
    // The size goes into the fields for the next world; the open world's own worldRows and
    // worldColumns change only with "Start" or "Open", as LatticeMovesLeaveAnOpenWorldAlone shows
    // for "Start".
    EXPECT_EQ(bench.document.Store().nextWorldRows, m.rows) << m.bar;
    EXPECT_EQ(bench.document.Store().nextWorldColumns, m.columns) << m.bar;
    EXPECT_EQ(bench.document.Store().lattice.flags.size(), size_t(m.rows * m.columns + 1)) << m.bar;
    EXPECT_EQ(Preview()->rowCount(), m.rows) << m.bar;
    EXPECT_EQ(Preview()->columnCount(), m.columns) << m.bar;
    EXPECT_EQ(window->findChild<QLabel*>("lblJugadores")->text(),
              QString("%1 players of whom %2 are entrepreneurs").arg(m.rows * m.columns).arg(m.entrepreneurs))
        << m.bar;
  }
  // The last move changed only the column gap, so the 24 rows of entrepreneurs reached in the
  // third must still stand.
  EXPECT_EQ(Text("txtFilEmp"), "24");
}

// Widening the gap can make the present number of columns too wide for the world, and then the
// number of columns gives way, not the gap. At gap 4 each column takes 5 cells, so 19 would need
// 95; the count comes down to 8, which takes 8 x 5 = 40.
TEST_F(MainWindowTest, DistanceXWalksInColDownToEight) {
  ClickArrow(Bar("vsbDistCol"), Arrow::Down);     // gap 1
  ClickArrow(Bar("vsbColEmp"), Arrow::Up, 20);    // stops at 19: 38 columns
  // An assertion that ends the test, since the walk down means nothing unless it starts from 19.
  // Twenty clicks from 3 would give 23, so the guard has already held some of them back.
  ASSERT_EQ(Text("txtColEmp"), "19");
  ClickArrow(Bar("vsbDistCol"), Arrow::Up, 3);    // gap 4
  EXPECT_EQ(Text("txtDistCol"), "4");
  EXPECT_EQ(Text("txtColEmp"), "8");
  // Box, bar and store are checked apart, because the count was lowered by the move of another bar
  // and each of the three has to take over the new value.
  EXPECT_EQ(Bar("vsbColEmp")->Value(), 8);
  EXPECT_EQ(bench.document.Store().lattice.columns, 8);
  EXPECT_EQ(Text("txtColumnas"), "40");
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);  // 5 x 9 = 45 does not fit
  EXPECT_EQ(Text("txtColEmp"), "8");
  // A refused click must also leave the planned world as it was, not just the text in the box.
  EXPECT_EQ(bench.document.Store().nextWorldColumns, 40);
}

TEST_F(MainWindowTest, PreviewPaintsEntrepreneursRed) {
  // Attached before the moves, so the model is checked while its size changes to 12 columns and
  // back. In Fatal mode a breach of the model rules ends the program at once.
  QAbstractItemModelTester tester(Preview(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);
  ClickArrow(Bar("vsbColEmp"), Arrow::Down);  // back to 3, 3, 2, 2: a 9 x 9 world
  ASSERT_EQ(Preview()->rowCount(), 9);
  int red = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const QColor colour = Preview()->index(r, c).data(Qt::BackgroundRole).value<QColor>();
      // With a gap of 2 the pattern repeats every 3 cells and the entrepreneur sits in the middle
      // of its block: rows and columns 1, 4 and 7, counted from 0.
      const bool entrepreneur = r % 3 == 1 && c % 3 == 1;
      EXPECT_EQ(colour, entrepreneur ? QColor(255, 0, 0) : QColor(255, 255, 255)) << r << ", " << c;
      red += entrepreneur;
    }
  EXPECT_EQ(red, 9);
}

TEST_F(MainWindowTest, StartOpensTheSimulationWindowAfreshEachTime) {
  ClickArrow(Bar("vsbFilEmp"), Arrow::Up);  // 4 x 3 entrepreneurs: 12 rows, 9 columns
  auto* start = window->findChild<QPushButton*>("cmdVerPartidas");
  testing::Click(start);
  ASSERT_FALSE(bench.simulation.isNull());
  // A QPointer turns null when its window is destroyed, which is how the test sees below that the
  // second "Start" removed this window and did not merely hide it.
  QPointer<SimulationWindow> first = bench.simulation;
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(bench.document.Store().playerCount, 108);
  // The board shows the world with a margin that adds 4 in each direction: 12 + 4 = 16 rows and 9
  // + 4 = 13 columns.
  EXPECT_EQ(first->BoardCells()->rowCount(), 16);
  EXPECT_EQ(first->BoardCells()->columnCount(), 13);
  const auto genomes = bench.document.Store().genome[Current];
  testing::Click(start);
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(bench.simulation.isNull());
  EXPECT_TRUE(bench.simulation->isVisible());
  // The lattice is the same in both worlds, so differing genomes show that the players were drawn
  // anew.
  EXPECT_NE(bench.document.Store().genome[Current], genomes);
}

TEST_F(MainWindowTest, LatticeMovesLeaveAnOpenWorldAlone) {
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);  // 12 columns
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  ASSERT_FALSE(bench.simulation.isNull());
  // Kept from the open world, to show that the next lattice does not move its entrepreneurs.
  const auto flags = bench.document.Store().entrepreneurFlag;
  // The gap goes from 2 to 3, so 4 columns of 4 cells make 16. The open world stays at 12 columns
  // until "Start" is clicked again.
  ClickArrow(Bar("vsbDistCol"), Arrow::Up);  // 16 columns for the next world
  EXPECT_EQ(Text("txtColumnas"), "16");
  EXPECT_EQ(bench.document.Store().worldColumns, 12);
  EXPECT_EQ(bench.document.Store().playerCount, 108);
  EXPECT_EQ(bench.document.Store().entrepreneurFlag, flags);
  EXPECT_EQ(bench.simulation->BoardCells()->columnCount(), 16);  // 12 and the margin
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  EXPECT_EQ(bench.document.Store().worldColumns, 16);
  // Now the board follows the new world: 16 columns and the margin of 4.
  EXPECT_EQ(bench.simulation->BoardCells()->columnCount(), 20);
}

TEST_F(MainWindowTest, OpenAskedForAWorldFileAndCancelledChangesNothing) {
  // A copy of the whole store, so the comparison after the cancelled dialog covers every field its
  // equality looks at, not only the world's size.
  const PopulationStore before = bench.document.Store();
  files->answer.clear();
  testing::Choose(window.get(), "mnuAbrir");
  // Shows that the dialog was really asked for; without this the test would also pass if the menu
  // entry did nothing.
  ASSERT_EQ(files->opens.size(), 1u);
  EXPECT_EQ(files->opens[0].defaultSuffix, "dpt");
  EXPECT_EQ(files->opens[0].filter, "*.dpt|*.dpt");
  EXPECT_TRUE(bench.document.Store() == before);
  EXPECT_TRUE(bench.simulation.isNull());
}

// The genome fields a world file keeps: all but the Irregular bits.
Genome Kept(Genome g) {
  // The genome comes in by value, so clearing the bits here leaves the store's own player as it
  // is.
  g.irregularBits = 0;
  return g;
}

TEST_F(MainWindowTest, SaveAsAndOpenRoundTripThroughTheDialog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ClickArrow(Bar("vsbFilEmp"), Arrow::Up);  // 4 x 3 entrepreneurs: 12 rows, 9 columns
  auto* start = window->findChild<QPushButton*>("cmdVerPartidas");
  testing::Click(start);
  // A plain pointer, good only until the next "Start" below, which destroys this window; after
  // that the test goes back to bench.simulation.
  SimulationWindow* simulation = bench.simulation;
  // Two menu choices are set before saving, so that the round trip can show that they travel with
  // the file.
  testing::Choose(simulation, "mnuOpcion1");  // "Complete mutation (no gradual)"
  testing::Choose(simulation, "mnuRegla0");   // "Maxi Max"
  testing::Click(simulation->StartButton(), Qt::RightButton);
  const QString path = folder.filePath("world.dpt");
  files->answer = path;
  testing::Choose(simulation, "mnuGuardarComo");
  ASSERT_EQ(files->saves.size(), 1u);
  EXPECT_EQ(files->saves[0].defaultSuffix, "dpt");
  ASSERT_TRUE(QFileInfo::exists(path));
  // Taken before the next "Start" replaces the world, to compare with the players that come back
  // from the file.
  const auto saved = bench.document.Store().genome[Current];

  testing::Click(start);                     // another world, another lattice for the next
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);
  // The world now in the store must differ from the saved one, or the comparison after "Open"
  // would pass even if nothing had been read.
  ASSERT_NE(bench.document.Store().genome[Current], saved);
  QPointer<SimulationWindow> replaced = bench.simulation;
  testing::Choose(window.get(), "mnuAbrir");
  ASSERT_EQ(files->opens.size(), 1u);
  EXPECT_TRUE(replaced.isNull());
  ASSERT_FALSE(bench.simulation.isNull());
  ASSERT_EQ(bench.document.Store().playerCount, 108);
  // Players count from 1, so the loop runs to 108 inclusive and leaves out entry 0.
  for (int p = 1; p <= 108; ++p) EXPECT_EQ(Kept(bench.document.Store().genome[Current][p]), Kept(saved[p])) << p;
  EXPECT_TRUE(testing::MenuItem(bench.simulation, "mnuOpcion1")->isChecked());
  EXPECT_TRUE(testing::MenuItem(bench.simulation, "mnuRegla0")->isChecked());
  // The rules exclude each other: with rule 0 restored, rule 1 may not be checked as well.
  EXPECT_FALSE(testing::MenuItem(bench.simulation, "mnuRegla1")->isChecked());
  // The file carries its lattice: the bars show it again.
  const std::pair<const char*, const char*> boxes[] = {
      {"txtFilEmp", "4"}, {"txtColEmp", "3"}, {"txtDistFil", "2"},
      {"txtDistCol", "2"}, {"txtFilas", "12"}, {"txtColumnas", "9"}};
  for (const auto& [box, text] : boxes) EXPECT_EQ(Text(box), text) << box;
  EXPECT_EQ(Preview()->columnCount(), 9);
}

TEST_F(MainWindowTest, ARefusedFileShowsWhyAndTheWorldStays) {
  QTemporaryDir folder;
  // Leaves the start-up lattice and opens a world of 12 columns, so falling back to the start-up
  // state would show up as a change.
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  QPointer<SimulationWindow> simulation = bench.simulation;
  QFile broken(folder.filePath("broken.dpt"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The opening lines are followed by a line of words, so the reading fails after it has begun.
  broken.write(" 5  5 \r\n 1 1 4 3 3 1 0 1\r\n nonsense\r\n");
  broken.close();
  files->answer = broken.fileName();
  const PopulationStore before = bench.document.Store();
  // The menu choice is handed over as a function because the message box comes up while it runs;
  // the helper answers the box and returns what it showed, or nothing if none came.
  const auto message = testing::AnswerMessage([&] { testing::Choose(window.get(), "mnuAbrir"); });
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->title, "Aviso");
  EXPECT_TRUE(message->text.contains("broken.dpt")) << message->text.toStdString();
  EXPECT_TRUE(bench.document.Store() == before);
  // Compares the window itself: a new window over the same world would count as a change too.
  EXPECT_EQ(bench.simulation.data(), simulation.data());
  EXPECT_TRUE(simulation->isVisible());
}

// A hostile file's message shows its bytes escaped and its tags as text.
TEST_F(MainWindowTest, AHostileFileIsRefusedWithAMessageThatShowsItsBytesAsText) {
  files->answer = QString(ZORLAN_TEST_DATA) + "/hostile_escapes.dpt";
  const auto message = testing::AnswerMessage([&] { testing::Choose(window.get(), "mnuAbrir"); });
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->title, "Aviso");
  // Only the end is compared, because the message begins with a path that depends on where the
  // test data lies.
  EXPECT_TRUE(message->text.endsWith(
      "hostile_escapes.dpt:2: expected T1, a number, but found \"\\x1b[31m<b>ALERT</b>\\x07\\x1b[0m\"; the world "
      "was not loaded"))
      << message->text.toStdString();
  // Left to decide by itself, Qt may take text with tags for rich text; the plain format makes <b>
  // appear as written.
  EXPECT_EQ(message->format, Qt::PlainText);
  EXPECT_TRUE(bench.simulation.isNull());
}

// A file that ends after its players gives its world; the library stays and the box says so.
TEST_F(MainWindowTest, APartlyTakenFileOpensItsWorldAndSaysWhatWasLeft) {
  QTemporaryDir folder;
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  files->answer = folder.filePath("short.dpt");
  testing::Choose(bench.simulation, "mnuGuardarComo");
  QFile file(files->answer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  const qsizetype players = text.indexOf("\r\n\r\n[Estrategias]");
  // indexOf gives -1 when the mark is missing, and the cut below would then write a file that
  // tests something else.
  ASSERT_GT(players, 0);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The two extra bytes keep the line end of the last player. The empty line and everything from
  // [Estrategias] on are dropped.
  file.write(text.left(players + 2));
  file.close();
  const auto saved = bench.document.Store().genome[Current];
  // Renamed after the file was saved, so this name is found only in the store; it would be lost if
  // opening the cut file put another library in place.
  bench.document.Store().library.entries[3].name = "Kept";
  const StrategyLibrary library = bench.document.Store().library;
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));  // another world
  const auto message = testing::AnswerMessage([&] { testing::Choose(window.get(), "mnuAbrir"); });
  ASSERT_TRUE(message.has_value());
  EXPECT_TRUE(message->text.contains("short.dpt")) << message->text.toStdString();
  ASSERT_FALSE(bench.simulation.isNull());
  EXPECT_TRUE(bench.simulation->isVisible());
  for (int p = 1; p <= bench.document.Store().playerCount; ++p)
    EXPECT_EQ(Kept(bench.document.Store().genome[Current][p]), Kept(saved[p])) << p;
  EXPECT_TRUE(bench.document.Store().library == library);
}

// The main window's menu carries the save entries too, but they stay disabled there; the tests
// save through the simulation window's menu.
TEST_F(MainWindowTest, SaveEntriesAreUnavailable) {
  EXPECT_FALSE(testing::MenuItem(window.get(), "mnuGuardar")->isEnabled());
  EXPECT_FALSE(testing::MenuItem(window.get(), "mnuGuardarComo")->isEnabled());
  EXPECT_TRUE(testing::MenuItem(window.get(), "mnuAbrir")->isEnabled());
}

TEST_F(MainWindowTest, AboutShowsTitleVersionAndSaysSystemInfoIsNotAvailable) {
  testing::Choose(window.get(), "mnuAcerca");
  ASSERT_FALSE(bench.about.isNull());
  AboutBox* about = bench.about;
  EXPECT_TRUE(about->isVisible());
  // The box must not block the other windows while it is open.
  EXPECT_FALSE(about->isModal());
  EXPECT_EQ(about->windowTitle(), "Acerca de Zorlan");
  EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Zorlan");
  auto* version = about->findChild<QLabel*>("lblVersion");
  EXPECT_EQ(version->text(), QString("Versión ") + ZORLAN_PROJECT_VERSION);
  EXPECT_EQ(version->toolTip(), QString("Zorlan ") + ProgramVersion());
  // The icon is the desktop's drawing: its dark frame around the lattice's first, green cell.
  const QImage icon = about->findChild<QLabel*>("picIcon")->pixmap().toImage();
  // The size is settled first, so that the two points read below lie inside the image.
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.pixelColor(2, 16), QColor("#23303a"));
  EXPECT_EQ(icon.pixelColor(6, 6), QColor("#2e9d4a"));
  auto* systemInfo = about->findChild<QPushButton*>("cmdSysInfo");
  EXPECT_EQ(systemInfo->text(), "&System Info");
  const auto message = testing::AnswerMessage([&] { testing::Click(systemInfo); });
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, "La información del sistema no está disponible en este momento");
  // Answering the message closes only the message; the About box stays until its own OK.
  EXPECT_TRUE(about->isVisible());
  testing::Click(about->findChild<QPushButton*>("cmdOK"));
  EXPECT_FALSE(about->isVisible());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesEveryWindow) {
  ClickArrow(Bar("vsbColEmp"), Arrow::Up);
  testing::Click(window->findChild<QPushButton*>("cmdVerPartidas"));
  testing::Choose(window.get(), "mnuAcerca");
  // With this click four windows are open: main, simulation, About and neighbourhoods. Closing the
  // main one has to take the other three along.
  testing::Click(bench.simulation->NeighbourhoodsButton());
  ASSERT_FALSE(bench.neighbourhoods.isNull());
  window->close();
  QApplication::processEvents();
  // Goes through every top-level widget Qt still knows, not just the four opened here. A window
  // may still exist as long as it is not visible.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// Controls without a caption of their own are reached by their control names, captioned ones by
// their captions.
TEST(Accessibility, ControlsAreNamedForScreenReaders) {
  testing::WorldOnScreen world;
  // The About box and the neighbourhoods window have to be open before the table below is built,
  // since it copies their pointers from the bench at that moment.
  testing::Choose(world.main.get(), "mnuAcerca");
  testing::Click(world.simulation->NeighbourhoodsButton());
  const std::pair<QWidget*, std::vector<std::pair<const char*, const char*>>> windows[] = {
      {world.main.get(),
       {{"vsbFilas", "vsbFilas"}, {"txtFilas", "txtFilas"}, {"vsbDistCol", "vsbDistCol"},
        {"txtColEmp", "txtColEmp"}, {"fxgTablero", "fxgTablero"}, {"cmdVerPartidas", "Start"}}},
      {world.simulation,
       {{"txtIter", "txtIter"}, {"hsbIter", "hsbIter"}, {"fxgTablero", "fxgTablero"},
        {"fxgResultados", "fxgResultados"}, {"txtSeleccionada", "txtSeleccionada"},
        {"cmdEmpezarJuego", "cmdEmpezarJuego"}, {"cmdBuscar", "cmdBuscar"},
        {"cmdNuevo", "New"}, {"chkSen0", "Ci Sen"}}},
      {world.bench.neighbourhoods,
       {{"hsbRepes", "hsbRepes"}, {"txtVecino5", "txtVecino5"}, {"txtEstadistica0", "txtEstadistica0"},
        {"optTipo3", " 3)    8 random neighbours"}}},
      {world.bench.about, {{"picIcon", "picIcon"}, {"cmdOK", "OK"}}},
  };
  for (const auto& [window, controls] : windows) {
    // Catches a window that did not open, before findChild is called on it.
    ASSERT_NE(window, nullptr);
    for (const auto& [control, name] : controls) {
      auto* widget = window->findChild<QWidget*>(control);
      ASSERT_NE(widget, nullptr) << control;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(accessible, nullptr) << control;
      // This is the name that a screen reader gets from Qt, so a control with neither caption nor
      // name of its own would show up here as a mismatch.
      EXPECT_EQ(accessible->text(QAccessible::Name), name) << control;
    }
  }
}

}  // namespace
}  // namespace zorlan::ui
