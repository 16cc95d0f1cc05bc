// The results grid driven like a user: players chosen on the board, generations run from
// the start button, header cells and "Num" cells clicked. What the grid recomputes must be
// what the engine showed while it played the generation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <set>
#include <tuple>

#include "engine/neighbour_lists.h"
#include "engine/number_text.h"
#include "games/game_analysis.h"
#include "player_views_test_support.h"
#include "strategies/decision_formula.h"
#include "strategies/strategy_library.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/widgets/player_colours.h"
#include "ui/simulation/history_timeline.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickCell;
using testing::ClickPlayer;
using testing::RunGeneration;

// A recomputed value as the grid shows it: rounded to 3 decimals, then to 2.
QString Shown(float engineValue) {
  // The two steps can't be merged into one: 0.1348 first becomes 0.135, so the last rounding
  // starts from a tie that the raw value doesn't have.
  return QString::fromStdString(RoundedText(RoundDecimals(engineValue, 3), 2));
}
// Si is rounded once, straight to 2 decimals, without the step through 3 that the other engine
// values take.
QString ShownSi(float si) { return QString::fromStdString(RoundedText(si, 2)); }

// Fixture with one world on screen. Its helpers collect the meetings signalled during a run and
// compare them with the cells the grid holds once the player is clicked again.
class ResultsGridTest : public ::testing::Test {
 protected:
  PopulationStore& store() { return bench.document.Store(); }
  ResultsModel* Model() { return testing::Views(window).Results().Model(); }
  QTableView* Grid() { return window->ResultsGrid(); }
  QString Cell(int row, int column) { return Model()->Text(row, column); }
  // Counts rows by their "Num" cell, column 4. Tests add the result to kResultsHeaderRows to reach
  // the first empty row, which holds as long as the filled rows have no gap between them.
  int FilledRows() {
    int rows = 0;
    for (int r = kResultsHeaderRows; r < Model()->rowCount(); ++r) rows += !Cell(r, 4).isEmpty();
    return rows;
  }
  // Runs a generation and keeps what the engine offered the grid meanwhile.
  std::vector<SelectedMeeting> RunShowing() {
    std::vector<SelectedMeeting> shown;
    const auto connection =
        QObject::connect(&bench.document, &WorldDocument::selectedPlayerMet, [&](const SelectedMeeting& d) { shown.push_back(d); });
    RunGeneration(window);
    // The slot holds a reference to the local vector, so it must be gone before the function
    // returns.
    QObject::disconnect(connection);
    return shown;
  }
  void UseGame(int index) {
    SelectGame(store(), index);
    // The analysis is derived from the game selected in the store, so it has to follow SelectGame.
    DeriveGameAnalysis(store());
  }
  // The grid's rows for p hold what the engine offered while it played.
  void ExpectRowsAsShown(int p, const std::vector<SelectedMeeting>& shown) {
    // A failure here leaves only this helper and the calling test goes on. The count also catches
    // rows left over from another player, which the loop below would not visit.
    ASSERT_EQ(FilledRows(), static_cast<int>(shown.size())) << "player " << p;
    for (const SelectedMeeting& d : shown) {
      // Moves count from 1, so move 1 lands on the first row under the headers and move 96 on the
      // 96th.
      const int r = kResultsHeaderRows + d.move - 1;
      SCOPED_TRACE("player " + std::to_string(p) + ", row " + std::to_string(r));
      const QStringList expected = {ShownSi(d.si),        Shown(d.ownCi),     Shown(d.ownEi),     Shown(d.ownDisp),
                                    QString::number(d.partner), Shown(d.partnerCi), Shown(d.partnerEi),
                                    Shown(d.partnerDisp)};
      for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(r, c), expected[c]) << "column " << c;
      // Colours come from the Previous genomes, those that played the generation. Current may
      // already hold what a player changed to afterwards.
      const Genome& partner = store().genome[Previous][d.partner];
      EXPECT_EQ(Model()->Background(r, 4), UserColour(partner));
      EXPECT_EQ(Model()->Foreground(r, 4), ReadableOn(BugColour(partner), UserColour(partner)));
      // The partner's colour belongs to the "Num" cell alone; the disposition beside it stays
      // white.
      EXPECT_EQ(Model()->Background(r, 3), QColor(Qt::white));
    }
    EXPECT_EQ(Cell(0, 0), QString::number(p));
    EXPECT_EQ(Model()->Background(0, 0), UserColour(store().genome[Previous][p]));
  }
  // Finds an entry by its name, so the tests don't depend on its position in the library. Gives -1
  // when no entry has that name.
  int LibraryEntry(const std::string& name) {
    for (int i = 0; i < kLibrarySize; ++i)
      if (store().library.entries[i].name == name) return i;
    return -1;
  }

  // Must stay declared before bench and window: members are initialised in declaration order and
  // both are read from it.
  testing::WorldOnScreen world{7u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(ResultsGridTest, OpensWithItsTwoHeaderRows) {
  EXPECT_EQ(Model()->rowCount(), 200);
  EXPECT_EQ(Model()->columnCount(), 8);
  // Player 5 is shown before anyone has been clicked.
  EXPECT_EQ(Cell(0, 0), "5");
  EXPECT_EQ(Cell(0, 1), "<- Player");
  // The number takes column 0, this caption columns 1 to 3 and "Rivals" columns 4 to 7, which
  // makes up the 8 columns.
  EXPECT_EQ(Grid()->columnSpan(0, 1), 3);
  EXPECT_EQ(Cell(0, 4), "Rivals");
  EXPECT_EQ(Grid()->columnSpan(0, 4), 4);
  const QStringList headers = {"Si", "Ci R", "Ei R", "Disp", "Num", "Ci P", "Ei P", "Disp"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(Cell(1, c), headers[c]);
    EXPECT_EQ(Grid()->columnWidth(c), Twips(425));
    EXPECT_TRUE(Cell(2, c).isEmpty());
  }
}

TEST_F(ResultsGridTest, TheHeaderRowsStayInPlaceWhileTheMeetingsScroll) {
  ClickPlayer(window, 41);
  RunGeneration(window);
  // The second click on the same player makes the grid recompute its rows after the run, in place
  // of those filled while it played.
  ClickPlayer(window, 41);
  QScrollBar* bar = Grid()->verticalScrollBar();
  bar->setValue(bar->maximum());
  // Row 0 of the main grid must really have scrolled away, or the checks on the fixed rows would
  // prove nothing.
  ASSERT_GT(Grid()->rowAt(0), 10);
  auto* fixed = Grid()->findChild<QTableView*>("fxgResultadosFixedRows");
  ASSERT_TRUE(fixed);
  EXPECT_TRUE(fixed->isVisible());
  EXPECT_EQ(fixed->geometry().topLeft(), Grid()->viewport()->geometry().topLeft());
  EXPECT_EQ(fixed->rowAt(0), 0);
  // The top pixel falls in row 0 and the bottom one in row 1, so the fixed view is exactly as tall
  // as the two header rows.
  EXPECT_EQ(fixed->rowAt(fixed->height() - 1), 1);
  // The header the user sees is the one that answers.
  ClickCell(fixed, 1, 3);
  EXPECT_EQ(Cell(1, 3), "Mov");
  EXPECT_EQ(bar->value(), bar->maximum()) << "the meetings stay where the user scrolled them";
}

// The partner's number shows on its colours as the meeting is played, from the first generation
// on, as it does when the player is chosen afterwards; replayed at a past generation the same.
TEST_F(ResultsGridTest, ThePartnersNumberShowsOnItsColoursFromTheFirstGeneration) {
  ClickPlayer(window, 41);
  // Takes number, background and foreground of each meeting row, stopping at the first empty "Num"
  // cell.
  const auto rows = [this] {
    std::vector<std::tuple<QString, QColor, QColor>> shown;
    for (int r = kResultsHeaderRows; r < Model()->rowCount() && !Cell(r, 4).isEmpty(); ++r)
      shown.emplace_back(Cell(r, 4), Model()->Background(r, 4), Model()->Foreground(r, 4));
    return shown;
  };
  std::vector<std::vector<std::tuple<QString, QColor, QColor>>> live;
  for (int g = 1; g <= 2; ++g) {
    RunGeneration(window);
    // Read before the player is clicked again, so these are the rows as filled during the run.
    live.push_back(rows());
    ASSERT_FALSE(live.back().empty()) << "generation " << g;
    for (const auto& [number, back, fore] : live.back()) EXPECT_NE(back, fore) << "generation " << g << ", " << number.toStdString();
    ClickPlayer(window, 41);
    EXPECT_EQ(rows(), live.back()) << "generation " << g;
  }
  // One step back from generation 2 shows generation 1, whose rows were kept in live[0].
  testing::Click(window->Timeline()->BackButton());
  EXPECT_EQ(rows(), live[0]) << "generation 1 replayed";
}

TEST_F(ResultsGridTest, RecomputedRowsAreWhatTheEngineShowedDuringTheGeneration) {
  // Each player gets a generation of its own, so the second and third are checked on a world that
  // has already changed.
  for (int p : {23, 41, 17}) {
    ClickPlayer(window, p);
    const std::vector<SelectedMeeting> shown = RunShowing();
    ASSERT_FALSE(shown.empty()) << "player " << p;
    // Room for 24 neighbours in 4 iterations, 96 rows, plus the two headers, even when the player
    // has fewer meetings.
    EXPECT_EQ(Model()->rowCount(), 96 + 2);
    ClickPlayer(window, p);
    ExpectRowsAsShown(p, shown);
  }
}

TEST_F(ResultsGridTest, WithEveryPairPlayingClientsMeetClientsAndTheDetailsExplainIt) {
  testing::Choose(window, "mnuOpcion9");   // "Every neighbour pair plays"
  testing::Choose(window, "mnuOpcion10");  // "Players also play themselves": no row of its own
  const int client = 23, east = NeighbourLists(store())(client, 2);
  // Both sides of the meeting have to be clients, or the details would not show a client meeting a
  // client.
  ASSERT_FALSE(IsEntrepreneur(store(), Current, east));
  ClickPlayer(window, client);
  const std::vector<SelectedMeeting> shown = RunShowing();
  // Exactly 96 also shows that playing against oneself adds no row, since 24 times 4 already
  // accounts for all of them.
  ASSERT_EQ(shown.size(), 96u) << "24 neighbours in each of 4 iterations";
  ClickPlayer(window, client);
  ExpectRowsAsShown(client, shown);
  int row = kResultsHeaderRows;
  while (Cell(row, 4) != QString::number(east)) ++row;
  ClickCell(Grid(), row, 4, Qt::RightButton);  // how the client's east neighbour saw its moves
  ASSERT_TRUE(bench.details);
  DetailsModel* details = bench.details->Model();
  std::set<QString> roles;
  int red = 0;
  for (int r = 1; r <= 96; ++r) {
    EXPECT_EQ(details->Text(r, 1), QString::number(client)) << r;
    // Takes the second word of the role text, the part in brackets. The set keeps one of each, so
    // it ends up with the roles that occurred.
    roles.insert(details->Text(r, 0).section(' ', 1, 1));
    // Red in column 4 marks the meeting being explained. Without one, red stays 0 and the partner
    // check below reads the caption row and fails.
    if (details->Background(r, 4) == QColor(255, 0, 0)) red = r;
  }
  EXPECT_EQ(details->Text(red, 2), QString::number(east));
  EXPECT_EQ(roles, (std::set<QString>{"(1)", "(2)"})) << "the client played both roles";
}

TEST_F(ResultsGridTest, APlayerWithoutMeetingsShowsOnlyItsNumber) {
  ClickPlayer(window, 23);  // before any generation
  EXPECT_EQ(Cell(0, 0), "23");
  EXPECT_EQ(FilledRows(), 0);

  // An empty cell takes part in no meeting; rows from the player shown before are cleared.
  RecordToGenome(store(), LibraryEntry("Cuadro en blanco"), 23, Current);
  RunGeneration(window);
  // Player 41 fills the grid first, so the empty rows found for 23 afterwards show that they were
  // cleared and not merely unused.
  ClickPlayer(window, 41);
  ASSERT_GT(FilledRows(), 0);
  ClickPlayer(window, 23);
  EXPECT_EQ(Cell(0, 0), "23");
  EXPECT_EQ(FilledRows(), 0);
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(Cell(2, c).isEmpty());
}

TEST_F(ResultsGridTest, EveryGenerationClearsTheRowsOfTheLastOne) {
  RunGeneration(window);
  ClickPlayer(window, 23);
  ASSERT_GT(FilledRows(), 0);
  // 23 is emptied: the next generation clears its rows and plays nothing to show. At the
  // clearing the corner takes the colours of the current central strategy box.
  RecordToGenome(store(), LibraryEntry("Cuadro en blanco"), 23, Current);
  QLineEdit* central = testing::Views(window).Panel().CurrentStrategyBox();
  std::vector<std::pair<QColor, QColor>> corner, box;
  // Corner and box are read in the same slot at the moment the generation starts, because the run
  // that follows may recolour either. Qt calls slots in the order of connection, so those
  // connected earlier have already run.
  const auto connection = QObject::connect(&bench.document, &WorldDocument::generationStarting, [&] {
    corner.emplace_back(Model()->Background(0, 0), Model()->Foreground(0, 0));
    box.emplace_back(central->palette().color(QPalette::Base), central->palette().color(QPalette::Text));
  });
  RunGeneration(window);
  QObject::disconnect(connection);
  EXPECT_EQ(FilledRows(), 0);
  EXPECT_EQ(Cell(0, 0), "23");
  // Without this, two empty lists would compare equal below even if the signal had not been sent.
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner, box);
}

