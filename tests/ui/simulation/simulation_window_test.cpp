// The simulation window driven like a user: menus and their check marks, the iterations bar,
// the start button's buttons and focus, "New", and the board it draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "player_views_test_support.h"
#include "strategies/strategy_library.h"
#include "ui/editors/payoffs_window.h"
#include "ui/main/main_window.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/selected_strategy.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/history_timeline.h"
#include "ui/simulation/simulation_window.h"
#include "ui/simulation/speed_control.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/workbench.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;
using testing::Click;
using testing::MenuItem;

// Works the window's menus, buttons, bars and board, and after each act compares what the window
// shows with what the document's store holds. The single-generation buttons act at once, while a
// run started with the left button needs the event loop to turn, so those tests wait on the
// generation counter. The tests of painting go further and compare pixels: CellAsDrawn and
// CompareCell check single cells against a reference drawing, and ExpectScreenShowsTheStore checks
// the whole board as it stands on the screen.
class SimulationWindowTest : public ::testing::Test {
 protected:
  bool Checked(const char* item) { return MenuItem(window, item)->isChecked(); }
  // The number completes the object name: IndexBox(2) finds "chkSen2".
  QCheckBox* IndexBox(int i) { return window->findChild<QCheckBox*>(QString("chkSen%1").arg(i)); }
  QString Text(const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
  QString Caption(const char* name) { return window->findChild<QLabel*>(name)->text(); }
  // Returns a reference, so every call sees the present settings. A test that needs the earlier
  // state has to copy it into a Settings of its own first.
  const Settings& settings() const { return bench.document.Store().settings; }

  // Declared first because the two members below are initialised from it. The window pointer is
  // taken once and does not follow a replacement: after a new window is opened, go through
  // bench.simulation.
  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(SimulationWindowTest, OpensWithItsControlsAndTheBoardOfTheWorld) {
  EXPECT_EQ(window->objectName(), "frmPartidas");
  EXPECT_EQ(window->windowTitle(), "World");
  EXPECT_EQ(window->NeighbourhoodFrame()->title(), " Previous state of a neighbourhood ");
  EXPECT_EQ(window->ResultsGrid()->objectName(), "fxgResultados");
  EXPECT_EQ(window->SelectedStrategyBox()->text(), "0   0   0");
  const std::pair<QPushButton*, const char*> buttons[] = {
      {window->PayoffsButton(), "Pay offs"}, {window->CooperationButton(), "Cooper."},
      {window->NewButton(), "New"},          {window->FillButton(), "Fill"},
      {window->NeighbourhoodsButton(), "Neighb."}};
  for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), caption);
  EXPECT_EQ(window->GenerationTimer()->interval(), 3);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
  EXPECT_EQ(Caption("lblVida"), "survive: 0");
  EXPECT_EQ(Caption("lblReproduccion"), "reproduce: 0");
  EXPECT_EQ(Caption("lblVivirHoy"), "surv. today: 0");

  BoardModel* board = window->BoardCells();
  // The 13 rows and columns are the 9 by 9 world with two more on each side, and those outer ones
  // are hidden. The world's cells therefore run from index 2 to 10.
  ASSERT_EQ(board->rowCount(), 13);
  ASSERT_EQ(board->columnCount(), 13);
  for (int row : {0, 1, 11, 12}) EXPECT_TRUE(window->Board()->isRowHidden(row)) << row;
  for (int column : {0, 1, 11, 12}) EXPECT_TRUE(window->Board()->isColumnHidden(column)) << column;
  EXPECT_FALSE(window->Board()->isRowHidden(2));
  EXPECT_EQ(window->Board()->columnWidth(2), 22);
  EXPECT_EQ(window->Board()->rowHeight(2), 12);
  const Genome& player41 = bench.document.Store().genome[Current][41];
  // The middle of the world: four full rows of 9 and four cells come before it, 4 * 9 + 4 = 40, so
  // the player there is number 41.
  const QModelIndex cell = board->index(6, 6);
  EXPECT_EQ(cell.data().toInt(), 41);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(),
            QColor(player41.functionColour[0], player41.functionColour[1], player41.functionColour[2]));
  EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().italic());  // an entrepreneur
  // The neighbour is checked too, since a board that set every number in italics would pass the
  // line above.
  EXPECT_FALSE(board->index(6, 7).data(Qt::FontRole).value<QFont>().italic());
}

