/*
 * Turns the arguments into a command that either ends the program with a text and an exit code or
 * names at most one file, and opens such a file in the window for its suffix.
 */
#include "ui/main/program_command.h"

#include <QFileInfo>

#include "engine/program_version.h"
#include "ui/editors/strategy_editor.h"
#include "ui/main/main_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

bool IsHelp(const std::string& a) { return a == "-h" || a == "--help"; }
bool IsVersion(const std::string& a) { return a == "--version"; }

std::string HelpText() {
  std::string text = std::string("Usage: zorlan [OPTION]... [FILE]\n") + kProgramSummary + "\n\nOptions:\n";
  for (const ProgramOption& o : ProgramOptions()) {
    std::string line = std::string("  ") + o.names;
    // Pads the line to 18 characters, with at least two blanks before the help: "  --version" is
    // 11 long, so 7 blanks follow.
    line.resize(std::max<size_t>(line.size() + 2, 18), ' ');
    text += line + o.help + "\n";
  }
  return text;
}

ProgramCommand Refused(const std::string& why) {
  return {2, "zorlan: " + why + " (zorlan --help tells the usage)\n", {}};
}

}  // namespace

const char* const kProgramSummary =
    "Opens Zorlan's main window; with FILE, a world file (*.dpt) also opens in the simulation\n"
    "window, a strategy file (*.est) in the strategy editor.";

const std::vector<ProgramOption>& ProgramOptions() {
  static const std::vector<ProgramOption> options = {
      {"-h, --help", "Show this help, then exit"},
      {"--version", "Show the program's version, then exit"},
  };
  return options;
}

// Stops at "--" like ReadProgramCommand, so a file named --help after it is no request.
bool AsksForHelpOrVersion(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments) {
    if (a == "--") return false;
    if (IsHelp(a) || IsVersion(a)) return true;
  }
  return false;
}

// The first deciding option wins: "--help --bad" prints the help, "--bad --help" is refused.
ProgramCommand ReadProgramCommand(const std::vector<std::string>& arguments) {
  ProgramCommand command;
  bool optionsEnd = false;
  std::vector<std::string> files;
  for (const std::string& a : arguments) {
    if (!optionsEnd && a == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && IsHelp(a)) {
      return {0, HelpText(), {}};
    } else if (!optionsEnd && IsVersion(a)) {
      return {0, std::string("zorlan ") + ProgramVersion() + "\n", {}};
    } else if (!optionsEnd && a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short for an option and counts as a file.
      return Refused("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  // Checked after the loop, so "a b --help" still prints the help.
  if (files.size() > 1) return Refused("one file at a time, not " + std::to_string(files.size()));
  if (!files.empty()) command.file = QString::fromLocal8Bit(files.front().c_str());
  return command;
}

void OpenGivenFile(Workbench& bench, const QString& path) {
  // Only the last suffix counts, in upper or lower case: "A.EST" goes to the editor, "a.est.dpt"
  // opens as a world.
  if (QFileInfo(path).suffix().compare(kStrategyFiles.defaultSuffix, Qt::CaseInsensitive) == 0) {
    StrategyEditor& editor = ShowStrategyEditor(bench, true);
    editor.ShowLibrary();
    editor.OpenStrategyFile(path);
  } else {
    bench.main->OpenWorldFile(path);
  }
}

}  // namespace zorlan::ui
