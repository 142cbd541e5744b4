// SPDX-License-Identifier: MIT
// Writes the window icon's renderings as C++ arrays of their pixels, run as
// the window program is built: `icon_pixels OUTPUT RENDERING.png...`, each
// rendering square. The program then shows its icon without decoding a PNG
// file, which would also have Qt try every image plug-in on the system first.
#include <QFile>
#include <QSaveFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUTPUT RENDERING.png...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by icon_pixels from the window icon's renderings as it was built: do not edit.\n"
           "#include \"WindowIconPixels.h\"\n\nnamespace {\n\n";
    QStringList entries;
    for (int index = 2; index < argc; ++index) {
        const QString file = QFile::decodeName(argv[index]);
        const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square image\n", argv[index]);
            return 1;
        }
        const int edge = image.width();
        const QString name = QStringLiteral("Pixels%1").arg(edge);
        out << "const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < edge; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            out << "\n   ";
            for (int x = 0; x < edge; ++x)
                out << " 0x" << QStringLiteral("%1").arg(line[x], 8, 16, QLatin1Char('0')) << ',';
        }
        out << "\n};\n\n";
        entries << QStringLiteral("    {%1, %2},\n").arg(edge).arg(name);
    }
    out << "const TIconPixels Renderings[] = {\n" << entries.join(QString()) << "};\n\n} // namespace\n\n"
        << "const std::span<const TIconPixels> WindowIconPixels(Renderings);\n";
    out.flush();
    QSaveFile output(QFile::decodeName(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(text.toUtf8()) < 0 ||
        !output.commit()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
