/*
 * Builds fonts by family, point size and weight, with the substitutes registered before the first
 * one is made.
 */
#include "ui/widgets/fonts.h"

#include <QStringList>

namespace zorlan::ui {

namespace {

void InstallSubstitutes() {
  // The static's initializer runs once, so later calls add no duplicate substitutes.
  static const bool installed = [] {
    QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    return true;
  }();
  (void)installed;
}

}  // namespace

QFont ProgramFont(const QString& family, qreal points, bool bold) {
  InstallSubstitutes();
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace zorlan::ui
