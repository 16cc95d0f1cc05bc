// The binder of a form's fields, driven like a user on a small form of its own: what the
// controls show of the model, and the one-field changes the user's edits become.
#include "ui/editors/field_binder.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "typing_support.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::TypeInto;

struct Model {
  float share = 0;  // 0..10, in steps of 0.1
  float weight = 0;  // 0..1, in steps of 0.01
  bool on = false;
};

std::vector<NumberField<Model>> Numbers() {
  return {{"Share", "Share", [](const Model& m) { return m.share; }, [](Model& m, float v) { m.share = v; }, 10,
           {0, 10}},
          {"", "Weight", [](const Model& m) { return m.weight; }, [](Model& m, float v) { m.weight = v; }, 100,
           {0, 1}}};
}

std::vector<CheckField<Model>> Checks() {
  return {{"On", "On", [](const Model& m) { return m.on; }, [](Model& m, bool on) { m.on = on; }}};
}

// A form over `stored`, which every edit changes as the document would, the form showing it
// again afterwards.
class FieldBinderTest : public ::testing::Test {
 protected:
  FieldBinderTest() {
    auto* column = new QVBoxLayout(&form);
    for (int k = 0; k < 2; ++k) {
      column->addWidget(binder.Box(k));
      column->addWidget(binder.Bar(k));
    }
    column->addWidget(binder.Check(0));
    binder.ShowAll(stored);
    testing::ShowActive(&form);
  }

  Model stored{2.5f, 0.4f, false};
  int edits = 0;
  bool refuse = false;
  QWidget form;
  QObject couplings;
  FieldBinder<Model> binder{Numbers(), Checks(), {1, -1, false}, &couplings, [this](const auto& change) {
                              ++edits;
                              if (!refuse) change(stored);
                              binder.Show(stored);
                            }};
};

TEST_F(FieldBinderTest, ControlsAreMadeFromTheTableAndShowTheModel) {
  EXPECT_EQ(binder.Box(0)->objectName(), "txtShare");
  EXPECT_EQ(binder.Bar(1)->objectName(), "hsbWeight");
  EXPECT_EQ(binder.Caption(0)->text(), "Share");
  EXPECT_EQ(binder.Caption(1), nullptr);
  EXPECT_EQ(binder.Check(0)->objectName(), "chkOn");
  EXPECT_EQ(binder.Bar(0)->maximum(), 100);
  EXPECT_EQ(binder.Bar(0)->value(), 25);
  EXPECT_EQ(binder.Box(1)->text(), "0.4");
  EXPECT_EQ(edits, 0) << "showing the model edits nothing";
}

// An edit changes its own field of the model it is made to, not the others: the form's view
// of them may be older than the model's.
TEST_F(FieldBinderTest, AnEditChangesOnlyItsField) {
  stored.weight = 0.9f;  // changed elsewhere, not shown yet
  testing::ClickArrow(binder.Bar(0), testing::Arrow::Right, 3);
  EXPECT_EQ(edits, 3);
  EXPECT_EQ(stored.share, 2.8f);
  EXPECT_EQ(stored.weight, 0.9f);
  EXPECT_EQ(binder.Box(1)->text(), "0.9") << "shown with the edit";
  testing::Click(binder.Check(0));
  EXPECT_TRUE(stored.on);
  EXPECT_TRUE(binder.Shown().on);
}

TEST_F(FieldBinderTest, ATypedNumberIsTakenOnceItsBarHoldsIt) {
  TypeInto(binder.Box(1), "0.256");  // the bar moves to 26 and rewrites the box
  EXPECT_EQ(stored.weight, 0.26f);
  EXPECT_EQ(binder.Box(1)->text(), "0.26");
  TypeInto(binder.Box(1), "0.257");  // finer than the bar, which stays: the box's number counts
  EXPECT_EQ(stored.weight, 0.257f);
  const int before = edits;
  TypeInto(binder.Box(1), "0.257");
  EXPECT_EQ(edits, before) << "the same number is no edit";
  for (const char* refused : {"2", "abc"}) {
    TypeInto(binder.Box(1), refused);
    EXPECT_EQ(stored.weight, 0.257f) << refused;
    EXPECT_EQ(binder.Box(1)->text(), refused) << "kept as typed";
  }
  testing::ClickArrow(binder.Bar(0), testing::Arrow::Right);
  EXPECT_EQ(binder.Box(1)->text(), "abc") << "another field's edit leaves it";
}

TEST_F(FieldBinderTest, ARefusedEditShowsTheModelAgain) {
  refuse = true;
  testing::ClickArrow(binder.Bar(0), testing::Arrow::Right, 2);
  TypeInto(binder.Box(1), "0.75");
  testing::Click(binder.Check(0));
  EXPECT_EQ(stored.share, 2.5f);
  EXPECT_EQ(binder.Bar(0)->value(), 25);
  EXPECT_EQ(binder.Box(0)->text(), "2.5");
  EXPECT_EQ(binder.Box(1)->text(), "0.4");
  EXPECT_EQ(binder.Bar(1)->value(), 40);
  EXPECT_FALSE(binder.Check(0)->isChecked());
}

// Beyond its bar a value shows whole, the bar at its end; showing it as the bars can takes the
// bar's nearest value, and displaying takes the bar's value only where the bar moves.
TEST_F(FieldBinderTest, ValuesBeyondTheBarsAreShownWholeAndHeldOnlyWhenAsked) {
  stored = {12.5f, 0.123f, true};
  binder.ShowAll(stored);
  EXPECT_EQ(binder.Box(0)->text(), "12.5");
  EXPECT_EQ(binder.Bar(0)->value(), 100);
  EXPECT_EQ(edits, 0);
  const Model showable = binder.Showable(stored);
  EXPECT_EQ(showable.share, 10.0f);
  EXPECT_EQ(showable.weight, 0.12f);
  const Model displayed = binder.Displayed({3.33f, 0.123f, true});
  EXPECT_EQ(displayed.share, 3.3f) << "its bar moves from 100 to 33";
  EXPECT_EQ(displayed.weight, 0.123f) << "its bar stays at 12";
}

}  // namespace
}  // namespace zorlan::ui
