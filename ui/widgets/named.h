#pragma once
// Controls are created with their control name (`lblTitle`, `cmdOK`) as object name, so tests,
// screen readers and readers of the code find them by it.
#include <QString>
#include <utility>

namespace zorlan::ui {

template <class Control, class... Args>
Control* Named(const QString& name, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)...);
  control->setObjectName(name);
  return control;
}

}  // namespace zorlan::ui
