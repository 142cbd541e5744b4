// SPDX-License-Identifier: MIT
// An image as the bytes of a PNG file, for the clipboard and for saving.
#pragma once

#include <QByteArray>

class QImage;

[[nodiscard]] QByteArray PngBytes(const QImage& image);
