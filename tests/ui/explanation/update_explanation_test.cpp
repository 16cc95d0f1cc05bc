// How the chosen player updated under Fermi, as the results grid and the interaction details
// show it: a world from a fixed seed, Fermi chosen from its menu, a generation played from the
// start button, players chosen on the board. What the windows show must be the store's record
// and what the Fermi step gives again from the scores of that generation.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "elision_guard.h"
#include "engine/number_text.h"
#include "engine/transition_rules.h"
#include "player_views_test_support.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/simulation/history_timeline.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui/widgets/twips.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickCell;
using testing::ClickPlayer;
using testing::RunGeneration;

const QStringList kCaptions = {"Neighbour drawn", "Pay Offs", "Probability", "Draw", "Copied"};

QString Text(float x, int decimals) { return QString::fromStdString(RoundedText(x, decimals)); }

// The values a decision shows, rounded to `decimals`.
QStringList Values(const UpdateDecision& d, int decimals) {
  return {QString::number(d.neighbour), Text(d.own, decimals) + " - " + Text(d.other, decimals),
          Text(d.probability, decimals), Text(d.draw, decimals), d.copied ? "Yes" : "No"};
}

class UpdateExplanationTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::Choose(window, "mnuRegla3"); }  // Transition rules > "Fermi"

  PopulationStore& store() { return bench.document.Store(); }
  ResultsModel* Results() { return testing::Views(window).Results().Model(); }
  QTableView* Grid() { return window->ResultsGrid(); }
  QString Cell(int row, int column) { return Results()->Text(row, column); }
  // The grid row of the update's title under `rule`, -1 when the grid shows none.
  int TitleRow(const QString& rule = "Fermi") {
    for (int r = kResultsHeaderRows; r < Results()->rowCount(); ++r)
      if (Cell(r, 0).startsWith(rule)) return r;
    return -1;
  }
  int MeetingRows() {
    int rows = 0;
    for (int r = kResultsHeaderRows; r < Results()->rowCount() && Results()->MeetingRow(r).filled; ++r) ++rows;
    return rows;
  }
  // The grid as it shows p's update after its meetings, against the store's record.
  void ExpectGridShows(int p) {
    SCOPED_TRACE("player " + std::to_string(p));
    const UpdateDecision& d = store().run.decisions.at(p);
    const int title = TitleRow();
    ASSERT_EQ(title, kResultsHeaderRows + MeetingRows()) << "right after the meetings";
    EXPECT_EQ(Cell(title, 0), "Fermi");
    EXPECT_EQ(Grid()->columnSpan(title, 0), 8);
    const QStringList values = Values(d, 2);
    for (int f = 0; f < 5; ++f) {
      EXPECT_EQ(Cell(title + 1 + f, 0), kCaptions[f]);
      EXPECT_EQ(Grid()->columnSpan(title + 1 + f, 0), 4);
      EXPECT_EQ(Cell(title + 1 + f, 4), values[f]) << kCaptions[f].toStdString();
      EXPECT_EQ(Grid()->columnSpan(title + 1 + f, 4), 4);
    }
    const Genome& neighbour = store().genome[Previous][d.neighbour];
    EXPECT_EQ(Results()->Background(title + 1, 4), UserColour(neighbour));
    EXPECT_EQ(Results()->Foreground(title + 1, 4), ReadableOn(BugColour(neighbour), UserColour(neighbour)));
    EXPECT_EQ(Grid()->model()->index(title + 3, 4).data(Qt::ToolTipRole).toString(),
              QString::fromStdString(UpdateSentence(d, 3)));
  }
  // p's Fermi step again from the generation's scores and the genomes that played it, with the
  // pick that draws the neighbour recorded and the acceptance recorded.
  FermiStep StepAgain(int p) {
    PopulationStore played = store();
    played.genome[Current] = played.genome[Previous];
    played.entrepreneurFlag[Current] = played.entrepreneurFlag[Previous];
    const CopyCandidates candidates = FindCopyCandidates(played, p);
    const UpdateDecision& d = store().run.decisions.at(p);
    int drawn = 0;
    while (drawn < candidates.count && candidates.player[drawn] != d.neighbour) ++drawn;
    EXPECT_LT(drawn, candidates.count) << "the neighbour drawn is one of " << p << "'s candidates";
    const float pick = (static_cast<float>(drawn) + 0.5f) / static_cast<float>(candidates.count);
    return FermiStepOf(played, p, candidates, pick, d.draw);
  }
  // A player the generation updated with a neighbour drawn that copied it, or did not.
  int PlayerThatCopied(bool copied) {
    for (int p = 1; p <= store().playerCount; ++p) {
      const UpdateDecision& d = store().run.decisions.at(p);
      if (d.updates > 0 && d.neighbour > 0 && d.copied == copied) return p;
    }
    ADD_FAILURE() << "no player that " << (copied ? "copied" : "kept its genome");
    return 1;
  }
  QGroupBox* UpdateFrame() { return bench.details->findChild<QGroupBox*>("fraActualizacion"); }
  QStringList DetailsValues() {
    QStringList shown;
    for (const char* name : {"txtVecinoSorteado", "txtPagosVecino", "txtProbabilidad", "txtSorteo", "txtCopio"})
      shown << bench.details->findChild<QLineEdit*>(name)->text();
    return shown;
  }
  // The "Num" cell of p's first meeting row clicked with `button`.
  void OpenDetails(Qt::MouseButton button) {
    ASSERT_GT(MeetingRows(), 0);
    ClickCell(Grid(), kResultsHeaderRows, 4, button);
    ASSERT_TRUE(bench.details);
  }

  testing::WorldOnScreen world{7u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(UpdateExplanationTest, TheGridShowsTheRecordOfThePlayerChosenAsTheFermiStepGivesIt) {
  RunGeneration(window);
  for (bool copied : {true, false}) {
    const int p = PlayerThatCopied(copied);
    ClickPlayer(window, p);
    ExpectGridShows(p);
    const UpdateDecision& d = store().run.decisions.at(p);
    EXPECT_EQ(d.updates, 1);
    EXPECT_EQ(d.own, store().memory.Score(p, 1));
    EXPECT_EQ(d.other, store().memory.Score(d.neighbour, 1));
    EXPECT_EQ(d.copied, store().run.modelChoice[p] == d.neighbour);
    const FermiStep again = StepAgain(p);
    EXPECT_EQ(again.neighbour, d.neighbour);
    EXPECT_EQ(again.probability, d.probability);
    EXPECT_EQ(again.probability, FermiProbability(d.own, d.other, store().parameters.noise));
    EXPECT_EQ(again.copies, d.copied);
    EXPECT_EQ(Cell(TitleRow() + 3, 4), Text(again.probability, 2));
  }
}

// The grid is cleared as a generation starts and shows the update of the generation just
// played as it ends, on the timer too; at a past generation it shows that generation's.
TEST_F(UpdateExplanationTest, EachGenerationShowsItsOwnUpdateAlsoWhenSteppedBack) {
  const int p = 41;
  ClickPlayer(window, p);
  EXPECT_EQ(TitleRow(), -1) << "no generation played yet";
  RunGeneration(window);
  ExpectGridShows(p);
  const std::vector<UpdateDecision> first = store().run.decisions;
  const QStringList firstShown = Values(first.at(p), 2);
  RunGeneration(window);
  ExpectGridShows(p);
  ASSERT_NE(store().run.decisions, first) << "another generation, other draws";
  testing::Click(window->Timeline()->BackButton());
  EXPECT_EQ(store().run.decisions, first) << "the record as generation 1 left it";
  ExpectGridShows(p);
  for (int f = 0; f < 5; ++f) EXPECT_EQ(Cell(TitleRow() + 1 + f, 4), firstShown[f]);
}

// A frozen player (it plays no meetings) is not updated, and says so; under another rule no update is shown and the
// grid has its row per meeting again.
TEST_F(UpdateExplanationTest, APlayerNotUpdatedSaysSoAndOtherRulesShowNoUpdate) {
  const int frozen = 23;
  store().genome[Current][frozen].searchByte = kFrozenSearchByte;
  ClickPlayer(window, frozen);
  RunGeneration(window);
  const int title = TitleRow();
  ASSERT_GE(title, kResultsHeaderRows);
  EXPECT_EQ(Cell(title, 0), "Fermi: Not updated in this generation");
  EXPECT_EQ(Results()->rowCount(), std::max(title + 1, 96 + kResultsHeaderRows));
  EXPECT_TRUE(Cell(title + 1, 0).isEmpty());
  EXPECT_EQ(Grid()->columnSpan(title, 0), 8);

  testing::Choose(window, "mnuRegla0");  // "Maxi Max"
  RunGeneration(window);
  EXPECT_TRUE(store().run.decisions.empty());
  ClickPlayer(window, 41);
  EXPECT_EQ(TitleRow(), -1);
  EXPECT_EQ(Results()->rowCount(), 96 + kResultsHeaderRows);
  OpenDetails(Qt::RightButton);
  EXPECT_FALSE(UpdateFrame()->isVisible());
  EXPECT_EQ(bench.details->height(), Twips(8820)) << "the window as it always was";
}

// A player that met all its partners: the grid grows to hold the update after its meetings.
TEST_F(UpdateExplanationTest, TheGridGrowsToHoldTheUpdateAfterAFullListOfMeetings) {
  const int entrepreneur = 17;
  ClickPlayer(window, entrepreneur);
  RunGeneration(window);
  ASSERT_EQ(MeetingRows(), 96) << "24 clients in each of 4 iterations";
  EXPECT_EQ(Results()->rowCount(), 96 + kResultsHeaderRows + 6);
  ExpectGridShows(entrepreneur);
  ClickCell(Grid(), TitleRow() + 1, 4);  // the neighbour drawn is no meeting to explain
  EXPECT_FALSE(bench.details);
  RunGeneration(window);
  EXPECT_EQ(Results()->rowCount(), 96 + kResultsHeaderRows + 6) << "cleared, then shown again";
}

// The details window tells how the SelectedPlayer updated whichever side of the meeting it
// explains, in the grid's decimals and more, every text whole.
TEST_F(UpdateExplanationTest, TheDetailsShowTheUpdateOfTheSelectedPlayer) {
  RunGeneration(window);
  const int p = PlayerThatCopied(true);
  ClickPlayer(window, p);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    OpenDetails(button);
    ASSERT_TRUE(UpdateFrame()->isVisible());
    EXPECT_EQ(UpdateFrame()->title(), QString("Update of %1: Fermi").arg(p));
    const UpdateDecision& d = store().run.decisions.at(p);
    EXPECT_EQ(DetailsValues(), Values(d, 3));
    auto* neighbour = bench.details->findChild<QLineEdit*>("txtVecinoSorteado");
    EXPECT_EQ(neighbour->palette().color(QPalette::Base), UserColour(store().genome[Previous][d.neighbour]));
    EXPECT_LE(UpdateFrame()->geometry().bottom(), bench.details->height());
    EXPECT_FALSE(bench.details->findChild<QLabel*>("lblSinActualizar")->isVisible());
    const std::vector<std::string> cut = testing::CutTexts(bench.details);
    EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
  }
}

