#pragma once
// The About box `frmAbout`: title, version, texts and the System Information tool. Not modal.
#include <QDialog>

namespace zorlan::ui {

class SystemInfoPlatform;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  // The platform the "System Info" button asks; the host's unless a test gives its own.
  void SetPlatform(SystemInfoPlatform* platform) { platform_ = platform; }
  // "System Info": starts the tool or says it is not available; the box stays open.
  void ShowSystemInfo();

 private:
  SystemInfoPlatform* platform_;
};

// The program's icon, the desktop's zorlan.svg: a small lattice of coloured cells.
QIcon ProgramIcon();

}  // namespace zorlan::ui
