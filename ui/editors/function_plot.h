#pragma once
// A drawing surface with a user coordinate system, as the editor's plot, the comparison chart
// and the cooperation chart use it. What is drawn is kept as a list of lines and texts, so the
// surface repaints itself and shows in tests exactly what it holds.
#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

#include "strategies/genome.h"

namespace zorlan::ui {

struct PlotLine {
  QPointF from, to;  // equal ends draw a dot
  int width = 1;
  QColor colour;
};

struct PlotText {
  QPointF topLeft;
  QString text;
};

class FunctionPlot : public QWidget {
  Q_OBJECT
 public:
  // User coordinates of the left, top, right and bottom edges.
  FunctionPlot(double left, double top, double right, double bottom, QWidget* parent = nullptr);
  void SetScale(double left, double top, double right, double bottom);

  void Clear();
  void SetPenWidth(int width) { penWidth_ = width; }
  void Line(QPointF from, QPointF to, QColor colour = Qt::black);
  void Dot(QPointF at, QColor colour);
  void Text(QPointF topLeft, const QString& text);

  const std::vector<PlotLine>& Lines() const { return lines_; }
  const std::vector<PlotText>& Texts() const { return texts_; }
  QPointF ToUser(QPointF pixel) const;
  QPointF ToPixel(QPointF user) const;
  // Where a text is drawn, in pixels: its top-left corner at its point, as wide and as high as
  // the surface's font sets it.
  QRectF TextRect(const PlotText& text) const;
  // The surface grows, when it must, so that every one of these texts lies inside it: the
  // texts stand at fixed user points, and their size in pixels does not scale with the surface.
  void MakeRoomFor(const std::vector<PlotText>& texts);

 signals:
  // The mouse moved over the surface with these buttons held.
  void Dragged(QPointF user, Qt::MouseButtons buttons);
  // A mouse button was pressed on the surface.
  void Pressed(QPointF user, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  double left_, top_, right_, bottom_;
  int penWidth_ = 1;
  std::vector<PlotLine> lines_;
  std::vector<PlotText> texts_;
};

// Axes, grid and axis numbers of a response plot running 0..100 both ways.
void DrawResponseAxes(FunctionPlot& plot);

// One response function on the 0..100 scale: from (0, y0) a polyline through x = 1..100,
// clamped (or folded when irregular) at 0 and 100. Dashed: of every five steps the first
// three are drawn. Points for which the cubic is undefined (a divisor of 0) draw nothing.
void DrawResponseCurve(FunctionPlot& plot, const ResponsePoints& points, bool irregular,
                       QColor colour, bool dashed = false);

}  // namespace zorlan::ui
