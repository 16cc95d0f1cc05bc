#pragma once
// A test of the main window as the program opens it, its file dialog an AnsweringFileDialog;
// every window is closed when the test ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "ui/main/main_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui::testing {

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dialog = std::make_unique<AnsweringFileDialog>();
    files = dialog.get();
    bench.fileDialog = std::move(dialog);
    window = std::make_unique<MainWindow>(bench);
    bench.main = window.get();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window->close();
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Workbench bench;
  AnsweringFileDialog* files = nullptr;
  std::unique_ptr<MainWindow> window;
};

}  // namespace zorlan::ui::testing
