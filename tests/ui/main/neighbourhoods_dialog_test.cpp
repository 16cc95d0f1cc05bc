// The neighbourhoods dialog driven like a user: types, the slot picture, the reserve bar and
// the statistics, all written to and read from the store.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "ui/main/neighbourhoods_dialog.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

class NeighbourhoodsDialogTest : public ::testing::Test {
 protected:
  // The dialog is opened by its button in the simulation window, and the pointer is taken from the
  // workbench, so the fixture does not own it. If no dialog came up, the fatal assertion keeps the
  // test body from running on a null pointer.
  void SetUp() override {
    testing::Click(world.simulation->NeighbourhoodsButton());
    dialog = world.bench.neighbourhoods;
    ASSERT_NE(dialog, nullptr);
  }

  // findChild gives null for a name that does not exist, and the helpers use the result at once,
  // so t must stay within 0 to 14 and a slot within 0 to 23.
  QRadioButton* Type(int t) { return dialog->findChild<QRadioButton*>(QString("optTipo%1").arg(t)); }
  QString Slot(int k) { return dialog->findChild<QLineEdit*>(QString("txtVecino%1").arg(k))->text(); }
  QString Statistic(int i) {
    return dialog->findChild<QLineEdit*>(QString("txtEstadistica%1").arg(i))->text();
  }
  QScrollBar* Reserve() { return dialog->findChild<QScrollBar*>("hsbRepes"); }
  // The picture as 24 texts, slot by slot.
  std::vector<QString> Picture() {
    std::vector<QString> texts;
    for (int k = 0; k < 24; ++k) texts.push_back(Slot(k));
    return texts;
  }
  const Settings& settings() const { return world.bench.document.Store().settings; }

  testing::WorldOnScreen world;
  NeighbourhoodsDialog* dialog = nullptr;
};

TEST_F(NeighbourhoodsDialogTest, OpensOnTheSelectedTypeWithItsStatistics) {
  EXPECT_EQ(dialog->windowTitle(), "Neighbourhoods");
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(Type(0)->text(), " 0)    4 inner neighbours (Von Neumann)");
  EXPECT_EQ(Type(14)->text(), "14)   12 inner and outer neighbours + 12 random");
  EXPECT_TRUE(Type(12)->isChecked());
  for (int k = 0; k < 24; ++k) EXPECT_EQ(Slot(k), QString::number(k));
  EXPECT_EQ(Reserve()->value(), 1);
  // The statistics agree with the slots above: all 24 are numbered, and 24 of 80 is 30 %. The last
  // one is the reserve of 1 times 4 iterations.
  EXPECT_EQ(Statistic(0), "Porcentaje de la población contra la que juega: 24 / 80 = 30 % ");
  EXPECT_EQ(Statistic(1), "Probabilidad de que se cuelgue si juegan al azar: 0.50625");
  EXPECT_EQ(Statistic(2), "Longitud del array Repes (reserva * Iter) = 4");
}

// The picture shows the played slots and their opposites by number, random ones as "?".
TEST_F(NeighbourhoodsDialogTest, ChoosingATypeWritesTheStoreAndDrawsItsSlots) {
  struct Case {
    int type;
    uint8_t code, count, reserve;
    std::vector<int> numbered, random;
  };
  // Slot k and its opposite k + 12 come together, as 0 with 12 and 2 with 14, and count includes
  // both. In these rows the reserve is 1 when no slot is random and equals count otherwise.
  const Case cases[] = {
      {0, 1, 4, 1, {0, 2, 12, 14}, {}},
      {1, 25, 4, 4, {}, {0, 2, 12, 14}},
      {4, 24, 8, 8, {1, 3, 13, 15}, {0, 2, 12, 14}},
      {5, 7, 8, 1, {4, 6, 8, 10, 16, 18, 20, 22}, {}},
      {9, 30, 16, 16, {5, 7, 9, 11, 17, 19, 21, 23}, {4, 6, 8, 10, 16, 18, 20, 22}},
  };
  for (const Case& c : cases) {
    testing::Click(Type(c.type));
    EXPECT_TRUE(Type(c.type)->isChecked()) << c.type;
    EXPECT_EQ(settings().neighbourhoodSelected, c.code) << c.type;
    EXPECT_EQ(settings().neighbourCount, c.count) << c.type;
    EXPECT_EQ(settings().repeatReserve, c.reserve) << c.type;
    EXPECT_EQ(Reserve()->value(), c.reserve) << c.type;
    // Slots that are not played stay as default strings, which compare equal to the empty text of
    // their boxes.
    std::vector<QString> expected(24);
    for (int k : c.numbered) expected[k] = QString::number(k);
    for (int k : c.random) expected[k] = "?";
    EXPECT_EQ(Picture(), expected) << c.type;
  }
  EXPECT_EQ(settings().neighbourhoodInForce, 2);  // in force only at the next start
}

TEST_F(NeighbourhoodsDialogTest, ReserveBarIsPulledBackToTheNeighbourCount) {
  testing::Click(Type(3));  // 8 random neighbours: reserve 8
  testing::ClickArrow(Reserve(), testing::Arrow::Right, 3);
  EXPECT_EQ(settings().repeatReserve, 8);
  EXPECT_EQ(Reserve()->value(), 8);
  // Two clicks down from 8 give 6. Had the bar itself kept the three refused clicks, it would
  // stand at 11 and end at 9.
  testing::ClickArrow(Reserve(), testing::Arrow::Left, 2);
  EXPECT_EQ(settings().repeatReserve, 6);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtRepes")->text(), "6");
  EXPECT_EQ(Statistic(2), "Longitud del array Repes (reserva * Iter) = 24");
}

TEST_F(NeighbourhoodsDialogTest, SameNeighboursOptionStaysOnTheChosenCode) {
  testing::Choose(world.simulation, "mnuOpcion7");
  dialog->Refresh();
  EXPECT_TRUE(Type(12)->isChecked());
  testing::Click(Type(0));
  // Type 0 has code 1, and the menu option adds 32, giving 33. The dialog must leave the 32 out
  // when it looks up which type to check.
  EXPECT_EQ(settings().neighbourhoodSelected, 1 + 32);
  EXPECT_EQ(Picture()[0], "0");
}

TEST_F(NeighbourhoodsDialogTest, ACodeOutsideTheTableSelectsNoType) {
  // The code is put straight into the store, past the radio buttons, so only Refresh can bring the
  // dialog into line with it.
  world.bench.document.Store().settings.neighbourhoodSelected = 5;
  dialog->Refresh();
  for (int t = 0; t < 15; ++t) EXPECT_FALSE(Type(t)->isChecked()) << t;
}

}  // namespace
}  // namespace zorlan::ui
