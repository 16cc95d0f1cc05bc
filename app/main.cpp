// The program: one store, the start-up defaults (run by the main window as it opens), and the
// main window; closing it closes every window and ends the program. A file given on the command
// line opens as File > "Open" opens it.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "engine/program_version.h"
#include "ui/main/about_box.h"
#include "ui/main/main_window.h"
#include "ui/main/program_command.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace {

std::vector<std::string> Arguments(const QStringList& all) {
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toLocal8Bit().toStdString());
  return arguments;
}

int Answer(const zorlan::ui::ProgramCommand& command) {
  (*command.exitCode == 0 ? std::cout : std::cerr) << command.text;
  return *command.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorlan::ui;
  // --help and --version need no window, so no display either.
  const std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
  if (AsksForHelpOrVersion(given)) {
    const ProgramCommand command = ReadProgramCommand(given);
    if (command.exitCode == 0) return Answer(command);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorlan");
  QApplication::setApplicationVersion(zorlan::ProgramVersion());
  QApplication::setWindowIcon(ProgramIcon());
  // Qt has taken out its own options (-platform, -style, ...).
  const ProgramCommand command = ReadProgramCommand(Arguments(QApplication::arguments()));
  if (command.exitCode) return Answer(command);
  HoldWindowDeletionsWhileBusy(1);  // QApplication::exec() is the first loop
  Workbench bench;
  MainWindow window(bench);
  bench.main = &window;
  window.show();
  if (!command.file.isEmpty()) OpenGivenFile(bench, command.file);
  return QApplication::exec();
}
