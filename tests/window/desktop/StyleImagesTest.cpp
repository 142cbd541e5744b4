// SPDX-License-Identifier: MIT
// The images the window's style reads late or by Qt's PNG reader alone are
// the ones Fusion shows: the overflow buttons' icons, pixel for pixel at each
// size, and the group box frame, which QPixmap's loader then finds in its
// cache instead of reading the file.
#include "ReadableIndicators.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class StyleImagesTest : public QObject {
    Q_OBJECT

private slots:
    void overflow_icons_are_fusions_own_data();
    void overflow_icons_are_fusions_own();
    void group_box_frame_is_found_in_the_cache_as_its_file_holds_it();
};

void StyleImagesTest::overflow_icons_are_fusions_own_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<QSize>("size");
    for (const int edge : {12, 16, 24, 32}) {
        QTest::addRow("horizontal, %d", edge) << QStyle::SP_ToolBarHorizontalExtensionButton << QSize(edge, edge);
        QTest::addRow("vertical, %d", edge) << QStyle::SP_ToolBarVerticalExtensionButton << QSize(edge, edge);
    }
}

void StyleImagesTest::overflow_icons_are_fusions_own()
{
    QFETCH(const QStyle::StandardPixmap, icon);
    QFETCH(const QSize, size);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const TReadableIndicatorsStyle readable(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon own = fusion->standardIcon(icon);
    const QIcon late = readable.standardIcon(icon);
    QVERIFY(!own.isNull());
    QVERIFY(!late.isNull());
    QCOMPARE(late.availableSizes(), own.availableSizes());
    QCOMPARE(late.actualSize(size), own.actualSize(size));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        const QImage expected = Pixels(own.pixmap(size, 1.0, mode));
        QVERIFY(!expected.isNull());
        QCOMPARE(Pixels(late.pixmap(size, 1.0, mode)), expected);
    }
}

void StyleImagesTest::group_box_frame_is_found_in_the_cache_as_its_file_holds_it()
{
    QPixmapCache::clear();
    const QPixmap read = ReadFusionGroupBoxFrame();
    QVERIFY(!read.isNull());
    // What QPixmap's loader gives for the file, as Fusion asks it, is the
    // pixmap put in the cache, not one it read itself.
    const QPixmap loaded(FusionGroupBoxFrameFile());
    QCOMPARE(loaded.cacheKey(), read.cacheKey());
    // And it is what the file holds, decoded here without the cache.
    const QImage file(FusionGroupBoxFrameFile());
    QVERIFY(!file.isNull());
    QCOMPARE(Pixels(read), file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Asked again, the cache's pixmap is kept.
    QCOMPARE(ReadFusionGroupBoxFrame().cacheKey(), read.cacheKey());
}

QTEST_MAIN(StyleImagesTest)

#include "StyleImagesTest.moc"
