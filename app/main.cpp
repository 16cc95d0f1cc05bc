// The program: one store, the start-up defaults (run by the main window as it opens), and the
// main window; closing it closes every window and ends the program.
#include <QApplication>

#include "engine/program_version.h"
#include "ui/main/about_box.h"
#include "ui/main/main_window.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zorlan");
  QApplication::setApplicationVersion(zorlan::ProgramVersion());
  QApplication::setWindowIcon(zorlan::ui::ProgramIcon());
  zorlan::ui::HoldWindowDeletionsWhileBusy(1);  // QApplication::exec() is the first loop
  zorlan::ui::Workbench bench;
  zorlan::ui::MainWindow window(bench);
  bench.main = &window;
  window.show();
  return QApplication::exec();
}
