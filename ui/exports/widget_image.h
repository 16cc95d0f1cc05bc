#pragma once
// A view drawn into a picture file: the board, a chart or a plot painted as on screen by its
// own painting code, onto a raster image (PNG) or a vector drawing (SVG), at a scale of what is
// shown. One renderer serves every view.
#include <QByteArray>
#include <QRect>
#include <QString>

class QWidget;

namespace zorlan::ui {

enum class ImageFormat { Png, Svg };

// SVG for a path ending in ".svg" (in any case), PNG otherwise.
ImageFormat ImageFormatOf(const QString& path);

// What is exported of a view: `area` of `widget` (in its own coordinates).
struct ImageSource {
  QWidget* widget = nullptr;
  QRect area;  // never empty for a view on screen
};

// The picture's size in pixels: the area at `scale` (1 = as shown), at least 1 x 1.
QSize ImageSize(const ImageSource& source, double scale);

// The file's bytes.
QByteArray RenderImage(const ImageSource& source, ImageFormat format, double scale);

}  // namespace zorlan::ui