TEST_F(ResultsGridTest, NumClickExplainsTheMeetingWithItsOccurrence) {
  // Client 16 meets entrepreneur 17 once in each of the four iterations.
  ClickPlayer(window, 16);
  RunGeneration(window);
  ClickPlayer(window, 16);
  std::vector<int> rowsWith17;
  for (int r = kResultsHeaderRows; r < Model()->rowCount(); ++r)
    if (Cell(r, 4) == "17") rowsWith17.push_back(r);
  // The test opens the third meeting with 17, index 2, so at least three are needed.
  ASSERT_GE(rowsWith17.size(), 3u);

  struct Case {
    Qt::MouseButton button;
    int listed;  // whose meetings the window lists
    int partner;
  };
  // The left button lists the partner's meetings, so 17 is listed with 16 as its partner; the
  // right button lists the chosen player's own, with the two swapped.
  for (const Case& c : {Case{Qt::LeftButton, 17, 16}, Case{Qt::RightButton, 16, 17}}) {
    ClickCell(Grid(), rowsWith17[2], 4, c.button);
    ASSERT_TRUE(bench.details) << "button " << c.button;
    DetailsModel* details = bench.details->Model();
    int red = 0, earlier = 0;
    // Row 0 holds the captions, so meetings start at 1. The scan ends at the red row or at the
    // first row without a listed player.
    for (int r = 1; r < details->rowCount() + 1 && !details->Text(r, 1).isEmpty(); ++r) {
      EXPECT_EQ(details->Text(r, 1), QString::number(c.listed));
      if (details->Background(r, 4) == QColor(255, 0, 0)) {
        red = r;
        break;
      }
      // Adds 1 for each row with the same partner. The break above comes first, so the red row
      // itself isn't counted.
      earlier += details->Text(r, 2) == QString::number(c.partner);
    }
    ASSERT_GT(red, 0);
    EXPECT_EQ(details->Text(red, 2), QString::number(c.partner));
    EXPECT_EQ(earlier, 2) << "the third listed meeting has two before it";
  }
  // An empty "Num" cell closes the window and opens none.
  ClickCell(Grid(), kResultsHeaderRows + FilledRows(), 4);
  // Runs the pending deferred deletions now, so that the check sees the window destroyed and not
  // just closed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(bench.details);
}