TEST_F(SimulationWindowTest, DefaultOptionsWordDecodesIntoTheMenus) {
  // The rule items and the sum items each have one check, at position 1, as radio groups must. The
  // other marks stand for separate options.
  const std::pair<const char*, bool> items[] = {
      {"mnuVerMutaciones", false}, {"mnuOpcion0", true},  {"mnuOpcion1", false},
      {"mnuOpcion2", false},       {"mnuOpcion3", false}, {"mnuOpcion4", false},
      {"mnuOpcion5", true},        {"mnuOpcion6", true},  {"mnuOpcion7", false},
      {"mnuOpcion8", false},       {"mnuRegla0", false},  {"mnuRegla1", true},
      {"mnuRegla2", false},        {"mnuSuma0", false},   {"mnuSuma1", true},
      {"mnuSuma2", false},         {"mnuSoloSelec", false}, {"mnuOpcion9", false},
      {"mnuOpcion10", false}};
  for (const auto& [item, checked] : items) EXPECT_EQ(Checked(item), checked) << item;
  EXPECT_TRUE(IndexBox(0)->isChecked());
  EXPECT_TRUE(IndexBox(1)->isChecked());
  EXPECT_FALSE(IndexBox(2)->isChecked());
  EXPECT_EQ(Text("txtIter"), "4");
  // The text and the bar are separate controls, so both are checked for the same start-up value.
  EXPECT_EQ(window->findChild<QScrollBar*>("hsbIter")->value(), 4);
}

// "Play only 0 or 1" is not in the options word: each new world's window starts without it.
TEST_F(SimulationWindowTest, PlayOnlyZeroOrOneStartsUncheckedInEveryNewWindow) {
  Choose(window, "mnuOpcion8");
  ASSERT_TRUE(settings().options.playOnly0or1);
  // The new window may take the old one's address: the old one is known gone by its pointer's
  // guard.
  const QPointer<SimulationWindow> before = window;
  // This replaces the window, which leaves the fixture's own window pointer dangling. From here on
  // the test uses bench.simulation only.
  Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
  ASSERT_TRUE(before.isNull());
  ASSERT_TRUE(bench.simulation);
  EXPECT_FALSE(MenuItem(bench.simulation, "mnuOpcion8")->isChecked());
  EXPECT_FALSE(settings().options.playOnly0or1);
}

TEST_F(SimulationWindowTest, UnavailableItemsAreGreyed) {
  // Greying goes by item and not by menu: mnuOpcion3 is disabled here, while mnuOpcion0 in the
  // same menu is enabled in the list below.
  for (const char* item : {"mnuAbrir", "mnuGuardar", "mnuGrafico", "mnuSoloSelec", "mnuOpcion3"})
    EXPECT_FALSE(MenuItem(window, item)->isEnabled()) << item;
  for (const char* item : {"mnuGuardarComo", "mnuPagos", "mnuOpcion0", "mnuRegla0", "mnuSuma0"})
    EXPECT_TRUE(MenuItem(window, item)->isEnabled()) << item;
}

// The menus' captions in order, a separator as "-".
TEST_F(SimulationWindowTest, OptionMenusShowTheirItemsInOrder) {
  // A title that matches no menu gives an empty list, so a renamed menu fails the comparison
  // instead of being passed over.
  const auto captions = [&](const char* title) {
    QStringList shown;
    for (QAction* menu : window->menuBar()->actions())
      if (menu->text() == title)
        for (QAction* item : menu->menu()->actions()) shown << (item->isSeparator() ? "-" : item->text());
    return shown;
  };
  EXPECT_EQ(captions("Options"),
            (QStringList{"Mutations On", "Complete mutation (no gradual)", "Mutate font color always",
                         "Don't divide pay offs", "Sucesive moves",
                         "DON'T change back color WHEN only the font color mutates", "Copy how the bug looks like",
                         "Search always same neighbours when copying", "Play only 0 or 1", "-",
                         "Every neighbour pair plays", "Players also play themselves", "-",
                         "Players update one at a time in random order", "-", QString::fromUtf8("Fixed seed…")}));
  // value(0) gives an empty string for an empty list, where indexing would go out of range, so a
  // missing menu is an ordinary failure.
  EXPECT_EQ(captions("View").value(0), "Mutations");
  EXPECT_EQ(captions("Transition rules"),
            (QStringList{"Maxi Max", "Replicator Dynamics", "Best Strategy", "Fermi", QString::fromUtf8("Death–birth"),
                         "-", QString::fromUtf8("Fermi noise K…"), QString::fromUtf8("Death–birth selection w…")}));
  EXPECT_EQ(captions("Total Pay offs"),
            (QStringList{"Total", "Total / moves actually played", "Total / number of neighbours"}));
}

