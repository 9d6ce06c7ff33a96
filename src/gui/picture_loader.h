#pragma once
// Pictures are shown unscaled from their top-left corner and clipped to their box, so only
// that corner is worth decoding: a large image in a small box costs the box, not the image.
#include <QImage>
#include <QSize>
#include <QString>

namespace vardel {

// The resource path of a named picture ("rack", "unlit-力量手套", "weapon-青龙刀").
QString picturePath(const QString& id);

// The part of the image at path that a box of this size shows; a null image when the file
// cannot be read or the box is empty.
QImage loadPicturePart(const QString& path, QSize box);

// The whole image at path, read as this format ("BMP") and no other: left to guess, Qt loads
// every picture plugin to ask each whether the file is theirs.
QImage loadPictureAs(const QString& path, const char* format);

}  // namespace vardel
