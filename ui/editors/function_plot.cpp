/*
 * Keeps lists of lines and texts in user coordinates and converts them to pixels at each paint, so
 * a resize or a new scale needs no redrawing by the caller. Mouse positions go the other way and
 * are emitted in user coordinates. The two free functions draw a response curve and its axes on a
 * plot whose units run from 0 to 100.
 */
#include "ui/editors/function_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "strategies/decision.h"
#include "ui/widgets/fonts.h"

namespace zorlan::ui {

namespace {

// The cubic divides by x1, x2 - x1, x2, 100 - x1 and 100 - x2.
bool CurveDefined(const ResponsePoints& p) {
  return p.x1 != 0 && p.x2 != p.x1 && p.x2 != 0 && p.x1 != 100 && p.x2 != 100;
}

}  // namespace

FunctionPlot::FunctionPlot(double left, double top, double right, double bottom, QWidget* parent)
    : QWidget(parent), left_(left), top_(top), right_(right), bottom_(bottom) {
  // Lets Qt fill the widget with the white set below, since paintEvent draws no background.
  setAutoFillBackground(true);
  setFont(ProgramFont("MS Sans Serif", 8.25));
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void FunctionPlot::SetScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  update();
}

void FunctionPlot::Clear() {
  lines_.clear();
  texts_.clear();
  update();
}

// The line keeps the pen width in force now; a later SetPenWidth affects only lines added after
// it.
void FunctionPlot::Line(QPointF from, QPointF to, QColor colour) {
  lines_.push_back({from, to, penWidth_, colour});
  update();
}

void FunctionPlot::Dot(QPointF at, QColor colour) { Line(at, at, colour); }

void FunctionPlot::Text(QPointF topLeft, const QString& text) {
  texts_.push_back({topLeft, text});
  update();
}

// With top 110, bottom -10 and height 240, pixel y 20 gives 110 - 20 * 120 / 240 = 100, so y grows
// upwards.
QPointF FunctionPlot::ToUser(QPointF pixel) const {
  return {left_ + pixel.x() * (right_ - left_) / width(), top_ + pixel.y() * (bottom_ - top_) / height()};
}

QPointF FunctionPlot::ToPixel(QPointF user) const {
  return {(user.x() - left_) * width() / (right_ - left_), (user.y() - top_) * height() / (bottom_ - top_)};
}

QRectF FunctionPlot::TextRect(const PlotText& text) const {
  const QFontMetricsF metrics(font());
  return {ToPixel(text.topLeft), QSizeF(metrics.horizontalAdvance(text.text), metrics.height())};
}

// A text whose corner lies a fraction f of the way across needs (1 - f) of the surface to
// hold its own size.
void FunctionPlot::MakeRoomFor(const std::vector<PlotText>& texts) {
  const QFontMetricsF metrics(font());
  QSize room = minimumSize();
  for (const PlotText& t : texts) {
    const double across = (t.topLeft.x() - left_) / (right_ - left_);
    const double down = (t.topLeft.y() - top_) / (bottom_ - top_);
    // A 30 pixel text starting 0.75 of the way across needs 30 / 0.25 = 120 pixels. The test keeps
    // the divisor positive, and the minimum size never shrinks.
    if (across < 1) room.setWidth(std::max(room.width(), int(std::ceil(metrics.horizontalAdvance(t.text) / (1 - across)))));
    if (down < 1) room.setHeight(std::max(room.height(), int(std::ceil(metrics.height() / (1 - down)))));
  }
  setMinimumSize(room);
}

void FunctionPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PlotLine& l : lines_) {
    painter.setPen(QPen(l.colour, l.width, Qt::SolidLine, Qt::RoundCap));
    // Equal ends mark a dot, which the round cap draws as a disc of the pen's width.
    if (l.from == l.to)
      painter.drawPoint(ToPixel(l.from));
    else
      painter.drawLine(ToPixel(l.from), ToPixel(l.to));
  }
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font());
  // drawText places the baseline, so the ascent moves it down from the text's top edge.
  for (const PlotText& t : texts_) painter.drawText(TextRect(t).topLeft() + QPointF(0, metrics.ascent()), t.text);
}

void FunctionPlot::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() != Qt::NoButton) emit Dragged(ToUser(event->position()), event->buttons());
}

void FunctionPlot::mousePressEvent(QMouseEvent* event) { emit Pressed(ToUser(event->position()), event->button()); }

void DrawResponseAxes(FunctionPlot& plot) {
  // The labels reach x = -6 and y = 103, so the scale must extend beyond the 0 to 100 grid.
  plot.SetPenWidth(2);
  plot.Line({-4, 0}, {100, 0});
  plot.Line({0, -5}, {0, 100});
  plot.SetPenWidth(1);
  for (int y = 10; y <= 100; y += 10) plot.Line({0.0, double(y)}, {100.0, double(y)});
  for (int x = 10; x <= 100; x += 10) plot.Line({double(x), 0.0}, {double(x), 100.0});
  plot.SetPenWidth(2);
  plot.Text({0, 0}, "0");
  plot.Text({47.5, 0}, "0.5");
  plot.Text({99, 0}, "1");
  plot.Text({-4, 6}, "0");
  plot.Text({-6, 53}, "0.5");
  plot.Text({-4, 103}, "1");
}

void DrawResponseCurve(FunctionPlot& plot, const ResponsePoints& points, bool irregular,
                       QColor colour, bool dashed) {
  if (!CurveDefined(points)) return;
  // The point y0 is already on the 0 to 100 scale, while ResponseFunction's result is multiplied
  // by 100.
  QPointF from(0, points.y0);
  for (int x = 1; x <= 100; ++x) {
    const QPointF to(x, 100.0f * ResponseFunction(points, irregular, static_cast<float>(x) / 100.0f));
    // When dashed, the steps ending at x = 1, 2 and 3 are drawn and 4 and 5 skipped, then again
    // from 6.
    if (!dashed || (x - 1) % 5 < 3) plot.Line(from, to, colour);
    // Advances over skipped steps too, so the next dash starts on the curve.
    from = to;
  }
}

}  // namespace zorlan::ui
