// Writes the manual pages of zorlan-run and zorlan and the shell's completion of zorlan-run
// into the folder given, from the options each program's --help is made of.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "cli/run_options.h"
#include "engine/program_version.h"
#include "ui/main/program_command.h"

namespace {

namespace fs = std::filesystem;
using zorlan::RunnerOptionRow;

// Text for roff: backslashes and minus signs escaped, lines joined into one, and a line that
// would start with a request kept as text.
std::string Roff(const std::string& text) {
  // Newlines become spaces, so only the first character of the result can start a roff line; "a-b"
  // comes out as "a\-b".
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  // Roff reads a dot or apostrophe at the start of a line as a request; the zero-width \& in front
  // keeps it text.
  const bool request = !out.empty() && (out[0] == '.' || out[0] == '\'');
  return request ? "\\&" + out : out;
}

// The synopsis goes in as it stands because it carries font escapes that Roff would turn into
// visible backslashes; the summary must come unescaped, since it is escaped here.
std::string Heading(const std::string& program, const std::string& summary, const std::string& synopsis) {
  return "'\\\" -*- coding: UTF-8 -*-\n"
         ".TH " + program + " 1 \"\" \"Zorlan " + Roff(zorlan::ProgramVersionNumber()) + "\" \"User Commands\"\n"
         ".SH NAME\n" + Roff(program) + " \\- " + Roff(summary) + "\n"
         ".SH SYNOPSIS\n.B " + Roff(program) + "\n" + synopsis + "\n";
}

std::string RunnerPage() {
  std::string page = Heading("zorlan-run", "run Zorlan's worlds and sweeps without a window", "[\\fIOPTION\\fR]...");
  page += ".SH DESCRIPTION\n" + Roff(zorlan::kRunnerDescription) + "\n.SH OPTIONS\n";
  for (const RunnerOptionRow& row : zorlan::RunnerOptionRows()) {
    // TP takes the next line as the tag and what follows as its indented text, so name and value
    // form must share one line and the help must start another.
    page += ".TP\n.B ";
    page += Roff(row.name);
    if (!row.valueForm.empty()) page += " \\fI" + Roff(row.valueForm) + "\\fR";
    page += '\n';
    page += Roff(row.help);
    if (!row.defaultText.empty()) page += " (default: " + Roff(row.defaultText) + ")";
    page += '\n';
  }
  return page + ".SH SEE ALSO\n.BR zorlan (1)\n";
}

std::string ProgramPage() {
  std::string page = Heading("zorlan", "simulator of evolutionary game theory on a spatial lattice",
                             "[\\fIOPTION\\fR]... [\\fIFILE\\fR]");
  page += ".SH DESCRIPTION\n" + Roff(zorlan::ui::kProgramSummary) + "\n.SH OPTIONS\n";
  for (const zorlan::ui::ProgramOption& o : zorlan::ui::ProgramOptions())
    page += ".TP\n.B " + Roff(o.names) + "\n" + Roff(o.help) + "\n";
  return page + ".SH SEE ALSO\n.BR zorlan\\-run (1)\n";
}

// The values a choice takes, "on off" of "TEXT:{on,off},...".
std::string Choices(const std::string& valueForm) {
  // Only the first brace group counts: in "TEXT:{on,off}" the braces stand at 5 and 12, so the six
  // characters from 6 on become "on off". Without both braces the result is empty, and the
  // completion then adds no arm.
  const size_t open = valueForm.find('{'), close = valueForm.find('}');
  if (open == std::string::npos || close == std::string::npos) return "";
  std::string words = valueForm.substr(open + 1, close - open - 1);
  for (char& c : words)
    if (c == ',') c = ' ';
  return words;
}

// An option without a value form never counts, even if its help mentions FILE; with one, either
// text may name the file.
bool TakesFile(const RunnerOptionRow& row) {
  return !row.valueForm.empty() && (row.valueForm.find("FILE") != std::string::npos ||
                                    row.help.find("FILE") != std::string::npos);
}

std::string RunnerCompletion() {
  std::string names, files, choices;
  const auto add = [](std::string& list, char separator, const std::string& name) {
    if (!list.empty()) list += separator;
    list += name;
  };
  for (const RunnerOptionRow& row : zorlan::RunnerOptionRows()) {
    add(names, ' ', row.name);
    // The bar joins the names into a single pattern of the shell's case.
    if (TakesFile(row)) add(files, '|', row.name);
    if (const std::string words = Choices(row.valueForm); !words.empty())
      choices += "    " + row.name + ") COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\")); return ;;\n";
  }
  // An option that is in both lists gets file names, because the file arm stands before the
  // choices; after any other word the option names are offered.
  return "# bash completion for zorlan-run\n"
         "_zorlan_run() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  case $prev in\n"
         "    " + files + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n" + choices +
         "  esac\n"
         "  COMPREPLY=($(compgen -W '" + names + "' -- \"$cur\"))\n"
         "}\n"
         "complete -o filenames -F _zorlan_run zorlan-run\n";
}

bool Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Output is buffered, so the flush must come before the test for a late write error to show; a
  // file that did not open also gives false.
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zorlan_manuals FOLDER\n";
    return 2;
  }
  const fs::path folder = argv[1];
  // The first failure ends the chain, and files written before it stay in the folder.
  const bool written = Write(folder / "zorlan-run.1", RunnerPage()) && Write(folder / "zorlan.1", ProgramPage()) &&
                       Write(folder / "zorlan-run.bash", RunnerCompletion());
  if (!written) std::cerr << "zorlan_manuals: cannot write into " << folder << '\n';
  return written ? 0 : 1;
}
