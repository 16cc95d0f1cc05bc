// Transition rules > "Fermi noise K…" and "Death–birth selection w…" driven like a user: each
// number taken only when its setting takes it, refused in one line otherwise; and the rules
// running.
#include "ui/simulation/rule_number_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <stdexcept>
#include <vector>

#include "typing_support.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;
using testing::Click;
using testing::MenuItem;

// Checks the two dialogs that set a number of a transition rule, and then the rules themselves, by
// acting on the menus and reading the document's store. A RuleNumber describes one dialog: its
// menu item, object names, setting and the parameter it writes. OpenDialog, Value and the table of
// cases work from that description alone, so both dialogs go through the same steps. The rule
// tests run single generations with the right button, which needs no waiting.
class RuleNumberTest : public ::testing::Test {
 protected:
  SimulationWindow* Simulation() { return bench.simulation; }
  RuleNumberDialog* OpenDialog(const RuleNumber& number) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a dialog closed before
    Choose(Simulation(), number.itemName);
    auto* dialog = Simulation()->findChild<RuleNumberDialog*>(number.dialogName);
    // A helper that returns a value cannot use ASSERT, which needs a void function. The exception
    // fails the test and names the dialog that did not open.
    if (!dialog) throw std::runtime_error(std::string("no dialog ") + number.dialogName);
    testing::ShowActive(dialog);
    return dialog;
  }
  template <class Control>
  static Control* In(RuleNumberDialog* dialog, const char* name) {
    return dialog->findChild<Control*>(name);
  }
  // The number's value is a pointer to a float member of the parameters, so one function reads the
  // noise or the selection according to the description passed in.
  float Value(const RuleNumber& number) { return bench.document.Store().parameters.*number.value; }

  // The world must stay declared before bench: members are initialised in order of declaration,
  // and bench refers into the world.
  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
};

TEST_F(RuleNumberTest, EachDialogTakesOnlyANumberItsSettingTakes) {
  // Each refused list holds values just outside the range as well as text that is no number. For
  // the selection, -0.01 and 1.01 lie on either side of 0..1, and nan is neither below 0 nor above
  // 1, so a check for those two alone would let it through.
  const struct {
    const RuleNumber* number;
    const char* shown;
    std::vector<const char*> refused;
    const char* refusal;
    const char* typed;
    float taken;
  } cases[] = {
      {&kNoiseNumber, "0.1", {"0", "-0.5", "abc", "", "1e39"}, "Fermi noise K must be a number above 0", "0.25", 0.25f},
      {&kSelectionNumber, "1", {"-0.01", "1.01", "abc", "", "nan"},
       "Death\u2013birth selection w must be a number 0..1", "0.05", 0.05f},
  };
  for (const auto& c : cases) {
    const RuleNumber& number = *c.number;
    SCOPED_TRACE(number.dialogName);
    // The second case also shows that the noise dialog left the selection alone: its value is
    // still the start-up one after the first case has stored 0.25 as the noise.
    const float startUp = number.setting->startUp;
    RuleNumberDialog* dialog = OpenDialog(number);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(number.setting->caption));
    EXPECT_EQ(In<QLineEdit>(dialog, number.boxName)->text(), c.shown);
    for (const char* typed : c.refused) {
      testing::TypeInto(In<QLineEdit>(dialog, number.boxName), typed);
      Click(In<QPushButton>(dialog, "cmdAceptar"));
      EXPECT_TRUE(dialog->isVisible()) << typed;
      EXPECT_EQ(In<QLabel>(dialog, "lblRechazo")->text(), QString::fromUtf8(c.refusal)) << typed;
      EXPECT_EQ(Value(number), startUp) << typed;
    }
    testing::TypeInto(In<QLineEdit>(dialog, number.boxName), c.typed);
    Click(In<QPushButton>(dialog, "cmdAceptar"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Value(number), c.taken);
    // The dialog is opened again on purpose: it must show the number taken, and it stays open for
    // the cancel that follows.
    EXPECT_EQ(In<QLineEdit>(OpenDialog(number), number.boxName)->text(), c.typed);
    Click(In<QPushButton>(Simulation()->findChild<RuleNumberDialog*>(number.dialogName), "cmdCancelar"));
    EXPECT_EQ(Value(number), c.taken) << "cancelled";
  }
  // The selection dialog ran last and stored 0.05, so a noise still at 0.25 shows that it did not
  // write there.
  EXPECT_EQ(bench.document.Store().parameters.noise, 0.25f) << "each dialog sets its own number";
}

