// The windows' seed driven like a user: Options > "Fixed seed…", the caption beside the
// generation counter, "Start" and "New" from the seed chosen, a run saved, opened and played on,
// and a run from the clock played again from the seeds the window showed.
#include "ui/main/seed_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include <variant>

#include "engine/generation.h"
#include "engine/options_word.h"
#include "files/file_bytes.h"
#include "files/world_file.h"
#include "tests/engine/test_world.h"
#include "typing_support.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;
using testing::Click;

// The rows pin both ends of the 32-bit range: 4294967295 is 2^32 - 1 and the last value taken,
// 4294967296 the first refused. Spaces around the digits are dropped, but a sign, an exponent or a
// trailing letter refuses the whole text instead of giving its leading digits.
TEST(SeedFromText, TakesDecimalDigitsUpToTheLargestSeed) {
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"0", 0u},
      {"4294967295", 4294967295u},
      {" 42 ", 42u},
      {"4294967296", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"12a", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"١٢", std::nullopt},
  };
  // fromUtf8 keeps the row of non-ASCII digits intact. Unicode counts those as decimal digits too,
  // so a check by QChar::isDigit alone would let them through.
  for (const auto& [text, seed] : cases) EXPECT_EQ(SeedFromText(QString::fromUtf8(text)), seed) << text;
}

// Every test gets a world on screen and a temporary folder of its own, so a seed chosen or a file
// saved in one test cannot reach another.
class SeedTest : public ::testing::Test {
 protected:
  SimulationWindow* Simulation() { return bench.simulation; }
  QString Caption(const char* label) { return Simulation()->findChild<QLabel*>(label)->text(); }
  // The dialog is looked up by name, so one closed earlier but still waiting for its deferred
  // deletion could be found in place of the new one; the flush removes it first. Throws instead of
  // returning null, so callers use the pointer unchecked.
  SeedDialog* OpenDialog() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a dialog closed before
    Choose(Simulation(), "mnuSemilla");
    auto* dialog = Simulation()->findChild<SeedDialog*>("frmSemilla");
    if (!dialog) throw std::runtime_error("no seed dialog");
    testing::ShowActive(dialog);
    return dialog;
  }
  // Null when no child has both this name and this type; the callers dereference the result
  // directly.
  template <class Control>
  static Control* In(SeedDialog* dialog, const char* name) {
    return dialog->findChild<Control*>(name);
  }
  // The dialog answered with OK: a seed typed, or "From the clock" for none.
  void ChooseSeed(std::optional<uint32_t> seed) {
    SeedDialog* dialog = OpenDialog();
    // Typing is enough to choose a number, because an edit of the field also moves the choice to
    // "optSemilla", as the first dialog test checks.
    if (seed)
      testing::TypeInto(In<QLineEdit>(dialog, "txtSemilla"), QString::number(*seed));
    else
      Click(In<QRadioButton>(dialog, "optReloj"));
    Click(In<QPushButton>(dialog, "cmdAceptar"));
  }
  // One right click on the start button runs one generation, so the counter rises by
  // `generations`.
  void Step(int generations) {
    for (int g = 0; g < generations; ++g) Click(Simulation()->StartButton(), Qt::RightButton);
  }
  void StartInTheMainWindow() { Click(world.main->findChild<QPushButton*>("cmdVerPartidas")); }
  // File > "Save as" of the simulation window; the file's bytes.
  std::string SaveAs(const QString& name) {
    // The path has to be set before the menu item is chosen, because the save asks for it while
    // Choose runs.
    world.files->answer = folder.filePath(name);
    Choose(Simulation(), "mnuGuardarComo");
    // A failed read becomes a text that matches no saved world, so the comparison in the test
    // fails readably where std::get would throw.
    auto bytes = ReadFileBytes(LocalPath(world.files->answer));
    return std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes) : "(not saved)";
  }
  void Open(const QString& name) {
    world.files->answer = folder.filePath(name);
    Choose(world.main.get(), "mnuAbrir");
  }

  testing::WorldOnScreen world;
  // Refers into `world`, so it must stay declared after it: members are initialised in order of
  // declaration.
  Workbench& bench = world.bench;
  QTemporaryDir folder;
};

