#pragma once
// One picture per window: what opens the window as a user opens it, and the file it is saved to.
#include <QString>
#include <functional>

class QDir;
class QMainWindow;
class QWidget;

namespace zorlan::screenshots {

struct Scene;

struct Shot {
  const char* name;                       // the picture is <directory>/<name>.png
  std::function<QWidget*(Scene&)> open;   // opens what the picture shows and returns it
};

// The shown top-level window of that object name, or null.
QWidget* Window(const char* objectName);
// Clicks `opener` and returns the shown window of that object name.
QWidget* Opened(QWidget* opener, const char* objectName);
// Chooses the menu item of `window` and returns the shown window of that object name.
QWidget* Chosen(QWidget* window, const char* item, const char* objectName);
// The child of a shown window found by object names, as a part of the window to picture alone.
QWidget* Part(const char* windowName, const char* childName);
// Pops up the menu of that title of the window's menu bar under its title and returns it.
QWidget* PoppedUp(QMainWindow* window, const QString& title);

// Opens the shot's widget, lets it draw, saves its picture and closes it again when it holds the
// rest of the program (a modal dialog, a menu). Returns the path written; throws
// std::runtime_error when nothing opened or the file could not be written.
QString Take(const Shot& shot, Scene& scene, const QDir& directory);

}  // namespace zorlan::screenshots
