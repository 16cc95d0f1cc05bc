// The neighbourhood panel driven like a user: players chosen on the board and in the panel,
// neighbourhood types chosen in the dialog and brought into force by a generation, the
// mouse moved over labels and boxes for their tooltips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <set>

#include "engine/neighbour_lists.h"
#include "engine/number_text.h"
#include "engine/transition_rules.h"
#include "player_views_test_support.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/simulation/speed_control.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickPlayer;
using testing::RunGeneration;

// In the 9 x 9 world client 23 has entrepreneur 14 to its north (slot 0) and entrepreneur 41
// two rows south (slot 16); entrepreneur 41 has eight lattice neighbours.
constexpr int kClient = 23;
constexpr int kEntrepreneur = 41;
// Positions 0 to 23 number the cells around the centre, and bit k of a genome's neighbourMask
// stands for position k.
const std::set<int> kEntrepreneurSlots = {0, 16};

class NeighbourhoodPanelTest : public ::testing::Test {
 protected:
  PopulationStore& store() { return bench.document.Store(); }
  NeighbourhoodPanel& Panel() { return testing::Views(window).Panel(); }
  QLabel* Label(int i) { return Panel().PlayerLabel(i); }
  QLineEdit* Box(int i) { return Panel().PlayerBox(i); }
  // An empty label gives 0, because toInt of an empty string is 0, so a blank position compares
  // equal to the player number 0 that marks "no neighbour".
  int Player(int i) { return Label(i)->text().toInt(); }
  QColor Back(int i) { return Label(i)->palette().color(QPalette::Window); }
  QColor Text(int i) { return Label(i)->palette().color(QPalette::WindowText); }
  // Takes the number of the radio button, not the neighbourhood code: type 0 gives code 1 and type
  // 7 gives code 6. The choice is merely selected here; it comes into force with the next
  // generation, so callers run one before looking at the panel.
  void ChooseType(int type) {
    testing::Click(window->NeighbourhoodsButton());
    testing::Click(bench.neighbourhoods->findChild<QRadioButton*>(QString("optTipo%1").arg(type)));
  }
  // The pointer resting on the widget asks it for its tooltip.
  QString ToolTipOf(QWidget* w) {
    const QPoint centre = w->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, w->mapToGlobal(centre));
    // sendEvent delivers at once, so a handler that sets the tooltip on request has done so before
    // the next line reads it, with no hover delay to wait for.
    QApplication::sendEvent(w, &hover);
    return w->toolTip();
  }

  // Must stay ahead of bench and window, which refer into it.
  testing::WorldOnScreen world{11u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(NeighbourhoodPanelTest, RingMarksShowThePlayedPositionsOrWhereTheCentreCopiesFrom) {
  struct Case {
    const char* name;
    int type;
    bool sameNeighbours;
    std::set<int> played;
  };
  // The two sets do not overlap, and each holds one of the client's entrepreneurs: position 0 is
  // among the inner ones, 16 among the outer ones. Every case therefore has one entrepreneur that
  // played and one that did not.
  const std::set<int> inner = {0, 2, 12, 14};
  const std::set<int> outer = {4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23};
  const Case cases[] = {{"code 1, same neighbours", 0, true, inner},
                        {"code 1, copying by the mask", 0, false, inner},
                        {"code 6, same neighbours", 7, true, outer},
                        {"code 6, copying by the mask", 7, false, outer}};
  for (const Case& c : cases) {
    ChooseType(c.type);
    // The menu item flips bit 32 of the selected code. The flag carries over from one case to the
    // next, so the item is chosen only where the bit differs from what the case wants.
    if (c.sameNeighbours != bool(store().settings.neighbourhoodSelected & 32)) testing::Choose(window, "mnuOpcion7");
    RunGeneration(window);
    ClickPlayer(window, kClient);
    // The code in force is the type's code plus 32 for "same neighbours": type 7 with the flag
    // gives 6 + 32 = 38, without it 6.
    ASSERT_EQ(store().settings.neighbourhoodInForce, (c.type == 0 ? 1 : 6) + (c.sameNeighbours ? 32 : 0)) << c.name;
    const int32_t mask = store().genome[Previous][kClient].neighbourMask;
    for (int k = 0; k < 24; ++k) {
      const bool entrepreneur = kEntrepreneurSlots.count(k) > 0;
      const bool played = c.played.count(k) > 0;
      // An entrepreneur is never black, even where it played. With code 33, positions 0, 2, 12 and
      // 14 played, but 0 holds an entrepreneur, so 2, 12 and 14 are black. Without the flag the
      // centre's mask decides, whether or not the position played.
      const bool black = !entrepreneur && (c.sameNeighbours ? played : (mask & (1 << k)) != 0);
      EXPECT_EQ(Text(k), QColor(black ? Qt::black : Qt::white)) << c.name << ", position " << k;
      // Red needs both conditions: under code 1 position 0 is red and 16 stays grey, under code 6
      // it is the other way round.
      EXPECT_EQ(Back(k), entrepreneur && played ? QColor(255, 0, 0) : kBorderGrey) << c.name << ", position " << k;
      EXPECT_EQ(Label(k)->font().italic(), entrepreneur) << c.name << ", position " << k;
    }
    EXPECT_FALSE(Label(kPanelCentre)->font().italic()) << c.name;
  }
}

TEST_F(NeighbourhoodPanelTest, AnEntrepreneurAtTheCentreShowsItsLatticeNeighbours) {
  RunGeneration(window);
  ClickPlayer(window, kEntrepreneur);
  EXPECT_TRUE(Label(kPanelCentre)->font().italic());
  int shown = 0;
  for (int k = 0; k < 24; ++k) {
    const int q = store().entrepreneurNeighbours[kEntrepreneur][k];
    EXPECT_EQ(Player(k), q) << k;
    EXPECT_TRUE(Label(k)->font().italic()) << k;
    if (q == 0) {  // beyond the world: blank cells, no number, no score, nothing to open
      EXPECT_TRUE(Label(k)->text().isEmpty()) << k;
      EXPECT_TRUE(Box(k)->text().isEmpty()) << k;
      EXPECT_EQ(Box(k)->palette().color(QPalette::Base), QColor(Qt::white)) << k;
      EXPECT_TRUE(ToolTipOf(Box(k)).isEmpty()) << k;
      testing::Click(Box(k));
      // Nothing earlier in this test opens an editor, so a null pointer here shows that the click
      // on the blank box did nothing.
      EXPECT_FALSE(bench.editor) << k;
    } else {
      EXPECT_EQ(Text(k), QColor(Qt::black)) << k;
      EXPECT_EQ(Label(k)->text(), QString::number(q)) << k;
      EXPECT_EQ(Box(k)->palette().color(QPalette::Base), UserColour(store().genome[Previous][q])) << k;
      EXPECT_EQ(Box(k)->text(), QString::fromStdString(RoundedText(store().memory.Score(q, 1), 3))) << k;
    }
    shown += q != 0;
  }
  EXPECT_EQ(shown, 8);
  // The lattice has an entrepreneur every three cells: 14 lies three rows of nine above 41 (41 -
  // 27), and 44 three columns to its right.
  EXPECT_EQ(Player(0), 14);
  EXPECT_EQ(Player(2), 44);
}

TEST_F(NeighbourhoodPanelTest, WithEveryPairPlayingNobodysRoleIsMarked) {
  testing::Choose(window, "mnuOpcion9");  // "Every neighbour pair plays"
  RunGeneration(window);
  // The client comes last on purpose of the check after the loop, which reads the tooltip at
  // position 0 while the panel is still centred on it.
  for (int centre : {kEntrepreneur, kClient}) {
    ClickPlayer(window, centre);
    EXPECT_FALSE(Label(kPanelCentre)->font().italic()) << centre;
    const int32_t mask = store().genome[Previous][centre].neighbourMask;
    for (int k = 0; k < 24; ++k) {
      // Here even the entrepreneur's neighbours come from the ordinary neighbour lists rather than
      // from entrepreneurNeighbours.
      EXPECT_EQ(Player(k), NeighbourLists(store())(centre, k)) << centre << ", position " << k;
      EXPECT_FALSE(Label(k)->font().italic()) << centre << ", position " << k;
      EXPECT_EQ(Back(k), kBorderGrey) << centre << ", position " << k;
      EXPECT_EQ(Text(k), QColor((mask & (1 << k)) ? Qt::black : Qt::white)) << centre << ", position " << k;
    }
  }
  // The entrepreneur north of the client can be copied like anyone.
  EXPECT_NE(ToolTipOf(Label(0)), "Éste es un empresario. No puede ser copiado por el cliente.");
}

TEST_F(NeighbourhoodPanelTest, ScoresBelowTheSurvivalThresholdAreItalic) {
  RunGeneration(window);
  ClickPlayer(window, kClient);
  std::vector<float> scores;
  for (int i = 0; i < 25; ++i) scores.push_back(store().memory.Score(Player(i), 1));
  std::vector<float> sorted = scores;
  std::sort(sorted.begin(), sorted.end());
  // The threshold is the median of the 25 scores shown. Italic means strictly below it, so at most
  // 12 boxes can qualify and a score equal to the threshold stays upright.
  store().parameters.minSurviveGeneration = sorted[12];
  // Clicking the same player again makes the panel take up the new threshold.
  ClickPlayer(window, kClient);
  int italic = 0;
  for (int i = 0; i < 25; ++i) {
    const int q = Player(i);
    EXPECT_EQ(Box(i)->text(), QString::fromStdString(RoundedText(scores[i], 3))) << i;
    EXPECT_EQ(Box(i)->font().italic(), scores[i] < sorted[12]) << i;
    const Genome& g = store().genome[Previous][q];
    EXPECT_EQ(Box(i)->palette().color(QPalette::Text), ReadableOn(BugColour(g), UserColour(g))) << i;
    italic += Box(i)->font().italic();
  }
  // Fails if no score lies below the median, in which case the loop would never have seen an
  // italic box.
  EXPECT_GT(italic, 0);
  EXPECT_LT(italic, 25);
}

TEST_F(NeighbourhoodPanelTest, LabelToolTipsAverageTheStrategyOverTheBlackPositions) {
  ChooseType(0);
  testing::Choose(window, "mnuOpcion7");  // code 33: black at positions 2, 12 and 14
  RunGeneration(window);
  ClickPlayer(window, kClient);
  // Positions 2, 12 and 14 given one strategy and the scores 1.5, 1 and 2.
  const int a = Player(2);
  const std::pair<int, float> holders[] = {{2, 1.5f}, {12, 1.0f}, {14, 2.0f}};
  for (const auto& [position, score] : holders) {
    // Three positions now hold one strategy, with scores adding up to 1.5 + 1 + 2 = 4.5 and
    // averaging 1.5. The panel is not clicked again, so the tooltips have to be worked out from
    // the store when asked for.
    store().genome[Previous][Player(position)] = store().genome[Previous][a];
    store().memory.Score(Player(position), 1) = score;
  }
  // If the centre held the same strategy, its own score would belong with the other three, and the
  // expected "/ 1" for the centre would not hold.
  ASSERT_NE(GenomeDistance(store(), kClient, a, Previous), 0.0f);
  EXPECT_EQ(ToolTipOf(Label(2)), "4.5 / 3 = 1.5");
  EXPECT_EQ(ToolTipOf(Label(12)), "4.5 / 3 = 1.5");
  EXPECT_EQ(ToolTipOf(Label(0)), "Éste es un empresario. No puede ser copiado por el cliente.");
  // Position 5 belongs to the outer set, which does not play under code 33.
  EXPECT_EQ(ToolTipOf(Label(5)), "Este jugador no participó en la selección.");
  const QString centre = QString::fromStdString(RoundedText(store().memory.Score(kClient, 1), 3));
  EXPECT_EQ(ToolTipOf(Label(kPanelCentre)), centre + " / 1 = " + centre);
}

TEST_F(NeighbourhoodPanelTest, BoxToolTipsTellThePointsAndTheModelCopied) {
  RunGeneration(window);
  ClickPlayer(window, kClient);
  // The centre, an ordinary neighbour and an entrepreneur: the box tooltip has the same form for
  // all three, unlike the label tooltip, which refuses entrepreneurs.
  for (int i : {kPanelCentre, 2, 16}) {
    const int q = Player(i);
    EXPECT_EQ(ToolTipOf(Box(i)), "Points: " + Box(i)->text() +
                                     " | Has copied the player (strategy): " +
                                     QString::number(store().run.modelChoice[q]))
        << i;
  }
}

TEST_F(NeighbourhoodPanelTest, ClickingALabelShowsThatPlayer) {
  RunGeneration(window);
  ClickPlayer(window, kClient);
  const int east = Player(2);
  testing::Click(Label(2));
  EXPECT_EQ(store().run.selectedPlayer, east);
  EXPECT_EQ(Player(kPanelCentre), east);
  EXPECT_EQ(testing::Views(window).Results().Model()->Text(0, 0), QString::number(east));

  ClickPlayer(window, kEntrepreneur);
  ASSERT_EQ(Player(4), 0);
  testing::Click(Label(4));  // reads 0: nothing happens
  EXPECT_EQ(store().run.selectedPlayer, kEntrepreneur);

  // This changes the selected code while the one in force stays as it was until a generation runs.
  // In between, a click on a label brings up the message and leaves the selected player alone.
  testing::Choose(window, "mnuOpcion7");
  const auto message = testing::AnswerMessage([&] { testing::Click(Label(0)); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Info");
  EXPECT_EQ(message->text, kCodesChangedMessage);
  EXPECT_EQ(store().run.selectedPlayer, kEntrepreneur);
}

TEST_F(NeighbourhoodPanelTest, TheCentralBoxesDescribeThePreviousAndCurrentStrategies) {
  RunGeneration(window);
  ClickPlayer(window, kClient);
  const int selection = store().settings.indexSelection;
  // The text is optional and is dereferenced unchecked, so this relies on the index selection
  // being one that has a text; 9, for instance, has none.
  EXPECT_EQ(Panel().PreviousStrategyBox()->text(), *CentralStrategyText(store().genome[Previous][kClient], selection));
  EXPECT_EQ(Panel().CurrentStrategyBox()->text(), *CentralStrategyText(store().genome[Current][kClient], selection));
  EXPECT_EQ(Panel().PreviousStrategyBox()->palette().color(QPalette::Base),
            Box(kPanelCentre)->palette().color(QPalette::Base));
  EXPECT_EQ(Panel().CurrentStrategyBox()->palette().color(QPalette::Base),
            UserColour(store().genome[Current][kClient]));
  EXPECT_EQ(Panel().CurrentStrategyBox()->palette().color(QPalette::Text),
            ReadableOn(BugColour(store().genome[Current][kClient]), UserColour(store().genome[Current][kClient])));
}

// A run on the timer as fast as it goes: the boxes take the panel's model at most once a
// frame while it runs, and show the last generation's scores as soon as the press stops it.
TEST_F(NeighbourhoodPanelTest, AfterAFastRunTheBoxesShowTheLastGeneration) {
  QSlider* speed = window->Speed()->Bar();
  speed->setValue(speed->maximum());
  testing::Click(window->StartButton(), Qt::LeftButton);
  // Waiting turns the event loop, which lets the generation timer fire; the limit is 20 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return store().run.generationCounter >= 30; }, 20000));
  window->PressStart(Qt::LeftButton);  // what the press does, with no turn of the event loop after it
  ASSERT_FALSE(store().run.running);
  const PanelModel& model = Panel().Model();
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(Box(i)->text(), model.positions[i].score) << i;
    const int player = model.positions[i].player;
    EXPECT_EQ(Label(i)->text(), player > 0 ? QString::number(player) : QString()) << i;
  }
  EXPECT_EQ(Panel().CurrentStrategyBox()->text(), model.current.text);
  // A copy, because the reference above may follow the panel's live model, and the comparison
  // after the next generation would then set the model against itself.
  const PanelModel shown = model;
  RunGeneration(window);  // one generation, the run off: shown at once
  // The generation has to change the model, or boxes left with their old texts would also pass the
  // loop below.
  EXPECT_NE(Panel().Model(), shown);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Box(i)->text(), Panel().Model().positions[i].score) << i;
}

TEST(CentralStrategyText, FollowsTheIndexSelection) {
  Genome g;
  // The expected 0.3, 0.45 and 0.25 are the parts below 128 divided by 100: 30, 45 and 25. The
  // multiples of 128 show up in none of the texts.
  g.senValC = 30 + 128 * 80;
  g.senValA = 45 + 128 * 10;
  g.senValP = 25;
  g.ego[0].y3 = 64;
  // Differs from the 64 of ego 0, so a constant read from the wrong ego would show as 12.
  g.ego[1].y3 = 12;
  const std::pair<int, const char*> cases[] = {{0, "Cte. = 64"},     {1, "SenIc = 1"},       {2, "SenIa = 1"},
                                               {4, "SenIp = 1"},     {3, "SenIc = 0.3"},     {5, "SenIc = 0.3"},
                                               {6, "SenIa = 0.45"},  {7, "0.3   0.45   0.25"}};
  // An optional without a value is unequal to any string, so a selection that yields no text fails
  // here without being dereferenced.
  for (const auto& [selection, text] : cases) EXPECT_EQ(CentralStrategyText(g, selection), QString(text)) << selection;
  EXPECT_FALSE(CentralStrategyText(g, 9));
}

}  // namespace
}  // namespace zorlan::ui