TEST_F(SeedTest, DialogChoosesTheSeedOfTheNextGenerationAndOfNew) {
  // A world made at start-up already has a seed; the dereference relies on that.
  const uint32_t created = *bench.document.Store().run.seeds.world;
  EXPECT_EQ(Caption("lblSemilla"), QString("seed: clock %1").arg(created));
  SeedDialog* dialog = OpenDialog();
  EXPECT_EQ(dialog->windowTitle(), "Fixed seed");
  EXPECT_TRUE(In<QRadioButton>(dialog, "optReloj")->isChecked());
  EXPECT_EQ(In<QLineEdit>(dialog, "txtSemilla")->text(), QString::number(created)) << "offered to copy";
  auto* ok = In<QPushButton>(dialog, "cmdAceptar");
  // None of these gives a seed, so OK is disabled, yet typing still moves the choice from the
  // clock to the number.
  for (const char* typed : {"4294967296", "12a", "-3", ""}) {
    testing::TypeInto(In<QLineEdit>(dialog, "txtSemilla"), typed);
    EXPECT_TRUE(In<QRadioButton>(dialog, "optSemilla")->isChecked()) << typed;
    EXPECT_FALSE(ok->isEnabled()) << typed;
  }
  // The field is still empty here: its text counts only while "optSemilla" is chosen, so the clock
  // makes OK available again.
  Click(In<QRadioButton>(dialog, "optReloj"));
  EXPECT_TRUE(ok->isEnabled());
  // A valid seed is typed before Cancel, so the unset fixedSeed below is due to the cancelling and
  // not to a refused text.
  testing::TypeInto(In<QLineEdit>(dialog, "txtSemilla"), "4294967295");
  Click(In<QPushButton>(dialog, "cmdCancelar"));
  EXPECT_FALSE(bench.document.Store().random.fixedSeed) << "cancelled";

  ChooseSeed(4294967295u);
  EXPECT_EQ(bench.document.Store().random.fixedSeed, 4294967295u);
  EXPECT_EQ(Caption("lblSemilla"), "seed 4294967295");
  Step(2);
  EXPECT_EQ(Caption("lblGeneracion"), "2");
  // Under a fixed seed each generation has its own seed, derived from the fixed one and the
  // generation's number counted from 1. The caption goes on showing the chosen seed, not the
  // derived ones.
  EXPECT_EQ(bench.document.Store().run.seeds.generations,
            (std::vector<uint32_t>{GenerationSeed(4294967295u, 1, SeedScheme::SplitMix64),
                                   GenerationSeed(4294967295u, 2, SeedScheme::SplitMix64)}));
  EXPECT_EQ(Caption("lblSemilla"), "seed 4294967295");
  EXPECT_EQ(In<QLineEdit>(OpenDialog(), "txtSemilla")->text(), "4294967295");
  Click(In<QPushButton>(Simulation()->findChild<SeedDialog*>("frmSemilla"), "cmdCancelar"));

  ChooseSeed(77);
  Click(Simulation()->NewButton(), Qt::LeftButton);
  // "New" drops the two generation seeds recorded above and keeps 77 as the seed of the world.
  EXPECT_EQ(bench.document.Store().run.seeds, (RunSeeds{0, 77u, {}}));
  EXPECT_TRUE(bench.document.Store().genome[Current] == CreatedWorld(77).genome[Current]) << "\"New\" fills from the seed";

  ChooseSeed(std::nullopt);
  // Back on the clock, the caption still shows 77, the seed this world was made from, until a
  // generation runs and its own seed takes that place.
  EXPECT_EQ(Caption("lblSemilla"), "seed: clock 77");
  Step(1);
  EXPECT_EQ(Caption("lblSemilla"), QString("seed: clock %1").arg(bench.document.Store().run.seeds.generations.at(0)));
}

TEST_F(SeedTest, StartInTheMainWindowCreatesTheWorldOfTheSeed) {
  ChooseSeed(2024);
  const auto expected = CreatedWorld(2024).genome[Current];
  // The second start must begin again from the seed; random numbers carried on from the first
  // start would give another world.
  for (int start = 0; start < 2; ++start) {
    StartInTheMainWindow();
    EXPECT_TRUE(bench.document.Store().genome[Current] == expected) << "start " << start;
    EXPECT_EQ(Caption("lblSemilla"), "seed 2024");
  }
}

