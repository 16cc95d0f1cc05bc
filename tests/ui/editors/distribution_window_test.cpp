// The "Distribute strategies" window driven like a user on a 9 x 9 world.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "strategies/field_ranges.h"
#include "strategies/strategy_library.h"
#include "typing_support.h"
#include "ui/editors/distribution_window.h"
#include "ui/simulation/history_timeline.h"
#include "ui/widgets/box_colours.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;
using testing::TypeInto;

// Each test gets a fresh world with the window already shown and active, and reaches the window's
// controls by object name, as a user would by sight; results are read back from the boxes, the
// bars and the library in the document.
class DistributionWindowTest : public ::testing::Test {
 protected:
  DistributionWindowTest() {
    window = &ShowDistributionWindow(bench);
    testing::ShowActive(window);
  }
  template <typename T>
  T* Row(const char* control, int i) const {
    // The rows' controls share a prefix followed by a zero-based index, so "txtPorcion" and 4 find
    // "txtPorcion4". An unknown name gives null, which the callers dereference unchecked.
    return window->findChild<T*>(QString("%1%2").arg(control).arg(i));
  }
  QCheckBox* Active(int i) const { return Row<QCheckBox>("chkActivo", i); }
  QLineEdit* Share(int i) const { return Row<QLineEdit>("txtPorcion", i); }
  QScrollBar* Bar(int i) const { return Row<QScrollBar>("hsbPorcion", i); }
  // The total sits in the same series as the share boxes, at index 20, right after the last row's
  // 19.
  QString Total() const { return Share(20)->text(); }
  // A row's word holds its share in tenths of a percent, plus kActiveBit while the row is checked:
  // an active 33.3 reads kActiveBit + 333.
  uint16_t Word(int i) const { return bench.document.Store().library.portionWord[i]; }
  // Leaves exactly these rows checked.
  void CheckOnly(std::initializer_list<int> rows) {
    // A click toggles, so only rows in the wrong state are clicked; going through the box lets the
    // window update the word and the total too.
    for (int i = 0; i < kLibrarySize; ++i)
      if (Active(i)->isChecked() != (std::find(rows.begin(), rows.end(), i) != rows.end())) Click(Active(i));
  }
  void Press(const char* button) { Click(window->findChild<QPushButton*>(button)); }

  // Must stay declared before bench, which binds to a member of it.
  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  DistributionWindow* window = nullptr;
};

TEST_F(DistributionWindowTest, OpensWithTheLibrarysSharesNamesAndColours) {
  EXPECT_EQ(window->windowTitle(), "Distribute strategies");
  // The label gives the row's number from one, then 2 to the power of its index: index 19 shows 20
  // and 524288.
  EXPECT_EQ(Active(0)->text(), "1   ( 1 )");
  EXPECT_EQ(Active(19)->text(), "20   ( 524288 )");
  for (int i = 0; i < kLibrarySize; ++i) {
    const bool shared = i == 1 || i == 2 || i == 3 || i == 4 || i == 6;  // the start-up shares
    EXPECT_EQ(Active(i)->isChecked(), shared) << i;
    EXPECT_EQ(Share(i)->text(), shared ? "20" : "0") << i;
    EXPECT_EQ(Bar(i)->value(), shared ? 200 : 0) << i;
    // A share's bar runs over the model's range of shares in tenths of a percent.
    EXPECT_EQ(Bar(i)->minimum(), kShareRange.lowest * 10) << i;
    EXPECT_EQ(Bar(i)->maximum(), kShareRange.highest * 10) << i;
  }
  EXPECT_EQ(Total(), "100");
  auto* name = Row<QLineEdit>("txtEstrategia", 4);
  EXPECT_EQ(name->text(), "Toma y Daca");
  EXPECT_EQ(BoxBackground(name), QColor(1, 1, 250));
  EXPECT_EQ(BoxText(name), QColor(250, 1, 1));
}

TEST_F(DistributionWindowTest, EqualDistributionOverThreeRowsTotalsNinetyNineNineAndFillsNothing) {
  CheckOnly({2, 3, 6});
  Press("cmdIgualar");
  for (int i : {2, 3, 6}) {
    EXPECT_EQ(Share(i)->text(), "33.3") << i;
    EXPECT_EQ(Bar(i)->value(), 333) << i;
    EXPECT_EQ(Word(i), kActiveBit + 333) << i;
  }
  EXPECT_EQ(Share(1)->text(), "20");  // unchecked rows keep their share
  EXPECT_EQ(Total(), "99.9");
  const std::vector<Genome> before = bench.document.Store().genome[Current];
  Press("cmdRepartir");
  EXPECT_EQ(bench.document.Store().genome[Current], before);
}

