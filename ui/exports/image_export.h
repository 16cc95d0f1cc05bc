#pragma once
// "Export image…": a picture of the board or of a chart, from the simulation window's File menu
// or from the context menu of the view itself.
#include "ui/exports/export_views.h"
#include "ui/main/file_dialog.h"

class QWidget;

namespace zorlan::ui {

struct Workbench;

// PNG and SVG pictures: ".png", "PNG image|*.png|SVG image|*.svg".
extern const FileKind kImageFiles;

// The view's picture at `scale`: the path asked for, then saved (its format by the path's
// suffix); false when the user cancelled, the view is closed or the save failed (shown).
bool ExportViewImage(Workbench& bench, QWidget* parent, ExportView view, double scale);

// The export dialog over `parent`, listing the views open now with `preselected` chosen when
// it is one of them; its OK exports the view chosen at the scale chosen.
void AskImageExport(Workbench& bench, QWidget* parent, ExportView preselected);

// A context menu on `widget` with "Export image…" for `view`. Where the right button already
// acts on the view (the board, the editor's plot), the menu opens with Ctrl and the right
// button, or with the keyboard's menu key; that click does nothing else.
void AddImageMenu(Workbench& bench, QWidget& widget, ExportView view, bool rightButtonTaken);

}  // namespace zorlan::ui