TEST_F(SeedTest, ARunSavedAndOpenedGoesOnAsTheRunWouldHave) {
  constexpr int kHalf = 10;  // the start-up check period: a cooperation sample on either side
  ChooseSeed(31415);
  StartInTheMainWindow();
  Click(Simulation()->findChild<QCheckBox*>("chkSen2"));  // "Si Sen", which opening clears
  Choose(Simulation(), "mnuOpcion8");                     // "Play only 0 or 1", not in the options word
  Choose(Simulation(), "mnuRegla0");                      // "Maxi Max"
  Step(kHalf);
  const std::string half = SaveAs("half.dpt");
  Step(kHalf);
  const std::string straight = SaveAs("straight.dpt");

  // This replaces the chosen seed, the world and the counter, so the values checked after opening
  // must come from the file.
  ChooseSeed(std::nullopt);  // another run in the program meanwhile
  Click(Simulation()->NewButton(), Qt::LeftButton);
  Step(3);
  Open("half.dpt");
  EXPECT_EQ(Caption("lblGeneracion"), QString::number(kHalf));
  EXPECT_EQ(Caption("lblSemilla"), "seed 31415");
  EXPECT_TRUE(Simulation()->findChild<QCheckBox*>("chkSen2")->isChecked());
  EXPECT_TRUE(testing::MenuItem(Simulation(), "mnuOpcion8")->isChecked());
  Step(kHalf);
  // Whole files are compared: 10 generations, a save, an opening and 10 more must leave the same
  // bytes as 20 in a row.
  EXPECT_EQ(SaveAs("resumed.dpt"), straight);
  // Shows that the second half changed the world; it also fails if nothing could be saved, when
  // both texts would be "(not saved)".
  EXPECT_NE(half, straight);
}

TEST_F(SeedTest, WhoPlaysWhomIsSavedAndOpenedWithTheWorld) {
  const auto checked = [this](const char* item) { return testing::MenuItem(Simulation(), item)->isChecked(); };
  Choose(Simulation(), "mnuOpcion9");   // "Every neighbour pair plays"
  Choose(Simulation(), "mnuOpcion10");  // "Players also play themselves"
  const std::string both = SaveAs("both.dpt");
  // The first number is allPairs and the second selfPlay: clearing "mnuOpcion10" below turns " 1
  // 1 " into " 1  0 ".
  EXPECT_NE(both.find("\r\n[Modo]\r\n 1  1 \r\n"), std::string::npos);
  Choose(Simulation(), "mnuOpcion10");
  EXPECT_NE(SaveAs("one.dpt").find("\r\n[Modo]\r\n 1  0 \r\n"), std::string::npos);
  // Both options are off now, so the ticks found after opening come from the file.
  Choose(Simulation(), "mnuOpcion9");
  Open("both.dpt");
  EXPECT_TRUE(checked("mnuOpcion9"));
  EXPECT_TRUE(checked("mnuOpcion10"));
  // Opening must also clear an option: "mnuOpcion10" is still ticked from "both.dpt" at this
  // point.
  Open("one.dpt");
  EXPECT_TRUE(checked("mnuOpcion9"));
  EXPECT_FALSE(checked("mnuOpcion10"));
  EXPECT_TRUE(bench.document.Store().settings.options.allPairs);
  EXPECT_FALSE(bench.document.Store().settings.options.selfPlay);
}

TEST_F(SeedTest, AClockRunPlaysAgainFromItsFirstWorldAndTheSeedsShown) {
  SaveAs("first.dpt");
  std::vector<uint32_t> shown;
  for (int g = 0; g < 5; ++g) {
    Step(1);
    const QString caption = Caption("lblSemilla");
    ASSERT_TRUE(caption.startsWith("seed: clock ")) << caption.toStdString();
    // "seed: clock " is 12 characters long, so the rest is the number. The check above guards the
    // cut, since toUInt gives 0 for text that is no number.
    shown.push_back(caption.mid(12).toUInt());
  }
  EXPECT_EQ(shown, bench.document.Store().run.seeds.generations);
  const std::string last = SaveAs("last.dpt");

  // The world saved at creation and the seeds shown give the same world again, without a window.
  PopulationStore replay = StartUpStore(1);  // the file's position decides
  ASSERT_TRUE(LoadWorld(replay, LocalPath(folder.filePath("first.dpt")), kNoObservers).loaded);
  for (uint32_t seed : shown) {
    FreezeRunSettings(replay, kNoObservers);  // as each single step does
    ++replay.run.generationCounter;
    AllocateGenerationMemory(replay);
    // The seed is set directly before the generation runs, so its draws start at the beginning of
    // that seed's sequence.
    Seed(replay.random, seed);
    RunGeneration(replay, kNoObservers);
  }
  // Done before the text is made, because the comparison covers the whole file.
  EncodeOptionsWord(replay);
  EXPECT_EQ(WorldText(replay), last);
}

}  // namespace
}  // namespace zorlan::ui
