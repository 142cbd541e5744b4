// SPDX-License-Identifier: MIT
// The numbers of the visible tab copied as CSV, and its chart saved as a PNG
// or an SVG file.
#include "TChartWindow.h"

#include "ChartMarks.h"
#include "PngBytes.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

// Produces the visible tab's numbers as CSV text and its chart as image bytes, and hands them to
// the clipboard or to Saver. The two button handlers add only the destination, so VisibleCsv and
// VisibleImage can be called without them.
QString TChartWindow::VisibleCsv() const
{
    return CsvText(Table(VisibleTab()));
}

QByteArray TChartWindow::VisibleImage(bool svg) const
{
    QChartView* view = View(VisibleTab());
    if (!svg)
        return PngBytes(view->grab().toImage());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view->size());
    generator.setResolution(view->logicalDpiX());
    // The view box equals the size, so one unit of the drawing is one pixel of the view.
    generator.setViewBox(QRect(QPoint(0, 0), view->size()));
    // Works on a copy, so the chart keeps the line break in its own title.
    generator.setTitle(QString(view->chart()->title()).replace(TitleLineBreak, TitleComma));
    generator.setDescription(view->accessibleName());
    {
        // The painter must end before bytes is returned, as the generator completes the document
        // only then; the inner block sees to that.
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        view->render(&painter, QRectF(QPointF(0, 0), view->size()), view->viewport()->rect());
    }
    return bytes;
}

void TChartWindow::CopyDataBtnClick()
{
    QGuiApplication::clipboard()->setText(VisibleCsv());
}

void TChartWindow::SaveImageBtnClick()
{
    // partitions-of-12-by-number-of-parts.png, growth-of-p-n.png.
    const QString name = VisibleTab() == ByPartsTab
                             ? QStringLiteral("partitions-of-%1-by-number-of-parts").arg(Listing.N)
                             : QStringLiteral("growth-of-p-n");
    Saver.Save(this, QStringLiteral("Save image"), name + QStringLiteral(".png"),
               QStringLiteral("PNG images (*.png);;SVG images (*.svg)"), [this](const QString& path) {
                   // The path's ending decides the format, in any case of letters: "a.SVG" gives
                   // SVG, and any other ending, or none, gives PNG.
                   return VisibleImage(path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive));
               });
}
