#pragma once
// The windows ask for "MS Serif" and "MS Sans Serif"; where those are not installed the font
// database falls back to the Liberation or DejaVu faces of the same kind.
#include <QFont>
#include <QString>

namespace zorlan::ui {

QFont ProgramFont(const QString& family, qreal points, bool bold = false);

}  // namespace zorlan::ui
