#pragma once
// The program's command line: "zorlan [FILE]", with --help and --version. A file given opens
// as the menus' "Open" opens it: a strategy file (*.est) in the strategy editor, any other as a
// world in the simulation window.
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace zorlan::ui {

struct Workbench;

// One option of the program, for --help and the manual page.
struct ProgramOption {
  const char* names;  // "-h, --help"
  const char* help;
};
const std::vector<ProgramOption>& ProgramOptions();
// What the program is, above the options in --help.
extern const char* const kProgramSummary;

struct ProgramCommand {
  std::optional<int> exitCode;  // the program ends at once with `text` (0: on stdout, else stderr)
  std::string text;             // --help, --version or a refusal
  QString file;                 // the file to open; empty = none
};
// The arguments after the program's name, Qt's own already taken out.
ProgramCommand ReadProgramCommand(const std::vector<std::string>& arguments);
// True when --help or --version is among the arguments, which are answered before any window
// (and without a display).
bool AsksForHelpOrVersion(const std::vector<std::string>& arguments);

void OpenGivenFile(Workbench& bench, const QString& path);

}  // namespace zorlan::ui
