// The exports driven like a user: File > "Export image…" and the views' context menus write
// pictures that load back at the size asked for; File > "Export data…" writes the tables the
// runner writes for the same run; a file that cannot be written is reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>

#include "files/file_bytes.h"
#include "files/world_file.h"
#include "ui/editors/function_plot.h"
#include "ui/editors/strategy_editor.h"
#include "ui/exports/data_export.h"
#include "ui/exports/export_dialog.h"
#include "ui/exports/export_views.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/history_timeline.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::AnswerMessage;
using testing::Choose;
using testing::Click;

class ExportTest : public ::testing::Test {
 protected:
  // The export dialog open over `window`, answered: `choice` chosen, the scale set (when it has
  // one), OK pressed with the file dialog answering `path`.
  void AnswerExportDialog(QWidget* window, const QString& choice, int percent, const QString& path) {
    auto* dialog = window->findChild<ExportDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    const int index = dialog->Choice()->findText(choice);
    ASSERT_GE(index, 0) << qPrintable(choice);
    dialog->Choice()->setCurrentIndex(index);
    if (dialog->Scale()) dialog->Scale()->setValue(percent);
    world.files->answer = path;
    Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void ExportImage(ExportView view, int percent, const QString& path) {
    Choose(window, "mnuExportarImagen");
    AnswerExportDialog(window, ViewCaption(view), percent, path);
  }
  void OpenEveryChart() {
    Click(window->CooperationButton());
    Click(window->CompareButton());
    ShowStrategyEditor(bench, false);
  }
  QString Path(const QString& name) const { return folder.filePath(name); }
  // The three tables exported from the window equal, byte for byte, those zorlan-run writes
  // for `generations` of the world saved in `start` with the window's seed.
  void ExpectTablesOfTheRunner(const QString& start, int generations) {
    const std::pair<const char*, const char*> tables[] = {
        {"Cooperation history", "history"}, {"Statistics of every generation", "stats"}, {"Census of the strategies", "census"}};
    for (const auto& [caption, option] : tables) {
      Choose(window, "mnuExportarDatos");
      EXPECT_EQ(window->findChild<ExportDialog*>()->Note(), QString("Generations recorded: 1 to %1").arg(generations));
      AnswerExportDialog(window, caption, 100, Path(QString("window-%1.csv").arg(option)));
    }
    const QString command = QString("'" ZORLAN_RUN "' --world '%1' --seed 7 --generations %2 --check-period 10"
                                    " --history '%3' --stats '%4' --census '%5' >/dev/null 2>&1")
                                .arg(start)
                                .arg(generations)
                                .arg(Path("run-history.csv"), Path("run-stats.csv"), Path("run-census.csv"));
    const int status = std::system(command.toLocal8Bit().constData());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << qPrintable(command);
    for (const auto& [caption, option] : tables) {
      const auto read = [this](const QString& name) {
        const auto bytes = ReadFileBytes(LocalPath(Path(name)));
        return std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes) : "(missing)";
      };
      const std::string shown = read(QString("window-%1.csv").arg(option));
      EXPECT_EQ(shown, read(QString("run-%1.csv").arg(option))) << option << " after " << generations;
      EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 2) << option;  // the header and a row at least
    }
  }

  testing::WorldOnScreen world{7u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
  QTemporaryDir folder;
};

// Every view in both formats, as shown and enlarged: the picture loads back at the view's size
// times the scale.
TEST_F(ExportTest, EveryViewLoadsBackAtItsSizeTimesTheScale) {
  OpenEveryChart();
  const BoardModel* cells = window->BoardCells();
  const QSize world9x9(9 * window->Board()->CellSize().width(), 9 * window->Board()->CellSize().height());
  ASSERT_EQ(cells->rowCount(), 9 + 2 * kWrapMargin);
  const std::pair<ExportView, QSize> views[] = {
      {ExportView::Board, world9x9},
      {ExportView::CooperationChart, bench.cooperation->Chart()->size()},
      {ExportView::ComparisonChart, bench.compare->Chart()->size()},
      {ExportView::EditorPlot, bench.editor->Plot()->size()},
  };
  for (const auto& [view, shown] : views) {
    for (const int percent : {100, 250}) {
      const QSize expected = shown * (percent / 100.0);
      const QString png = Path(QString("view%1-%2.png").arg(int(view)).arg(percent));
      const QString svg = Path(QString("view%1-%2.svg").arg(int(view)).arg(percent));
      ExportImage(view, percent, png);
      ExportImage(view, percent, svg);
      const QImage picture(png);
      EXPECT_EQ(picture.size(), expected) << qPrintable(png);
      QSvgRenderer drawing(svg);
      EXPECT_TRUE(drawing.isValid()) << qPrintable(svg);
      EXPECT_EQ(drawing.viewBox(), QRect(QPoint(0, 0), expected)) << qPrintable(svg);
    }
  }
  EXPECT_EQ(world.files->saves.size(), 16u);
  EXPECT_EQ(world.files->saves.back().filter, "PNG image|*.png|SVG image|*.svg");
}