TEST_F(ResultsGridTest, MovShowsTheMovesAfterTheEgoWarp) {
  struct Case {
    const char* game;
    int index;
    bool sameAsDisp;
  };
  for (const Case& c : {Case{"Gallina (q = 0.5)", 1, true}, Case{"Divide the Cake (q = 0.1)", 5, false}}) {
    // The game has to be in place before the run, since the generation is played with it.
    UseGame(c.index);
    ClickPlayer(window, 41);
    RunGeneration(window);
    ClickPlayer(window, 41);
    const int rows = FilledRows();
    ASSERT_GT(rows, 0) << c.game;
    QStringList disp;
    // Joins both dispositions of a row, the player's in column 3 and the partner's in column 7, so
    // one list covers both sides.
    for (int r = 2; r < rows + 2; ++r) disp << Cell(r, 3) + " " + Cell(r, 7);

    ClickCell(Grid(), 1, 3);
    EXPECT_EQ(Cell(1, 3), "Mov") << c.game;
    EXPECT_EQ(Cell(1, 7), "Mov") << c.game;
    QStringList moves;
    for (int r = 2; r < rows + 2; ++r) moves << Cell(r, 3) + " " + Cell(r, 7);
    // Compares whole lists: a single differing row is enough for the second game, while the first
    // must match in every row.
    EXPECT_EQ(moves == disp, c.sameAsDisp) << c.game;

    // A second click switches back, and the dispositions must return exactly as they were.
    ClickCell(Grid(), 1, 3);
    EXPECT_EQ(Cell(1, 3), "Disp") << c.game;
    QStringList back;
    for (int r = 2; r < rows + 2; ++r) back << Cell(r, 3) + " " + Cell(r, 7);
    EXPECT_EQ(back, disp) << c.game;
  }
}

