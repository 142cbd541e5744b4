// SPDX-License-Identifier: MIT
#include "PngBytes.h"

#include <QBuffer>
#include <QImage>

// Encodes the image in memory, through a buffer that writes into the returned array.
QByteArray PngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