// Each option item toggles its own setting in the store and nothing else.
TEST_F(SimulationWindowTest, OptionItemsToggleTheirSettings) {
  // The flag is a pointer to a member, which lets one loop read and flip a different option for
  // each item.
  struct Item {
    const char* name;
    bool SimulationOptions::*flag;
  };
  // Three numbered items are left out because they do not act as plain flags here: mnuOpcion3 is
  // greyed, mnuOpcion7 changes the neighbourhood code, and mnuOpcion11 is refused under the
  // start-up rule. Each has a test of its own kind elsewhere in these tests.
  const Item items[] = {{"mnuVerMutaciones", &SimulationOptions::viewMutations},
                        {"mnuOpcion0", &SimulationOptions::mutationsOn},
                        {"mnuOpcion1", &SimulationOptions::completeMutation},
                        {"mnuOpcion2", &SimulationOptions::mutateFontColourAlways},
                        {"mnuOpcion4", &SimulationOptions::successiveMoves},
                        {"mnuOpcion5", &SimulationOptions::keepBackColour},
                        {"mnuOpcion6", &SimulationOptions::copyLook},
                        {"mnuOpcion8", &SimulationOptions::playOnly0or1},
                        {"mnuOpcion9", &SimulationOptions::allPairs},
                        {"mnuOpcion10", &SimulationOptions::selfPlay}};
  for (const Item& item : items) {
    const Settings before = settings();
    Choose(window, item.name);
    // The expected settings are a copy with this one flag flipped, and the whole of Settings is
    // compared, so an item that also touched another setting would fail. The toggles pile up from
    // round to round, which is why the copy is taken anew each time.
    Settings expected = before;
    expected.options.*item.flag = !(before.options.*item.flag);
    EXPECT_TRUE(settings() == expected) << item.name;
    EXPECT_EQ(Checked(item.name), settings().options.*item.flag) << item.name;
  }
}