TEST_F(ResultsGridTest, TheIndexHeaderProposesTheOtherRecordModeForTheNextRun) {
  struct Step {
    const char* action;  // "click" the header or "start" a run
    const char* player, *partner;
    bool italic;
    int recordMode;
  };
  // The steps build on each other. A click changes only the captions, in italics while they differ
  // from the mode in force; recordMode changes at a start, from 0 to 1 at the fourth step and back
  // to 0 at the last.
  const Step steps[] = {
      {"click", "Ex R", "Ex J", true, 0},   // success proposed while dispositions are recorded
      {"click", "Ic R", "Ic J", false, 0},  // back to what is in force
      {"click", "Ex R", "Ex J", true, 0},
      {"start", "Ex R", "Ex J", false, 1},  // the run takes it
      {"click", "Ic R", "Ic J", true, 1},
      {"start", "Ic R", "Ic J", false, 0},
  };
  // The caption before any click is "Ci R"; after toggling there and back it reads "Ic R", as the
  // second step expects.
  EXPECT_EQ(Cell(1, 1), "Ci R");
  for (const Step& s : steps) {
    // Goes through std::string because == on two char pointers would compare addresses and not
    // text.
    if (std::string(s.action) == "click")
      ClickCell(Grid(), 1, 1);
    else
      RunGeneration(window);
    EXPECT_EQ(Cell(1, 1), s.player) << s.action;
    EXPECT_EQ(Cell(1, 5), s.partner) << s.action;
    EXPECT_EQ(Model()->Italic(1, 1), s.italic) << s.action << " " << s.player;
    EXPECT_EQ(Model()->Italic(1, 5), s.italic) << s.action << " " << s.player;
    EXPECT_EQ(store().settings.recordMode, s.recordMode) << s.action << " " << s.player;
  }
}

