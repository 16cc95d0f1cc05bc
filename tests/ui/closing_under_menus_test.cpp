// A window closed, or replaced by a new world, while a context menu or a modal dialog opened
// over it is still running: the menu or dialog ends as the user closes it, the program stays
// whole, and the closed window goes once nothing runs over it. Run under the sanitizers too: a
// menu or dialog deleted under its own event loop shows up there as a bad free.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "player_views_test_support.h"
#include "ui/editors/function_plot.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/history_timeline.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

constexpr int kWait = 20000;  // milliseconds; a wait that passes returns at once

// The menu or dialog that is open now: the popup, else the modal dialog.
QWidget* OpenMenuOrDialog() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

// Runs `open`; as soon as a menu or dialog is up, `meanwhile` runs (deferred deletions
// delivered right after it, as the loop that runs them would), then the user closes it.
// True when a menu or dialog came up.
bool WhileOpen(const std::function<void()>& open, const std::function<void()>& meanwhile) {
  bool seen = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* up = OpenMenuOrDialog();
    if (!up || seen) return;
    seen = true;
    const QPointer<QWidget> guard = up;
    meanwhile();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!guard) return;
    if (auto* dialog = qobject_cast<QDialog*>(guard.data())) dialog->reject();
    else guard->close();
  });
  watch.start();
  open();
  return QTest::qWaitFor([&] { return seen; }, kWait);
}

void RequestMenu(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint middle = widget->rect().center();
  QContextMenuEvent request(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle), modifiers);
  QApplication::sendEvent(widget, &request);
}

class ClosingUnderMenus : public ::testing::Test {
 public:
  // The window goes once the menu or dialog has closed.
  static bool Goes(const QPointer<QWidget>& closed) {
    return QTest::qWaitFor([&] {
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return closed.isNull();
    }, kWait);
  }

  // The program goes on: a world starts and plays.
  void GoesOn() {
    testing::Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
    ASSERT_TRUE(bench.simulation);
    const int before = bench.document.Store().run.generationCounter;
    testing::RunGeneration(bench.simulation);
    EXPECT_EQ(bench.document.Store().run.generationCounter, before + 1);
  }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
};

struct Closing {
  const char* how;
  std::function<void(ClosingUnderMenus&)> close;
};

// The simulation window closed as its own close button does, and taken away by "Start".
const Closing kClosings[] = {
    {"closed", [](ClosingUnderMenus& t) { t.world.simulation->close(); }},
    {"replaced by Start",
     [](ClosingUnderMenus& t) { testing::Click(t.world.main->findChild<QPushButton*>("cmdVerPartidas")); }},
};

struct Opener {
  const char* what;
  std::function<void(SimulationWindow&)> open;
};

// Every kind of menu and dialog the simulation window runs: the timeline's context menu (run on
// the stack by Qt), the board's image menu, the history limit's prompt, the file dialog of
// "Save as", the export dialog, and the prompt before going on from a past generation.
TEST_F(ClosingUnderMenus, TheSimulationWindowGoesOnceItsMenuOrDialogHasClosed) {
  const Opener openers[] = {
      {"the timeline's menu", [](SimulationWindow& w) { RequestMenu(w.Timeline()); }},
      {"the board's menu", [](SimulationWindow& w) { RequestMenu(w.Board()->viewport(), Qt::ControlModifier); }},
      {"History limit…", [](SimulationWindow& w) { w.Timeline()->LimitItem()->trigger(); }},
      {"Save as", [this](SimulationWindow& w) {
         bench.fileDialog = std::make_unique<QtFileDialog>();
         testing::Choose(&w, "mnuGuardarComo");
       }},
      {"Export image…", [](SimulationWindow& w) { testing::Choose(&w, "mnuExportarImagen"); }},
      {"the prompt to go on from the past", [](SimulationWindow& w) {
         for (int g = 0; g < 2; ++g) testing::RunGeneration(&w);
         testing::Click(w.Timeline()->BackButton());
         testing::Click(w.StartButton(), Qt::RightButton);
       }},
  };
  for (const Opener& o : openers) {
    for (const Closing& c : kClosings) {
      SCOPED_TRACE(std::string(o.what) + ", " + c.how);
      world.simulation = bench.simulation;
      ASSERT_TRUE(world.simulation);
      const QPointer<QWidget> first = world.simulation;
      bool hiddenMeanwhile = false;
      EXPECT_TRUE(WhileOpen([&] { o.open(*world.simulation); }, [&] {
        c.close(*this);
        hiddenMeanwhile = !first || !first->isVisible();
      }));
      EXPECT_TRUE(hiddenMeanwhile);
      EXPECT_EQ(OpenMenuOrDialog(), nullptr);
      EXPECT_TRUE(Goes(first));
      bench.fileDialog = std::make_unique<testing::AnsweringFileDialog>();
      GoesOn();
    }
  }
}

// The charts' image menu, with its window closed under it and the world replaced under it.
TEST_F(ClosingUnderMenus, AChartGoesOnceItsMenuHasClosed) {
  for (const bool closeTheChart : {true, false}) {
    SCOPED_TRACE(closeTheChart ? "the chart closed" : "the world replaced");
    world.simulation = bench.simulation;
    const QPointer<QWidget> chart = &OpenCooperationWindow(bench);
    EXPECT_TRUE(WhileOpen([&] { RequestMenu(bench.cooperation->Chart()); }, [&] {
      if (closeTheChart) chart->close();
      else kClosings[1].close(*this);
    }));
    EXPECT_EQ(OpenMenuOrDialog(), nullptr);
    if (closeTheChart) {
      EXPECT_TRUE(Goes(chart));
    }
    GoesOn();
  }
}

}  // namespace
}  // namespace zorlan::ui