// Replicator Dynamics cannot update one player at a time: either way round the menus refuse the
// pair in a box and leave the settings and their check marks as they were.
TEST_F(SimulationWindowTest, UpdatingOneAtATimeAndReplicatorDynamicsAreRefusedInABox) {
  // Both directions must give this same text, whether the option is chosen under the rule or the
  // rule is chosen under the option.
  const QString refusal = QString::fromUtf8(
      "the rule \"Replicator Dynamics\" updates every player at once: it cannot take \"Players update one at a "
      "time in random order\"");
  ASSERT_EQ(settings().transitionRule, TransitionRule::kReplicatorDynamics);
  const Settings before = settings();
  std::optional<testing::Message> message = testing::AnswerMessage([&] { Choose(window, "mnuOpcion11"); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Aviso");
  EXPECT_EQ(message->text, refusal);
  EXPECT_TRUE(settings() == before);
  // A checkable QAction flips its mark before its handler runs, so a refusal has to put the mark
  // back as well as leave the settings alone.
  EXPECT_FALSE(Checked("mnuOpcion11"));

  Choose(window, "mnuRegla3");  // Fermi takes it
  Choose(window, "mnuOpcion11");
  EXPECT_TRUE(settings().options.sequentialUpdating);
  EXPECT_TRUE(Checked("mnuOpcion11"));
  // Now the other way round: the option is already on and the rule is what gets refused.
  message = testing::AnswerMessage([&] { Choose(window, "mnuRegla1"); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, refusal);
  EXPECT_EQ(settings().transitionRule, TransitionRule::kFermi);
  // In a radio group a refused choice can go wrong twice, by leaving the new item checked or the
  // old one unchecked, so both marks are looked at.
  EXPECT_TRUE(Checked("mnuRegla3"));
  EXPECT_FALSE(Checked("mnuRegla1"));
}

TEST_F(SimulationWindowTest, TogglingViewMutationsTellsTheDocument) {
  // Recording the value inside the signal shows that the store is written before the signal goes
  // out. Two entries for two choices also show that each choice signals once.
  std::vector<bool> told;  // View > "Mutations" as each settingsChanged finds it
  const auto connection = QObject::connect(&bench.document, &WorldDocument::settingsChanged, window,
                                           [&] { told.push_back(settings().options.viewMutations); });
  Choose(window, "mnuVerMutaciones");
  Choose(window, "mnuVerMutaciones");
  // The handler holds a reference to the local vector, which is gone when the test body ends,
  // while the window lives on until the fixture is destroyed. A signal during that time must not
  // reach it.
  QObject::disconnect(connection);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(SimulationWindowTest, RuleAndSumMenusAreRadioGroups) {
  // One description serves both menus. The two functions read the choice in force and the stored
  // check marks, and being lambdas without captures they convert to plain function pointers.
  struct Group {
    const char* prefix;
    int (*value)(const Settings&);  // the position of the choice in force
    std::vector<bool> (*checks)(const SimulationOptions&);
    int items;
    int last;  // the last item lock-step updating takes
  };
  // Among the rules the last usable position is Fermi's, not the end of the array, because
  // Death–birth is refused while the players update all at once. For the sums it is simply the
  // array's size less one.
  const Group groups[] = {
      {"mnuRegla", [](const Settings& s) { return static_cast<int>(s.transitionRule); },
       [](const SimulationOptions& o) { return std::vector<bool>(o.ruleChecks.begin(), o.ruleChecks.end()); },
       static_cast<int>(std::size(kTransitionRules)), static_cast<int>(TransitionRule::kFermi)},
      {"mnuSuma", [](const Settings& s) { return static_cast<int>(s.payoffSumMode); },
       [](const SimulationOptions& o) { return std::vector<bool>(o.sumChecks.begin(), o.sumChecks.end()); },
       static_cast<int>(std::size(kPayoffSumModes)), static_cast<int>(std::size(kPayoffSumModes)) - 1}};
  for (const Group& g : groups) {
    // Builds the object name from prefix and position: "mnuRegla" and 3 give "mnuRegla3". The
    // temporary string lives until the end of the full expression, so passing its c_str() straight
    // to a call is valid.
    const auto item = [&](int i) { return QString("%1%2").arg(g.prefix).arg(i).toStdString(); };
    // The menu's marks and the marks kept in the options are two records of one choice, and both
    // must have a single true at the chosen position. For the sums, choice 0 expects true, false,
    // false.
    const auto onlyChecked = [&](int checked) {
      for (int i = 0; i < g.items; ++i) EXPECT_EQ(Checked(item(i).c_str()), i == checked) << item(i);
      std::vector<bool> expected(g.items, false);
      expected[checked] = true;
      EXPECT_EQ(g.checks(settings().options), expected) << g.prefix;
    };
    Choose(window, item(1).c_str());  // already checked: nothing happens
    EXPECT_EQ(g.value(settings()), 1) << g.prefix;
    EXPECT_TRUE(Checked(item(1).c_str())) << g.prefix;
    // Starting from position 1, both steps are real changes: for the rules 1 to 0 and then 0 to 3.
    for (int chosen : {0, g.last}) {
      Choose(window, item(chosen).c_str());
      EXPECT_EQ(g.value(settings()), chosen) << g.prefix;
      onlyChecked(chosen);
    }
  }
}

TEST_F(SimulationWindowTest, SameNeighboursOptionTogglesBitFiveOfTheSelectedCode) {
  const uint8_t code = settings().neighbourhoodSelected;
  Choose(window, "mnuOpcion7");
  // Bit five is worth 32. Adding it equals setting it only because the bit is clear at the start,
  // as the unchecked item shows.
  EXPECT_EQ(settings().neighbourhoodSelected, code + 32);
  EXPECT_TRUE(Checked("mnuOpcion7"));
  Choose(window, "mnuOpcion7");
  EXPECT_EQ(settings().neighbourhoodSelected, code);
  EXPECT_FALSE(Checked("mnuOpcion7"));
  // The menu item changes the selected code. The code in force is a separate field and must still
  // equal the starting one.
  EXPECT_EQ(settings().neighbourhoodInForce, code);
}

TEST_F(SimulationWindowTest, IterationsBarShowsItsValueAndWritesTheStore) {
  auto* bar = window->findChild<QScrollBar*>("hsbIter");
  // Ten steps from 4 would reach 14, so ending at 8 shows the upper limit.
  testing::ClickArrow(bar, testing::Arrow::Right, 10);
  EXPECT_EQ(Text("txtIter"), "8");
  EXPECT_EQ(settings().nextIterations, 8);
  // Ten steps back from 8 would reach -2, so ending at 1 shows the lower limit.
  testing::ClickArrow(bar, testing::Arrow::Left, 10);
  EXPECT_EQ(Text("txtIter"), "1");
  EXPECT_EQ(settings().nextIterations, 1);
}

TEST_F(SimulationWindowTest, IndexBoxesWriteTheStore) {
  // The boxes start as true, true, false. Ticking the third and clearing the first gives false,
  // true, true, and the untouched middle one shows that each box writes its own place.
  Click(IndexBox(2));
  Click(IndexBox(0));
  EXPECT_EQ(settings().options.indexChecks, (std::array<bool, 3>{false, true, true}));
}

TEST_F(SimulationWindowTest, LeftButtonRunsOnTheTimerUntilPressedAgain) {
  // The spy is set up before the start, so that no redraw of the run is missed.
  QSignalSpy redraws(window->BoardCells(), &QAbstractItemModel::dataChanged);
  QPushButton* start = window->StartButton();
  Click(start, Qt::LeftButton);
  EXPECT_TRUE(bench.document.Store().run.running);
  EXPECT_TRUE(window->GenerationTimer()->isActive());
  // The wait turns the event loop, without which the timer would never fire. It asks for at least
  // 3 because several generations may pass between two looks at the counter.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bench.document.Store().run.generationCounter >= 3; }, 20000));
  Click(start, Qt::LeftButton);
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
  // Read after the stop, so the number is final and can be compared with the redraws, the caption
  // and the later count.
  const int generations = bench.document.Store().run.generationCounter;
  EXPECT_GE(redraws.count(), generations);
  EXPECT_EQ(Caption("lblGeneracion"), QString::number(generations));
  EXPECT_FALSE(Caption("lblTimer").isEmpty());
  // Ten times the timer's interval of 3 ms, long enough for a timer still going to show itself in
  // the counter.
  QTest::qWait(30);
  EXPECT_EQ(bench.document.Store().run.generationCounter, generations);
}

TEST_F(SimulationWindowTest, OtherButtonsRunOneGenerationOrStopARun) {
  QPushButton* start = window->StartButton();
  Click(start, Qt::RightButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, 1);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
  EXPECT_EQ(Caption("lblGeneracion"), "1");
  // The middle button does the same as the right one: whatever is not the left button runs a
  // single generation.
  Click(start, Qt::MiddleButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, 2);
  Click(start, Qt::LeftButton);
  ASSERT_TRUE(window->GenerationTimer()->isActive());
  Click(start, Qt::RightButton);  // stops the run without a generation of its own
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
  // Read after the stop because the run may have done generations of its own, and the next press
  // must add exactly one to whatever it reached.
  const int generations = bench.document.Store().run.generationCounter;
  Click(start, Qt::RightButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, generations + 1);
}

// A press quicker than the double-click interval after the last one comes as a double click:
// it counts all the same.
TEST_F(SimulationWindowTest, EveryPressOfTheStartButtonCountsHoweverQuick) {
  // The second press is sent as a double-click event, which a button handling plain presses alone
  // would drop. Five pairs must then give 10 generations, where dropped ones would give 5.
  const auto pressTwice = [](QWidget* button, Qt::MouseButton mouse) {
    QTest::mouseClick(button, mouse, {}, button->rect().center());
    QTest::mouseDClick(button, mouse, {}, button->rect().center());
  };
  QPushButton* start = window->StartButton();
  for (int pair = 0; pair < 5; ++pair) pressTwice(start, Qt::RightButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, 10);
  EXPECT_EQ(Caption("lblGeneracion"), "10");
  // If the second press were lost, the run would still be going at the next check.
  pressTwice(start, Qt::LeftButton);  // runs, then pauses
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_EQ(bench.document.Store().run.generationCounter, 10);
}

// Going back a generation and forth again leaves the selected strategy as it was, before
// anything is picked and after.
TEST_F(SimulationWindowTest, TheSelectedStrategyStaysOverTheGenerationsShown) {
  const QString atStart = Text("txtSeleccionada");
  // A copy of the palette, so that the later comparison is with the colours before any generation
  // was run.
  const QPalette colours = window->SelectedStrategyBox()->palette();
  // Generations have to exist before the back button has anything to go back to.
  for (int g = 0; g < 3; ++g) testing::RunGeneration(window);
  Click(window->Timeline()->BackButton());
  EXPECT_EQ(Text("txtSeleccionada"), atStart);
  Click(window->Timeline()->ForwardButton());
  EXPECT_EQ(Text("txtSeleccionada"), atStart);
  // The text alone could match while the box took the colours of another strategy, so its
  // background and text colours are compared too.
  EXPECT_EQ(window->SelectedStrategyBox()->palette().color(QPalette::Base), colours.color(QPalette::Base));
  EXPECT_EQ(window->SelectedStrategyBox()->palette().color(QPalette::Text), colours.color(QPalette::Text));

  testing::ClickPlayer(window, 17, Qt::RightButton);
  const QString picked = Text("txtSeleccionada");
  // Compared while the generation the player was picked from is still shown. After the step back
  // that player may have another genome, and the box must keep the picked one.
  EXPECT_EQ(picked, SensibilitiesText(bench.document.Store().genome[Current][17]));
  Click(window->Timeline()->BackButton());
  EXPECT_EQ(Text("txtSeleccionada"), picked);
}

TEST_F(SimulationWindowTest, StartButtonLosingTheFocusStopsTheRun) {
  QPushButton* start = window->StartButton();
  Click(start, Qt::LeftButton);
  // The button must hold the focus first, or the Tab below would take nothing from it and the test
  // would prove nothing.
  ASSERT_TRUE(start->hasFocus());
  ASSERT_TRUE(window->GenerationTimer()->isActive());
  QTest::keyClick(window, Qt::Key_Tab);
  EXPECT_FALSE(start->hasFocus());
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
}

// Options are changed while the world runs: the menu opening over the window leaves it running.
TEST_F(SimulationWindowTest, ChoosingFromAMenuKeepsTheRunGoing) {
  Click(window->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(window->GenerationTimer()->isActive());
  // Opens the menu with the mouse as a user does, since it is the opening, and the focus it draws,
  // that must not stop the run.
  testing::ClickMenuItem(window, "Options", "mnuOpcion1");
  EXPECT_TRUE(settings().options.completeMutation);
  EXPECT_TRUE(bench.document.Store().run.running);
  EXPECT_TRUE(window->GenerationTimer()->isActive());
  // An active timer does not by itself show that generations still happen, so the test waits for
  // the counter to pass this value.
  const int generations = bench.document.Store().run.generationCounter;
  EXPECT_TRUE(QTest::qWaitFor([&] { return bench.document.Store().run.generationCounter > generations; }, 20000));
}

// Back in the simulation window after a window of the program opened, a click on the board
// (a player chosen) stops the run.
TEST_F(SimulationWindowTest, AClickElsewhereInTheWindowStopsTheRun) {
  Click(window->StartButton(), Qt::LeftButton);
  Click(window->PayoffsButton());
  ASSERT_TRUE(bench.payoffs && bench.payoffs->isVisible());
  window->activateWindow();
  // Activation goes through the window system and arrives later, so the click has to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Opening the other window and coming back must not have stopped the run already, or the click
  // on the board would get credit for it.
  ASSERT_TRUE(bench.document.Store().run.running);
  testing::ClickPlayer(window, 41);
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_FALSE(window->GenerationTimer()->isActive());
}

TEST_F(SimulationWindowTest, NewWithTheLeftButtonRefillsAtRandom) {
  // One generation first, so that the counter stands at 1 and its return to 0 means something.
  Click(window->StartButton(), Qt::RightButton);
  // auto without a reference copies the players' genomes. A reference would compare the new world
  // with itself.
  const auto genomes = bench.document.Store().genome[Current];
  QSignalSpy redraws(window->BoardCells(), &QAbstractItemModel::dataChanged);
  Click(window->NewButton(), Qt::LeftButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, 0);
  EXPECT_EQ(Caption("lblGeneracion"), "");
  EXPECT_NE(bench.document.Store().genome[Current], genomes);
  EXPECT_GE(redraws.count(), 1);
  const Genome& g = bench.document.Store().genome[Current][41];
  EXPECT_EQ(window->BoardCells()->index(6, 6).data(Qt::BackgroundRole).value<QColor>(),
            QColor(g.functionColour[0], g.functionColour[1], g.functionColour[2]));
}

TEST_F(SimulationWindowTest, NewWithTheRightButtonFillsByTheShares) {
  // The start-up shares: entries 1, 2, 3, 4 and 6 active with 20 % each.
  std::vector<Genome> shares;
  for (int entry : {1, 2, 3, 4, 6}) {
    Genome g;
    // The library's entries are turned into genomes because the players can only be compared in
    // that form.
    RecordToGenome(bench.document.Store().library.entries[entry], g);
    shares.push_back(g);
  }
  Click(window->NewButton(), Qt::RightButton);
  // Players are numbered from 1. Each has to equal one of the five entries exactly, but how many
  // players each entry gets is not checked here.
  for (int p = 1; p <= bench.document.Store().playerCount; ++p)
    EXPECT_NE(std::find(shares.begin(), shares.end(), bench.document.Store().genome[Current][p]), shares.end())
        << "player " << p;
}

TEST_F(SimulationWindowTest, BoardShowsTheStoreAfterAGeneration) {
  Click(window->StartButton(), Qt::RightButton);
  BoardModel* board = window->BoardCells();
  for (int r = 2; r < 11; ++r)
    for (int c = 2; c < 11; ++c) {
      const Genome& g = bench.document.Store().genome[Current][board->Player(r, c)];
      // The text colour is not the player's own colour as such but what ReadableOn makes of it
      // against the background. ASSERT stops at the first wrong cell instead of reporting up to
      // 81.
      ASSERT_EQ(board->index(r, c).data(Qt::ForegroundRole).value<QColor>(),
                ReadableOn(BugColour(g), UserColour(g)));
    }
}

// What the board shows on screen: each visible cell painted in its player's FunctionColour.
TEST_F(SimulationWindowTest, BoardIsPaintedInThePlayersColours) {
  Click(window->StartButton(), Qt::RightButton);
  BoardView* view = window->Board();
  const QImage picture = view->viewport()->grab().toImage();
  // The four corners of the world and its middle, which would show a board painted shifted or with
  // rows and columns exchanged.
  for (const auto& [row, column] : {std::pair{2, 2}, {2, 10}, {10, 2}, {6, 6}, {10, 10}}) {
    const QRect cell = view->visualRect(view->model()->index(row, column));
    const Genome& g = bench.document.Store().genome[Current][window->BoardCells()->Player(row, column)];
    // One pixel in from the corner lies inside the fill and away from the number centred in the
    // cell.
    EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(1, 1)),
              QColor(g.functionColour[0], g.functionColour[1], g.functionColour[2]))
        << row << ", " << column;
  }
}

// A cell as QPainter draws it straight on a widget: the background, the player's number
// centred in the text colour and the cell's font, and over it what `overlay` adds.
QImage CellAsDrawn(const BoardView* view, int row, int column, QSize size, const QColor& overlay = Qt::transparent) {
  // Colours, font and number come from the model, so the drawing follows the board's present state
  // and only the painting itself is under test.
  const BoardModel* board = view->Board();
  const BoardModel::Colours colours = board->CellColours(row, column);
  QImage cell(size, QImage::Format_ARGB32_Premultiplied);
  // A font sized in points is scaled by the resolution of what it is drawn on, so the image takes
  // over the view's. An inch is 0.0254 m: 96 dots per inch become 96 / 0.0254, rounded to 3780
  // dots per metre. Without this the number could come out in another size.
  const int dotsPerMeter = qRound(view->logicalDpiY() / 0.0254);
  cell.setDotsPerMeterX(dotsPerMeter);
  cell.setDotsPerMeterY(dotsPerMeter);
  cell.fill(colours.background);
  QPainter painter(&cell);
  painter.setFont(board->CellFont(row, column));
  painter.setPen(colours.text);
  painter.drawText(cell.rect(), Qt::AlignCenter, QString::number(board->Player(row, column)));
  // Laid on last so that it tints the number as well as the background. The transparent default
  // changes nothing.
  painter.fillRect(cell.rect(), overlay);
  return cell;
}

// The pixels of `drawn` that differ from `shown` (at `corner`) by more than rounding in any
// channel; and how many of `drawn` carry the number rather than the background.
struct CellComparison {
  int differing = 0;
  int textPixels = 0;
};

// The drawn image sets the area compared, and its size must fit within the shown picture from the
// given corner.
CellComparison CompareCell(const QImage& shown, QPoint corner, const QImage& drawn) {
  CellComparison result;
  // The corner pixel stands for the background, as the centred number does not reach it. It is
  // read after any overlay, so a selected cell is measured against its tinted background.
  const QRgb background = drawn.pixel(0, 0);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb a = drawn.pixel(x, y), b = shown.pixel(corner + QPoint(x, y));
      if (a != background) ++result.textPixels;
      // A difference of up to 2 out of 255 in a channel passes as rounding from blending. One
      // channel beyond that makes the pixel count as differing.
      if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 || std::abs(qBlue(a) - qBlue(b)) > 2)
        ++result.differing;
    }
  return result;
}

// The numbers look as QPainter draws them, upright and italic (entrepreneurs), and a selected
// cell shows the highlight over them.
TEST_F(SimulationWindowTest, CellsShowTheirNumbersAsDrawnAndTheSelectionOverThem) {
  Click(window->StartButton(), Qt::RightButton);
  BoardView* view = window->Board();
  BoardModel* board = window->BoardCells();
  view->selectionModel()->select(board->index(7, 7), QItemSelectionModel::ClearAndSelect);
  QApplication::processEvents();
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QColor highlight = view->palette().color(QPalette::Highlight);
  // An alpha of 110 out of 255 lets the highlight cover about 43 % of the cell's own colours, so
  // the number stays visible beneath it.
  highlight.setAlpha(110);
  bool sawItalic = false, sawUpright = false;
  // The sample has to include the selected cell, an italic number and an upright one. The two
  // flags confirm the fonts at the end, in case the world's layout changes.
  for (const auto& [row, column] : {std::pair{2, 2}, {6, 6}, {6, 7}, {7, 7}, {10, 10}}) {
    const QRect cell = view->visualRect(board->index(row, column));  // the fill, without the grid line
    const bool selected = row == 7;
    const QImage drawn = CellAsDrawn(view, row, column, cell.size(), selected ? highlight : QColor(Qt::transparent));
    const CellComparison comparison = CompareCell(shown, cell.topLeft(), drawn);
    // Guards the next check: two empty cells would agree perfectly, so the reference must really
    // contain a number.
    EXPECT_GT(comparison.textPixels, 4) << row << ", " << column;
    EXPECT_EQ(comparison.differing, 0) << row << ", " << column;
    (board->CellFont(row, column).italic() ? sawItalic : sawUpright) = true;
  }
  EXPECT_TRUE(sawItalic);
  EXPECT_TRUE(sawUpright);
}

// Whether what the window last put on the screen shows every world cell in its player's
// FunctionColour; `what` names the case in the failure.
void ExpectScreenShowsTheStore(SimulationWindow* window, const std::string& what) {
  BoardView* view = window->Board();
  BoardModel* board = window->BoardCells();
  const PopulationStore& s = window->Bench().document.Store();
  // Takes the picture from the screen, unlike the viewport's grab(), which paints the widget
  // afresh and would hide a cell that was never repainted.
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
  for (int r = 2; r < board->rowCount() - 2; ++r)
    for (int c = 2; c < board->columnCount() - 2; ++c) {
      // visualRect counts from the viewport's corner but the picture from the window's, so the
      // point has to be mapped before it is used.
      const QPoint corner = view->viewport()->mapTo(window, view->visualRect(board->index(r, c)).topLeft());
      const Genome& g = s.genome[Current][board->Player(r, c)];
      // ASSERT leaves this helper at the first wrong cell, but the test that called it goes on.
      ASSERT_EQ(screen.pixelColor(corner + QPoint(1, 1)),
                QColor(g.functionColour[0], g.functionColour[1], g.functionColour[2]))
          << what << ", cell " << r << ", " << c;
    }
}

// What reaches the screen after a redraw: cells whose players changed colour and cells that did
// not, for a few changes (repainted cell by cell) and for many (the whole board).
TEST_F(SimulationWindowTest, RedrawShowsEveryChangedCellOnScreen) {
  QApplication::processEvents();
  for (int changes : {1, 3, 81}) {
    // The number of changes goes into the colour, so every round really changes its players:
    // player 1 gets red 1, then 3, then 81.
    for (int p = 1; p <= changes; ++p)
      bench.document.Store().genome[Current][p].functionColour = {uint8_t(changes), uint8_t(p), 200};
    // The genomes were written straight into the store, which tells nobody, so the redraw is asked
    // for by hand.
    window->DrawBoard();
    QApplication::processEvents();
    ExpectScreenShowsTheStore(window, std::to_string(changes) + " changes");
  }
}

// A run as fast as it goes repaints the window at most once a frame; the press that stops it
// has the last generation painted at the next turn of the event loop.
TEST_F(SimulationWindowTest, AFastRunStoppedShowsItsLastGenerationOnScreen) {
  QSlider* speed = window->Speed()->Bar();
  // The slider's maximum is the fastest setting, where generations can outpace the painting.
  speed->setValue(speed->maximum());
  Click(window->StartButton(), Qt::LeftButton);
  // Enough generations for some to have gone by between two paintings, which leaves the screen
  // behind the store when the run stops.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bench.document.Store().run.generationCounter >= 30; }, 20000));
  window->PressStart(Qt::LeftButton);  // what the press does, with no turn of the event loop after it
  ASSERT_FALSE(bench.document.Store().run.running);
  QApplication::processEvents();
  ExpectScreenShowsTheStore(window, "after the run");
}

TEST_F(SimulationWindowTest, NeighbourhoodsButtonShowsTheDialogWithoutBlocking) {
  Click(window->NeighbourhoodsButton());
  ASSERT_FALSE(bench.neighbourhoods.isNull());
  EXPECT_TRUE(bench.neighbourhoods->isVisible());
  EXPECT_FALSE(bench.neighbourhoods->isModal());
  // Looks beyond the dialog's own flag: no other modal window may be blocking the program either.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SimulationWindowTest, ClosingTheWindowStopsTheRun) {
  Click(window->StartButton(), Qt::LeftButton);
  // The run must be going before the window closes, or the last check would hold without the close
  // doing anything.
  ASSERT_TRUE(bench.document.Store().run.running);
  window->close();
  // Read through the document, which outlives the closed window, and not through the window
  // itself.
  EXPECT_FALSE(bench.document.Store().run.running);
}

}  // namespace
}  // namespace zorlan::ui
