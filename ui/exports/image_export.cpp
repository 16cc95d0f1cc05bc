/*
 * Offers a view's picture from a menu, asks what to export and saves the rendering. AskImageExport
 * opens the dialog and returns; accepting it calls ExportViewImage, which asks for the path,
 * renders the view and hands the bytes to SaveExport. ImageMenu is an event filter whose menu item
 * leads to the same dialog with its own view preselected.
 */
#include "ui/exports/image_export.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "ui/exports/export_dialog.h"
#include "ui/exports/export_save.h"
#include "ui/workbench.h"

namespace zorlan::ui {

const FileKind kImageFiles{"png", "PNG image|*.png|SVG image|*.svg"};

namespace {

QString ExportImageCaption() { return QString::fromUtf8("Export image…"); }

// The context menu's watcher on a view (and on its viewport, where a scroll area's mouse
// events go).
class ImageMenu : public QObject {
 public:
  // The widget is the parent, so the filter is destroyed with it and its reference to the widget
  // does not outlive it.
  ImageMenu(Workbench& bench, QWidget& widget, ExportView view, bool rightButtonTaken)
      : QObject(&widget), bench_(bench), widget_(widget), view_(view), rightButtonTaken_(rightButtonTaken) {
    widget.installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) area->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning true for Ctrl with the right button keeps the press from the view, which would
    // otherwise act on it. The menu is not opened here but by the context menu event.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      return rightButtonTaken_ && OpensMenu(*static_cast<QMouseEvent*>(event));
    if (event->type() != QEvent::ContextMenu) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    // A plain right click is left to the view. A request from the keyboard has another reason than
    // Mouse and goes on to the menu without Ctrl.
    if (rightButtonTaken_ && request->reason() == QContextMenuEvent::Mouse &&
        !(request->modifiers() & Qt::ControlModifier))
      return false;
    Popup(request->globalPos());
    return true;
  }

 private:
  static bool OpensMenu(const QMouseEvent& click) {
    return click.button() == Qt::RightButton && (click.modifiers() & Qt::ControlModifier);
  }

  void Popup(const QPoint& at) {
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself when closed.
    auto* menu = new QMenu(&widget_);
    menu->setObjectName("mnuContextoImagen");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* item = menu->addAction(ExportImageCaption());
    item->setObjectName("mnuContextoExportarImagen");
    connect(item, &QAction::triggered, &widget_,
            [this] { AskImageExport(bench_, widget_.window(), view_); });
    menu->popup(at);
  }

  Workbench& bench_;
  QWidget& widget_;
  const ExportView view_;
  const bool rightButtonTaken_;
};

}  // namespace

bool ExportViewImage(Workbench& bench, QWidget* parent, ExportView view, double scale) {
  // A closed view ends here, before the user is asked for a path in vain.
  if (!ViewSource(bench, view)) return false;
  const QString path = bench.fileDialog->AskSavePath(parent, kImageFiles);
  // The dialog may have let the run go on or the view's window close: the view as it is now.
  const auto source = ViewSource(bench, view);
  if (path.isEmpty() || !source) return false;
  // The temporary string lives until SaveExport returns, as its string_view parameter needs, and
  // it keeps zero bytes inside a PNG.
  return SaveExport(parent, path, RenderImage(*source, ImageFormatOf(path), scale).toStdString());
}

void AskImageExport(Workbench& bench, QWidget* parent, ExportView preselected) {
  QStringList captions;
  QList<ExportView> open;
  for (ExportView view : kExportViews) {
    if (!ViewSource(bench, view)) continue;
    captions.append(ViewCaption(view));
    open.append(view);
  }
  if (open.isEmpty()) return;
  auto* dialog = new ExportDialog(parent, "Export image", "View", captions, true);
  // With the board and the editor plot open, EditorPlot gives index 1; a view that is not open
  // gives -1, which becomes 0, the first entry.
  dialog->Choice()->setCurrentIndex(std::max(0, static_cast<int>(open.indexOf(preselected))));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // `open` is copied into the handler, so the index still matches the captions listed if a window
  // closes in the meantime.
  QObject::connect(dialog, &QDialog::accepted, parent, [&bench, parent, dialog, open] {
    ExportViewImage(bench, parent, open[dialog->Choice()->currentIndex()], dialog->ScaleFactor());
  });
  dialog->open();
}

void AddImageMenu(Workbench& bench, QWidget& widget, ExportView view, bool rightButtonTaken) {
  new ImageMenu(bench, widget, view, rightButtonTaken);
}

}  // namespace zorlan::ui
