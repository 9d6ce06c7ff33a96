#include "gui/picture_loader.h"

#include <QImageReader>
#include <QRect>

namespace vardel {

QString picturePath(const QString& id) { return QStringLiteral(":/pictures/") + id + QStringLiteral(".jpg"); }

QImage loadPicturePart(const QString& path, QSize box) {
  // Every named picture is a JPEG (picturePath); see loadPictureAs for why it is said.
  QImageReader reader(path, "JPEG");
  reader.setAutoDetectImageFormat(false);
  const QSize full = reader.size();
  if (!full.isValid()) return {};
  const QRect shown = QRect(QPoint(0, 0), full).intersected(QRect(QPoint(0, 0), box));
  if (shown.isEmpty()) return {};
  if (shown.size() != full) reader.setClipRect(shown);
  return reader.read();
}

QImage loadPictureAs(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace vardel