TEST_F(ResultsGridTest, TheRecordHeaderNamesTheDetailsCaptions) {
  ClickPlayer(window, 16);
  RunGeneration(window);
  ClickPlayer(window, 16);
  struct Case {
    int clicks;  // on the index header before opening the details
    QString average, column;
    bool italic;
  };
  // Clicks add up over the cases: none, then one that proposes success, then another that
  // withdraws it. Italics again mark the proposal not yet in force.
  for (const Case& c : {Case{0, "Average Coop R", "Coop R", false}, Case{1, "Average Success R", "Success R", true},
                        Case{1, "Average Coop R", "Coop R", false}}) {
    for (int i = 0; i < c.clicks; ++i) ClickCell(Grid(), 1, 1);
    ClickCell(Grid(), 2, 4);
    ASSERT_TRUE(bench.details);
    auto* average = bench.details->findChild<QLabel*>("lblMediaIc");
    EXPECT_EQ(average->text(), c.average);
    EXPECT_EQ(average->font().italic(), c.italic);
    EXPECT_EQ(bench.details->Model()->Text(0, 6), c.column);
    EXPECT_EQ(bench.details->Model()->Italic(0, 6), c.italic);
  }
}

TEST_F(ResultsGridTest, HoveringADispositionShowsItsFormula) {
  ClickPlayer(window, 23);
  RunGeneration(window);
  ClickPlayer(window, 23);
  const auto tip = [&](int r, int c) { return Model()->index(r, c).data(Qt::ToolTipRole).toString(); };
  const int partner = Cell(2, 4).toInt();
  // Builds the expected text from the figures in the grid, columns a and b for the player's own
  // pair and column 0 for Si, so the formula must agree with the rounded values the user reads.
  const auto formula = [&](int player, int a, int b) {
    return QString::fromStdString(*DecisionFormula(store().genome[Previous][player], store().settings.indexSelection,
                                                   Cell(2, a).toFloat(), Cell(2, b).toFloat(), Cell(2, 0).toFloat()));
  };
  EXPECT_EQ(tip(2, 3), formula(23, 1, 2));
  EXPECT_EQ(tip(2, 7), formula(partner, 5, 6));
  // The two sides must give different texts, or a tip that always took the same player could pass
  // both checks above.
  EXPECT_NE(tip(2, 3), tip(2, 7));
  const int empty = kResultsHeaderRows + FilledRows();
  // Cells without a disposition show the greeting: a "Disp" cell in the first empty row, an index
  // cell of a meeting, the "Disp" header and the corner.
  for (const auto& [r, c] : {std::pair{empty, 3}, std::pair{2, 1}, std::pair{1, 3}, std::pair{0, 0}})
    EXPECT_EQ(tip(r, c), kResultsGreeting) << r << ", " << c;
}

TEST_F(ResultsGridTest, ALongerRunGivesRoomForEveryMeeting) {
  // Four clicks on the right arrow take the run from 4 iterations to 8.
  testing::ClickArrow(window->findChild<QScrollBar*>("hsbIter"), testing::Arrow::Right, 4);
  ClickPlayer(window, 41);
  RunGeneration(window);
  // 8 iterations of 24 meetings make 192 rows, 194 with the headers, already in place before the
  // player is clicked again.
  EXPECT_EQ(Model()->rowCount(), 8 * 24 + 2);
  ClickPlayer(window, 41);
  EXPECT_EQ(FilledRows(), 8 * 24);
  // Row 193 is the last one of the grid: meetings start at row 2, so the 192nd falls there.
  EXPECT_FALSE(Cell(8 * 24 + 1, 4).isEmpty());
}

}  // namespace
}  // namespace zorlan::ui
