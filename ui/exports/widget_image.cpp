/*
 * Renders part of a live widget to PNG or SVG bytes by letting the widget paint itself through a
 * QPainter. RenderImage chooses between Png and Svg, which both take their size from ImageSize and
 * share Draw, so the scale is applied in one place. In each, the painter sits in an inner block
 * because painting must have ended before the bytes are complete.
 */
#include "ui/exports/widget_image.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zorlan::ui {

namespace {

// The area drawn at the painter's origin, `scale` times its size.
void Draw(const ImageSource& source, QPainter& painter, double scale) {
  painter.scale(scale, scale);
  source.widget->render(&painter, QPoint(), QRegion(source.area),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

QByteArray Png(const ImageSource& source, double scale) {
  QImage image(ImageSize(source, scale), QImage::Format_RGB32);
  // A new QImage has undefined pixels; white shows wherever the widget paints nothing.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);  // cells stay sharp when enlarged
    Draw(source, painter, scale);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray Svg(const ImageSource& source, double scale) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QSize size = ImageSize(source, scale);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // The view box equals the size, so one drawing unit is one pixel.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);  // the CSS pixel: drawing programs and browsers show it at `size` pixels
  svg.setTitle(source.widget->windowTitle().isEmpty() ? source.widget->window()->windowTitle()
                                                      : source.widget->windowTitle());
  {
    QPainter painter(&svg);
    Draw(source, painter, scale);
  }
  // The painter's end has written the SVG into the buffer by now.
  return bytes;
}

}  // namespace

ImageFormat ImageFormatOf(const QString& path) {
  return path.endsWith(".svg", Qt::CaseInsensitive) ? ImageFormat::Svg : ImageFormat::Png;
}

QSize ImageSize(const ImageSource& source, double scale) {
  // Each side is rounded on its own: 333 at 0.1 gives 33, while 3 at 0.1 rounds to 0 and is raised
  // to 1.
  return QSize(std::max(1, static_cast<int>(std::lround(source.area.width() * scale))),
               std::max(1, static_cast<int>(std::lround(source.area.height() * scale))));
}

QByteArray RenderImage(const ImageSource& source, ImageFormat format, double scale) {
  return format == ImageFormat::Svg ? Svg(source, scale) : Png(source, scale);
}

}  // namespace zorlan::ui