// With no checked row there is no count to divide 100 by, so the library must come through equal
// as a whole.
TEST_F(DistributionWindowTest, EqualDistributionWithoutActiveRowsChangesNothing) {
  CheckOnly({});
  const StrategyLibrary before = bench.document.Store().library;
  Press("cmdIgualar");
  EXPECT_EQ(bench.document.Store().library, before);
  EXPECT_EQ(Total(), "0");
}

TEST_F(DistributionWindowTest, FillWorldAtOneHundredGivesEveryFreePlayerAnActiveEntry) {
  CheckOnly({2, 4});
  TypeInto(Share(2), "25");
  TypeInto(Share(4), "75");
  EXPECT_EQ(Total(), "100");
  EXPECT_EQ(Word(2), kActiveBit + 250);
  EXPECT_EQ(Word(4), kActiveBit + 750);
  // Player 7 is marked before the fill and copied, so the loop below can tell that the fill passed
  // it over.
  bench.document.Store().genome[Current][7].searchByte = 33;
  const Genome anchored = bench.document.Store().genome[Current][7];
  Press("cmdRepartir");
  Genome ud, titForTat;
  // Library entries are stored as records and have to be turned into genomes before they can be
  // compared with the players'.
  RecordToGenome(bench.document.Store().library.entries[2], ud);
  RecordToGenome(bench.document.Store().library.entries[4], titForTat);
  int uds = 0;
  for (int p = 1; p <= bench.document.Store().playerCount; ++p) {
    const Genome& g = bench.document.Store().genome[Current][p];
    if (p == 7) {
      EXPECT_EQ(g, anchored);
      continue;
    }
    EXPECT_TRUE(g == ud || g == titForTat) << p;
    uds += g == ud;
  }
  // Player 7 aside, 80 of the 81 players are free, so a count from 1 to 79 shows both entries in
  // use without fixing the exact split.
  EXPECT_GT(uds, 0);
  EXPECT_LT(uds, bench.document.Store().playerCount - 1);
}

// A share typed into an unchecked row is stored without kActiveBit and left out of the total.
// Checking the row adds the bit and its 50, and the total may pass 100.
TEST_F(DistributionWindowTest, UncheckedShareDoesNotCount) {
  TypeInto(Share(10), "50");
  EXPECT_EQ(Word(10), 500);
  EXPECT_EQ(Total(), "100");
  Click(Active(10));
  EXPECT_EQ(Word(10), kActiveBit + 500);
  EXPECT_EQ(Total(), "150");
}

// A share the bar refuses stays in its box as typed; the row keeps the bar's share, so the
// PortionWord and the total never take it.
TEST_F(DistributionWindowTest, RefusedShareLeavesTheRowAtItsBar) {
  // The passes share one window, so each later text replaces a refused one while the bar still
  // stands at 200.
  for (const char* refused : {"150", "-5", "abc"}) {
    TypeInto(Share(1), refused);
    EXPECT_EQ(Share(1)->text(), refused);
    EXPECT_EQ(Bar(1)->value(), 200) << refused;
    // Two clicks leave the row checked as before.
    Click(Active(1));
    Click(Active(1));  // a recompute with the refused text in the box
    EXPECT_EQ(Word(1), kActiveBit + 200) << refused;
    EXPECT_EQ(Total(), "100") << refused;
  }
}

// At a past generation a share is an edit of the world: declined, the row shows the share kept;
// accepted, the run goes on from there with the new share.
TEST_F(DistributionWindowTest, ADeclinedShareAtAPastGenerationShowsTheShareKept) {
  // Two generations are played first so that the back button has a past one to show.
  for (int g = 0; g < 2; ++g) Click(world.simulation->StartButton(), Qt::RightButton);
  Click(world.simulation->Timeline()->BackButton());
  testing::ShowActive(window);
  const auto declined = testing::AnswerMessage([&] { TypeInto(Share(1), "30"); }, QMessageBox::Cancel);
  ASSERT_TRUE(declined);
  EXPECT_EQ(Word(1), kActiveBit + 200);
  EXPECT_EQ(Share(1)->text(), "20");
  EXPECT_EQ(Bar(1)->value(), 200);
  EXPECT_EQ(Total(), "100");
  testing::ShowActive(window);
  // Accepted this time: row 1 goes from 20 to 30 and the other four active rows keep 20 each,
  // hence 110.
  ASSERT_TRUE(testing::AnswerMessage([&] { TypeInto(Share(1), "30"); }));
  EXPECT_EQ(Word(1), kActiveBit + 300);
  EXPECT_EQ(Total(), "110");
  EXPECT_FALSE(bench.document.ShowsPast());
}

TEST_F(DistributionWindowTest, OkCloses) {
  Press("cmdAceptar");
  // The closed window is deleted through a deferred event, which has to be delivered here before
  // the pointer in the workbench can read as empty.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(bench.distribution);
}

}  // namespace
}  // namespace zorlan::ui