TEST_F(RuleNumberTest, ChoosingFermiRunsTheRule) {
  Choose(Simulation(), "mnuRegla3");
  EXPECT_EQ(bench.document.Store().settings.transitionRule, TransitionRule::kFermi);
  const int before = bench.document.Store().run.generationCounter;
  Click(Simulation()->StartButton(), Qt::RightButton);
  EXPECT_EQ(bench.document.Store().run.generationCounter, before + 1);
  EXPECT_EQ(bench.document.Store().settings.transitionRule, TransitionRule::kFermi) << "kept through the start";
}

// Death–birth needs players updating one at a time: chosen in lock-step it is refused with the
// rule's reason, and the rule stays as it was; with the updating checked it runs.
TEST_F(RuleNumberTest, DeathBirthRunsOnlyWithPlayersUpdatingOneAtATime) {
  // The return type is spelled out because a plain lambda would return a copy of the whole store.
  // By reference, each call sees the present state.
  const auto store = [this]() -> const PopulationStore& { return bench.document.Store(); };
  const TransitionRule before = store().settings.transitionRule;
  const std::optional<testing::Message> refused = testing::AnswerMessage([&] { Choose(Simulation(), "mnuRegla4"); });
  // Must hold before the title and text are read, since an empty optional has neither.
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->title, "Aviso");
  EXPECT_EQ(refused->text, QString::fromUtf8("the rule \"Death–birth\" updates one player at a time: it needs "
                                             "\"Players update one at a time in random order\""));
  EXPECT_EQ(store().settings.transitionRule, before);
  EXPECT_FALSE(MenuItem(Simulation(), "mnuRegla4")->isChecked());
  // The item is looked up by the caption of its option's row, not by object name. It stays null if
  // no action carries that caption, hence the ASSERT after the loop.
  QAction* updating = nullptr;
  for (QAction* item : Simulation()->findChildren<QAction*>())
    if (item->text() == RowOf(&SimulationOptions::sequentialUpdating).caption) updating = item;
  ASSERT_TRUE(updating);
  Choose(Simulation(), "mnuRegla3");  // Replicator Dynamics, the start-up rule, cannot take it
  updating->trigger();
  // The rest depends on this: with the updating still off, Death–birth would be refused again,
  // this time outside AnswerMessage.
  ASSERT_TRUE(store().settings.options.sequentialUpdating);
  Choose(Simulation(), "mnuRegla4");
  EXPECT_EQ(store().settings.transitionRule, TransitionRule::kDeathBirth);
  EXPECT_TRUE(MenuItem(Simulation(), "mnuRegla4")->isChecked());
  const int generation = store().run.generationCounter;
  Click(Simulation()->StartButton(), Qt::RightButton);
  EXPECT_EQ(store().run.generationCounter, generation + 1);
  EXPECT_EQ(store().settings.transitionRule, TransitionRule::kDeathBirth) << "kept through the start";
  // Turning the updating off under the rule is refused alike.
  const std::optional<testing::Message> off = testing::AnswerMessage([&] { updating->trigger(); });
  ASSERT_TRUE(off);
  // The option has to stay on, because the rule in force cannot run without it.
  EXPECT_TRUE(store().settings.options.sequentialUpdating);
}

}  // namespace
}  // namespace zorlan::ui
