// Clicks in the player views open the strategy editor on the genome they name, and a
// completed Shift pair opens the comparison window on its two players.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "player_views_test_support.h"
#include "strategies/mutation.h"
#include "strategies/strategy_library.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickPlayer;
using testing::RunGeneration;

class EditorLinksTest : public ::testing::Test {
 protected:
  PopulationStore& store() { return bench.document.Store(); }
  NeighbourhoodPanel& Panel() { return testing::Views(window).Panel(); }
  // The editor's working strategy is the genome of `player` in `slot`.
  void ExpectEditorOn(int slot, int player, const char* what) {
    // A fatal assertion leaves just this helper, so the calling test goes on to its next click
    // with the failure recorded.
    ASSERT_TRUE(bench.editor) << what;
    StrategyRecord expected = GenomeToRecord(store().genome[slot][player]);
    // The name is taken from the entry under comparison, so a different name cannot fail the
    // check; the rest of the record must match.
    expected.name = store().library.entries[0].name;
    EXPECT_EQ(store().library.entries[0], expected) << what;
  }

  // Declared before bench and window, which are bound to its members in declaration order.
  testing::WorldOnScreen world{19u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(EditorLinksTest, PanelBoxesOpenTheEditorAfreshOnTheirGenomes) {
  RunGeneration(window);
  ClickPlayer(window, 23);
  ClickPlayer(window, 31, Qt::RightButton);
  const int east = Panel().PlayerLabel(2)->text().toInt();
  struct Case {
    const char* what;
    QWidget* box;
    int slot, player;
  };
  // The last case expects number 0 of the current slot, although the right click named player 31:
  // the selected strategy is looked up under 0.
  const Case cases[] = {{"txtJugador2", Panel().PlayerBox(2), Previous, east},
                        {"txtGenomaPrev", Panel().PreviousStrategyBox(), Previous, 23},
                        {"txtGenoma", Panel().CurrentStrategyBox(), Current, 23},
                        {"txtSeleccionada", window->SelectedStrategyBox(), Current, 0}};
  for (const Case& c : cases) {
    // A QPointer turns null once its editor is destroyed. The comparison below is therefore
    // skipped when no editor was open or the old one is already gone; an old editor that still
    // exists must not be the one now open.
    QPointer<StrategyEditor> before = bench.editor;
    testing::Click(c.box);
    ExpectEditorOn(c.slot, c.player, c.what);
    if (before) {
      EXPECT_NE(before.data(), bench.editor.data()) << c.what << " opens it afresh";
    }
  }
}

TEST_F(EditorLinksTest, DetailsLabelsOpenTheEditorOnThePreviousGenomes) {
  ClickPlayer(window, 16);
  RunGeneration(window);
  ClickPlayer(window, 16);
  testing::ClickCell(window->ResultsGrid(), 2, 4);
  ASSERT_TRUE(bench.details);
  auto* rival = bench.details->findChild<QLabel*>("lblNumRival");
  auto* subRival = bench.details->findChild<QLabel*>("lblNumSubRival");
  testing::Click(rival);
  ExpectEditorOn(Previous, rival->text().toInt(), "lblNumRival");
  // Had the second click destroyed and rebuilt the editor, this pointer would be null and the last
  // comparison would fail.
  QPointer<StrategyEditor> open = bench.editor;
  testing::Click(subRival);
  ExpectEditorOn(Previous, 16, "lblNumSubRival");
  EXPECT_EQ(open.data(), bench.editor.data()) << "not discarded first";
}

TEST_F(EditorLinksTest, TheMutatedPlayersRowOpensTheEditorOnItsCurrentGenome) {
  // Choosing the item toggles it, so a checked one is left alone; switching it off would leave no
  // logged column to click.
  if (!testing::MenuItem(window, "mnuVerMutaciones")->isChecked()) testing::Choose(window, "mnuVerMutaciones");
  Mutate(store(), 40, bench.document.Observers());
  testing::ClickCell(bench.mutations->Grid(), 0, 0);
  ExpectEditorOn(Current, 40, "row 0");
}

}  // namespace
}  // namespace zorlan::ui
