#pragma once
// Pictures are shown unscaled from their top-left corner and clipped to their box, so only
// that corner is worth decoding: a large image in a small box costs the box, not the image.
#include <QImage>
#include <QSize>
#include <QString>

namespace vardel {

// The resource path of a named picture ("rack", "unlit-力量手套", "weapon-青龙刀").
QString PicturePath(const QString& id);

// The part of the image at path that a box of this size shows; a null image when the file
// cannot be read or the box is empty.
QImage LoadPicturePart(const QString& path, QSize box);

}  // namespace vardel
