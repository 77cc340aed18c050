// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files written quickly, for the export of many pictures at once: 8-bit RGB, every
// row filtered by its difference from the row above, compressed at zlib's fastest level.
// The pixels are exactly the picture's; the files are a little larger than Qt's own.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvania {

// The PNG file of `picture`'s colours (its alpha, if any, left out).
QByteArray PngBytes(const QImage& picture);

// Writes PngBytes(picture) to `path`, whole or not at all. Empty on success, else the
// reason in plain words.
QString SavePngQuickly(const QImage& picture, const QString& path);

}  // namespace corvania