// Players updating one at a time: each player's last update of the step, by the fresh scores
// the rule compared; a player the step never drew says so in the grid and in the details.
TEST_F(UpdateExplanationTest, OneAtATimeEachPlayerShowsItsLastUpdateOrThatItWasNotDrawn) {
  for (QAction* item : window->findChildren<QAction*>())
    if (item->text() == "Players update one at a time in random order") item->trigger();
  ASSERT_TRUE(store().settings.options.sequentialUpdating);
  RunGeneration(window);
  int drawn = 0, twice = 0, never = 0;
  for (int p = 1; p <= store().playerCount; ++p) {
    const UpdateDecision& d = store().run.decisions.at(p);
    if (d.updates == 0) {
      if (!never) never = p;
      continue;
    }
    SCOPED_TRACE(p);
    ASSERT_GT(d.neighbour, 0);
    EXPECT_EQ(d.probability, FermiProbability(d.own, d.other, store().parameters.noise));
    EXPECT_EQ(d.copied, d.other >= store().parameters.minReproduce && d.draw < d.probability);
    if (d.updates == 1 && !drawn) drawn = p;
    if (d.updates > 1 && !twice) twice = p;
  }
  ASSERT_TRUE(drawn && twice && never) << "a step of 81 draws picks some players twice and misses others";
  for (int p : {drawn, twice}) {
    ClickPlayer(window, p);
    ExpectGridShows(p);
  }
  ClickPlayer(window, never);
  const int title = TitleRow();
  ASSERT_EQ(title, kResultsHeaderRows + MeetingRows());
  EXPECT_EQ(Cell(title, 0), "Fermi: Not updated in this generation");
  OpenDetails(Qt::LeftButton);
  ASSERT_TRUE(UpdateFrame()->isVisible());
  EXPECT_EQ(UpdateFrame()->title(), QString("Update of %1: Fermi").arg(never));
  EXPECT_TRUE(bench.details->findChild<QLabel*>("lblSinActualizar")->isVisible());
  EXPECT_FALSE(bench.details->findChild<QLineEdit*>("txtVecinoSorteado")->isVisible());
  const std::vector<std::string> cut = testing::CutTexts(bench.details);
  EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
}