// The board's picture shows its cells: the middle of each in its player's FunctionColour, as on
// the board, at any scale.
TEST_F(ExportTest, TheBoardPictureShowsEveryCellInItsColours) {
  const BoardModel* cells = window->BoardCells();
  for (const int percent : {100, 300}) {
    const QString png = Path(QString("board%1.png").arg(percent));
    ExportImage(ExportView::Board, percent, png);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    const double scale = percent / 100.0;
    const QSize cell = window->Board()->CellSize();
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) {
        // A corner of the cell, clear of its number.
        const QPoint at(int((c * cell.width() + 2) * scale), int((r * cell.height() + 2) * scale));
        EXPECT_EQ(picture.pixelColor(at), cells->CellColours(r + kWrapMargin, c + kWrapMargin).background)
            << "cell " << r << "," << c << " at " << percent << " %";
      }
  }
}

// The dialog lists only the views open; the board is there from the start.
TEST_F(ExportTest, TheDialogOffersTheViewsThatAreOpen) {
  Choose(window, "mnuExportarImagen");
  auto* dialog = window->findChild<ExportDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->Choice()->count(), 1);
  EXPECT_EQ(dialog->Choice()->itemText(0), "Board");
  EXPECT_EQ(dialog->Scale()->value(), 100);
  dialog->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Click(window->CooperationButton());
  Choose(window, "mnuExportarImagen");
  dialog = window->findChild<ExportDialog*>();
  ASSERT_EQ(dialog->Choice()->count(), 2);
  EXPECT_EQ(dialog->Choice()->itemText(1), "Cooperation chart");
  dialog->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A window closed takes its view off the list.
  bench.cooperation->close();
  Choose(window, "mnuExportarImagen");
  dialog = window->findChild<ExportDialog*>();
  EXPECT_EQ(dialog->Choice()->count(), 1);
  dialog->reject();
}

// The context menu of a chart opens on its right button; on the board and the editor's plot,
// whose right button picks and draws, only with Ctrl held, and the click then does nothing else.
TEST_F(ExportTest, ContextMenusExportTheirOwnView) {
  OpenEveryChart();
  const Genome selectedBefore = bench.document.Store().genome[Current][0];
  struct Case {
    QWidget* widget;
    ExportView view;
    bool needsControl;
  };
  BoardView* board = window->Board();
  const Case cases[] = {
      {board->viewport(), ExportView::Board, true},
      {bench.cooperation->Chart(), ExportView::CooperationChart, false},
      {bench.compare->Chart(), ExportView::ComparisonChart, false},
      {bench.editor->Plot(), ExportView::EditorPlot, true},
  };
  for (const Case& c : cases) {
    const QPoint middle = c.widget->rect().center();
    if (c.needsControl) {
      QContextMenuEvent plain(QContextMenuEvent::Mouse, middle, c.widget->mapToGlobal(middle), Qt::NoModifier);
      QApplication::sendEvent(c.widget, &plain);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << qPrintable(ViewCaption(c.view));
    }
    QTest::mousePress(c.widget, Qt::RightButton, Qt::ControlModifier, middle);
    QTest::mouseRelease(c.widget, Qt::RightButton, Qt::ControlModifier, middle);
    QContextMenuEvent request(QContextMenuEvent::Mouse, middle, c.widget->mapToGlobal(middle), Qt::ControlModifier);
    QApplication::sendEvent(c.widget, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << qPrintable(ViewCaption(c.view));
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().front()->trigger();
    menu->close();
    QWidget* owner = c.widget->window();
    auto* dialog = owner->findChild<ExportDialog*>();
    ASSERT_NE(dialog, nullptr) << qPrintable(ViewCaption(c.view));
    EXPECT_EQ(dialog->Choice()->currentText(), ViewCaption(c.view));
    const QString png = Path(ViewCaption(c.view) + ".png");
    AnswerExportDialog(owner, ViewCaption(c.view), 100, png);
    EXPECT_EQ(QImage(png).size(), ViewSource(bench, c.view)->area.size());
  }
  // The Ctrl + right clicks on the board picked no strategy.
  EXPECT_EQ(bench.document.Store().genome[Current][0], selectedBefore);
  // The keyboard's menu key, as the platform sends it to the board that has the focus.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, board->rect().center(), board->mapToGlobal(board->rect().center()));
  QApplication::sendEvent(board, &key);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().front()->text(), QString::fromUtf8("Export image…"));
  menu->close();
}

