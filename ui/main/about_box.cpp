/*
 * Draws the program's icon and builds the about dialog. ProgramIcon renders the SVG resource at
 * several sizes, and the AboutBox constructor takes the 32 pixel picture from it. The constructor
 * first creates the controls and connects the buttons, then nests the layouts around them. System
 * Info leads to ShowSystemInfo, which uses the platform pointer stored at construction.
 */
#include "ui/main/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "engine/program_version.h"
#include "ui/main/message_box.h"
#include "ui/main/system_info.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/named.h"

namespace zorlan::ui {

namespace {

constexpr const char* kTitle = "Zorlan";

// The index is appended to "Line1", so 0 and 1 give the object names "Line10" and "Line11".
QFrame* Line(int index, QFrame::Shadow shadow, QWidget* parent) {
  auto* line = Named<QFrame>(QString("Line1%1").arg(index), parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(shadow);
  return line;
}

}  // namespace

QIcon ProgramIcon() {
  QSvgRenderer drawing(QString(":/zorlan.svg"));
  QIcon icon;
  // Each size is rendered from the vector drawing, so small icons are not shrunk from a large one.
  for (int side : {16, 24, 32, 48, 64, 128}) {
    QPixmap picture(side, side);
    // A new pixmap has undefined content; without this fill, the parts the drawing leaves open
    // would not be transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter);
    icon.addPixmap(picture);
  }
  return icon;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent), platform_(&HostPlatform()) {
  setObjectName("frmAbout");
  setWindowTitle(QString("Acerca de ") + kTitle);
  setModal(false);

  auto* icon = Named<QLabel>("picIcon", QString(), this);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  auto* title = Named<QLabel>("lblTitle", kTitle, this);
  QFont big = title->font();
  // The title is sized relative to the label's own font: 10 points become 16.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  title->setFont(big);
  auto* version = Named<QLabel>("lblVersion", QString("Versión ") + ProgramVersionNumber(), this);
  // The build the numbers come from, for a report of a fault.
  version->setToolTip(QString("Zorlan ") + ProgramVersion());
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* description = Named<QLabel>("lblDescription", "Ya veremos qué escribimos aquí...", this);
  auto* disclaimer = Named<QLabel>("lblDisclaimer",
                           "Zorlan is free to use, study and share. It comes without any "
                           "warranty; results are yours to check.",
                           this);
  disclaimer->setWordWrap(true);
  auto* ok = Named<QPushButton>("cmdOK", "OK", this);
  ok->setDefault(true);
  // Closing is all OK does; the dialog has no answer to report through accepted().
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  auto* systemInfo = Named<QPushButton>("cmdSysInfo", "&System Info", this);
  connect(systemInfo, &QPushButton::clicked, this, &AboutBox::ShowSystemInfo);

  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(version);
  texts->addWidget(description);
  auto* head = new QHBoxLayout;
  head->addWidget(icon, 0, Qt::AlignTop);
  // Stretch 1 gives the spare width to the texts, while the icon keeps its own.
  head->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(disclaimer, 1);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addWidget(ok);
  buttonColumn->addWidget(systemInfo);
  buttons->addLayout(buttonColumn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  // Extra height collects here, which holds the lines and the buttons at the bottom.
  layout->addStretch();
  layout->setSpacing(2);
  // A sunken line right above a raised one, set close by the small spacing, reads as a single
  // groove.
  layout->addWidget(Line(0, QFrame::Sunken, this));
  layout->addWidget(Line(1, QFrame::Raised, this));
  layout->addLayout(buttons);
  // Called once the controls all exist and are in the layout.
  NameUncaptionedControls(this);
  resize(420, 220);
}

void AboutBox::ShowSystemInfo() {
  // A launch that fails is told to the user in a message box, and the about dialog stays open.
  if (!LaunchSystemInfo(*platform_))
    ShowMessage(this, "Info", "La información del sistema no está disponible en este momento");
}

}  // namespace zorlan::ui