// Death–birth: the dying player's record names the parent its cell took, and the windows call
// it so.
TEST_F(UpdateExplanationTest, UnderDeathBirthTheDyingPlayerShowsTheParentDrawn) {
  for (QAction* item : window->findChildren<QAction*>())
    if (item->text() == "Players update one at a time in random order") item->trigger();
  testing::Choose(window, "mnuRegla4");  // "Death–birth"
  ASSERT_EQ(store().settings.transitionRule, TransitionRule::kDeathBirth);
  RunGeneration(window);
  int dying = 0;
  for (int p = 1; p <= store().playerCount && !dying; ++p)
    if (store().run.decisions.at(p).updates > 0 && store().run.decisions.at(p).copied) dying = p;
  ASSERT_GT(dying, 0);
  const UpdateDecision& d = store().run.decisions.at(dying);
  EXPECT_EQ(d.rule, TransitionRule::kDeathBirth);
  ClickPlayer(window, dying);
  const int row = TitleRow(QString::fromUtf8("Death–birth"));
  ASSERT_EQ(row, kResultsHeaderRows + MeetingRows());
  EXPECT_EQ(Cell(row, 0), QString::fromUtf8("Death–birth"));
  EXPECT_EQ(Cell(row + 1, 0), "Parent drawn");
  EXPECT_EQ(Cell(row + 1, 4), QString::number(d.neighbour));
  EXPECT_EQ(Cell(row + 5, 4), "Yes");
  OpenDetails(Qt::LeftButton);
  EXPECT_EQ(UpdateFrame()->title(), QString::fromUtf8("Update of %1: Death–birth").arg(dying));
  EXPECT_EQ(DetailsValues(), Values(d, 3));
  const std::vector<std::string> cut = testing::CutTexts(bench.details);
  EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
}

}  // namespace
}  // namespace zorlan::ui