// A folder that does not exist: a message names the file and the reason, nothing is written.
TEST_F(ExportTest, AFileThatCannotBeWrittenIsReported) {
  const QString missing = Path("no-such-folder/board.png");
  const auto message = AnswerMessage([&] { ExportImage(ExportView::Board, 100, missing); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Aviso");
  EXPECT_TRUE(message->text.startsWith(missing + ": cannot be written: ")) << qPrintable(message->text);
  EXPECT_TRUE(message->text.contains("No such file or directory")) << qPrintable(message->text);
  const QString table = Path("no-such-folder/stats.csv");
  const auto data = AnswerMessage([&] {
    Choose(window, "mnuExportarDatos");
    AnswerExportDialog(window, "Statistics of every generation", 100, table);
  });
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->text.startsWith(table + ": cannot be written: ")) << qPrintable(data->text);
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The same world, seed and generations in the window and in zorlan-run: the three tables are
// the same bytes. Also when the window's run went back along the timeline and on from a past
// generation: its tables are those of the run kept, and of that run going on.
TEST_F(ExportTest, TheTablesAreThoseTheRunnerWritesForTheSameRun) {
  const QString world = Path("start.dpt");
  ASSERT_FALSE(SaveWorld(bench.document.Store(), LocalPath(world)));
  // 25 played, back to 14, on to 15: the census and the sample of generation 20 are dropped.
  for (int g = 0; g < 25; ++g) Click(window->StartButton(), Qt::RightButton);
  for (int g = 0; g < 11; ++g) Click(window->Timeline()->BackButton());
  ASSERT_TRUE(AnswerMessage([&] { Click(window->StartButton(), Qt::RightButton); }));
  ASSERT_EQ(bench.document.Store().run.generationCounter, 15);
  ExpectTablesOfTheRunner(world, 15);
  for (int g = 15; g < 21; ++g) Click(window->StartButton(), Qt::RightButton);
  ExpectTablesOfTheRunner(world, 21);
}

// The data dialog's note on what the tables hold.
TEST(RecordedGenerations, SaysWhichGenerationsAndWhetherTheRecordIsFull) {
  RunRecord record;
  EXPECT_EQ(RecordedGenerations(record, false), "Generations recorded: none yet");
  record.generations.resize(3);
  record.generations.front().generation = 501;
  record.generations.back().generation = 503;
  EXPECT_EQ(RecordedGenerations(record, false), "Generations recorded: 501 to 503");
  EXPECT_EQ(RecordedGenerations(record, true),
            "Generations recorded: 501 to 503 (the record is full: the generations after these are not in it)");
  EXPECT_EQ(RecordedGenerations(record, false, 502), "Generations recorded: 501 to 503, as played; generation 502 is shown");
}

// At a past generation the tables are the run as played, and the dialog says so: they go on
// past the generation shown.
TEST_F(ExportTest, AtAPastGenerationTheTablesHoldTheRunAsPlayed) {
  for (int g = 0; g < 12; ++g) Click(window->StartButton(), Qt::RightButton);
  const std::string played = TableText(bench.document.Record(), DataTable::Stats);
  for (int g = 0; g < 4; ++g) Click(window->Timeline()->BackButton());
  ASSERT_EQ(bench.document.Store().run.generationCounter, 8);
  Choose(window, "mnuExportarDatos");
  EXPECT_EQ(window->findChild<ExportDialog*>()->Note(), "Generations recorded: 1 to 12, as played; generation 8 is shown");
  const QString path = Path("stats.csv");
  EXPECT_FALSE(AnswerMessage([&] { AnswerExportDialog(window, "Statistics of every generation", 100, path); }));
  const auto bytes = ReadFileBytes(LocalPath(path));
  ASSERT_TRUE(std::holds_alternative<std::string>(bytes));
  EXPECT_EQ(std::get<std::string>(bytes), played);
  EXPECT_TRUE(bench.document.ShowsPast());
}

}  // namespace
}  // namespace zorlan::ui
