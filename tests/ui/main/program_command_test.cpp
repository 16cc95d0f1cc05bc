// The program's command line, and the file given on it opened as the menus' "Open" opens one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "engine/program_version.h"
#include "ui/editors/strategy_editor.h"
#include "ui/main/main_window.h"
#include "ui/main/program_command.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"
#include "main_window_fixture.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

// Checks how the arguments become a command, and then what happens to the file such a command
// names. The first test needs no window: it feeds argument lists to the reader and compares exit
// code, text and file. The others hand a path straight to OpenGivenFile on the fixture's bench,
// where a world ends up in the simulation window and a strategy in the editor, without a file
// dialog. For files that fail, the same path also goes through the main window's "Open", and both
// ways must give the same message.
TEST(ProgramCommand, TakesOneFileAnswersHelpAndVersionAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    // Empty when the program is to go on and open its windows; 0 after help or version, 2 after a
    // refusal.
    std::optional<int> exitCode;
    std::string text;  // the whole text, or for --help how it begins
    QString file;
  };
  const std::string usage = "(zorlan --help tells the usage)";
  // A help request wins even behind a file name, and the file is then dropped. After "--" a name
  // that begins with a dash is taken as a file.
  const Case cases[] = {
      {{}, std::nullopt, "", ""},
      {{"world.dpt"}, std::nullopt, "", "world.dpt"},
      {{"--", "-odd.dpt"}, std::nullopt, "", "-odd.dpt"},
      {{"--version"}, 0, std::string("zorlan ") + ProgramVersion() + "\n", ""},
      {{"a.dpt", "--help"}, 0, "Usage: zorlan [OPTION]... [FILE]\n", ""},
      {{"-h"}, 0, "Usage: zorlan [OPTION]... [FILE]\n", ""},
      {{"--frobnicate", "a.dpt"}, 2, "zorlan: unknown option --frobnicate " + usage + "\n", ""},
      {{"a.dpt", "b.est"}, 2, "zorlan: one file at a time, not 2 " + usage + "\n", ""},
  };
  for (const Case& c : cases) {
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    const ProgramCommand command = ReadProgramCommand(c.arguments);
    EXPECT_EQ(command.exitCode, c.exitCode) << shown;
    // Help is compared by its first line only: the expected text begins with "Usage:", so the
    // answer is cut to the same length. All other texts must match in full.
    const bool help = c.text.rfind("Usage:", 0) == 0;
    EXPECT_EQ(help ? command.text.substr(0, c.text.size()) : command.text, c.text) << shown;
    EXPECT_EQ(command.file, c.file) << shown;
  }
  const std::string help = ReadProgramCommand({"--help"}).text;
  // Ties the help text to the option table, so an option added to one cannot be left out of the
  // other.
  for (const ProgramOption& o : ProgramOptions()) EXPECT_NE(help.find(o.names), std::string::npos) << o.names;
  // Answered before Qt takes out its own options, and never after "--".
  EXPECT_TRUE(AsksForHelpOrVersion({"-platform", "offscreen", "--version"}));
  EXPECT_FALSE(AsksForHelpOrVersion({"-platform", "offscreen", "world.dpt"}));
  EXPECT_FALSE(AsksForHelpOrVersion({"--", "--version"}));
}

using ProgramFileTest = testing::MainWindowFixture;

TEST_F(ProgramFileTest, AWorldFileOpensInTheSimulationWindow) {
  OpenGivenFile(bench, QString(ZORLAN_TEST_DATA) + "/legacy_5x5.dpt");
  EXPECT_TRUE(files->opens.empty()) << "no dialog";
  ASSERT_FALSE(bench.simulation.isNull());
  EXPECT_TRUE(bench.simulation->isVisible());
  const PopulationStore& s = bench.document.Store();
  EXPECT_EQ(s.playerCount, 25);
  EXPECT_EQ(s.genome[Current][1].searchByte, 9);
  EXPECT_EQ(s.library.entries[6].name, "Justo en Ultimátum");
}

// The message box of a file given on the command line is the one File > "Open" shows for it.
TEST_F(ProgramFileTest, AFileThatCannotBeOpenedGivesTheMessageOfFileOpen) {
  for (const char* name : {"truncated_5x5.dpt", "hostile_escapes.dpt", "no such file.dpt"}) {
    const QString path = QString(ZORLAN_TEST_DATA) + "/" + name;
    files->answer = path;
    const auto opened = testing::AnswerMessage([&] { testing::Choose(window.get(), "mnuAbrir"); });
    // Remembered because a message does not always mean that no world was opened; the second way
    // has to end the same.
    const bool simulationAfterOpen = !bench.simulation.isNull();
    if (bench.simulation) bench.simulation->close();
    // The tests run outside an event loop, so a deletion put off by close() is carried out here by
    // hand. Otherwise the first window could still be there and be mistaken for one opened by the
    // second way.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto given = testing::AnswerMessage([&] { OpenGivenFile(bench, path); });
    // Both messages must exist before they are compared, since the lines below read them directly.
    ASSERT_TRUE(opened.has_value() && given.has_value()) << name;
    EXPECT_EQ(given->title, opened->title) << name;
    EXPECT_EQ(given->text, opened->text) << name;
    EXPECT_TRUE(given->text.contains(name)) << given->text.toStdString();
    EXPECT_EQ(given->format, opened->format) << name;
    EXPECT_EQ(!bench.simulation.isNull(), simulationAfterOpen) << name;
  }
}

TEST_F(ProgramFileTest, AStrategyFileOpensInTheStrategyEditor) {
  OpenGivenFile(bench, QString(ZORLAN_TEST_DATA) + "/toma_y_daca.est");
  ASSERT_FALSE(bench.editor.isNull());
  EXPECT_TRUE(bench.editor->isVisible());
  EXPECT_EQ(bench.editor->findChild<QLineEdit*>("txtNombre")->text(), "Toma y Daca");
  // The strategy also reaches the library in the store, in entry 0, so the editor's text box is
  // not the only place that has it.
  EXPECT_EQ(bench.document.Store().library.entries[0].ego[0].x2, 75);
  EXPECT_TRUE(bench.simulation.isNull());
  EXPECT_TRUE(files->opens.empty()) << "no dialog";
}

}  // namespace
}  // namespace zorlan::ui
