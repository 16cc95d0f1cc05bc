/*
 * Appends the two export items to the given File menu and puts the image context menu on the
 * board; the handlers hold the bench by reference, so it must outlive the window.
 */
#include "ui/exports/export_menus.h"

#include <QMenu>

#include "ui/exports/data_export.h"
#include "ui/exports/image_export.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/simulation_window.h"

namespace zorlan::ui {

void AddExportItems(SimulationWindow& window, QMenu& file) {
  Workbench& bench = window.Bench();
  file.addSeparator();
  QAction* image = file.addAction(QString::fromUtf8("Export image…"));
  image->setObjectName("mnuExportarImagen");
  QObject::connect(image, &QAction::triggered, &window,
                   [&bench, &window] { AskImageExport(bench, &window, ExportView::Board); });
  QAction* data = file.addAction(QString::fromUtf8("Export data…"));
  data->setObjectName("mnuExportarDatos");
  QObject::connect(data, &QAction::triggered, &window, [&bench, &window] { AskDataExport(bench, &window); });
  // The last argument says that the board uses the plain right button itself.
  AddImageMenu(bench, *window.Board(), ExportView::Board, true);
}

}  // namespace zorlan::ui
