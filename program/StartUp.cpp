// SPDX-License-Identifier: MIT
#include "StartUp.h"

#include "WindowIconPixels.h"

#include <QIcon>
#include <QImage>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#ifdef MORVALE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
#include <QFontDatabase>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

namespace {

constexpr const char* NeedsDisplay = "morvale: needs a graphical display, but ";

// While the application opens its display, a fatal message from Qt can only
// mean that the display could not be opened: end with a line that says so
// rather than Qt's abort. Other messages are written as Qt writes them.
void OnOpeningMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%sthe one named by DISPLAY or WAYLAND_DISPLAY could not be opened\n", NeedsDisplay);
        std::_Exit(NoDisplayStatus);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The window icon's renderings, each made a pixmap when a size is first asked
// for, from the pixels built into the program: a platform that shows no
// window icon never asks. Only the normal look is drawn, which is all a
// window icon shows.
class TRenderingsEngine : public QIconEngine {
public:
    TRenderingsEngine()
    {
        for (const TIconPixels& rendering : WindowIconPixels)
            Renderings[rendering.Edge] = &rendering;
    }

    QIconEngine* clone() const override { return new TRenderingsEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const auto& rendering : Renderings)
            sizes << QSize(rendering.first, rendering.first);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return Rendering(size).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return Rendering(size);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        painter->drawPixmap(rect, Rendering(rect.size()));
    }

private:
    // The smallest rendering that fills `size`, shrunk to it; the largest
    // there is, not enlarged, where none does.
    QPixmap Rendering(const QSize& size)
    {
        if (Renderings.empty())
            return {};
        const int edge = std::min(size.width(), size.height());
        auto rendering = Renderings.lower_bound(edge);
        if (rendering == Renderings.end())
            rendering = std::prev(Renderings.end());
        QPixmap& made = Made[rendering->first];
        if (made.isNull()) {
            const TIconPixels& pixels = *rendering->second;
            // Over the built-in pixels, which the pixmap copies.
            made = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.Pixels), pixels.Edge,
                                             pixels.Edge, pixels.Edge * int(sizeof(std::uint32_t)),
                                             QImage::Format_ARGB32_Premultiplied));
        }
        if (made.width() <= edge)
            return made;
        return made.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    std::map<int, const TIconPixels*> Renderings;
    std::map<int, QPixmap> Made;
};

QIcon WindowIcon()
{
    return QIcon(new TRenderingsEngine);
}

// Whether fontconfig, which Qt takes its fonts from here, finds any font file.
// Qt's own list of families is no sign: it always holds the generic
// Sans Serif, Serif and Monospace, with or without a font behind them.
bool HasFonts()
{
#ifndef MORVALE_FONTCONFIG
    return !QFontDatabase::families().isEmpty();
#else
    // The fonts of the configuration, which a listing with no pattern would
    // copy out one by one: the system's and those an application added.
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(nullptr, set);
        if (fonts != nullptr && fonts->nfont > 0)
            return true;
    }
    return false;
#endif
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[])
{
    // A platform chosen by QT_QPA_PLATFORM (offscreen, vnc, ...) may need
    // neither variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%sneither DISPLAY nor WAYLAND_DISPLAY is set\n", NeedsDisplay);
        return nullptr;
    }
    QApplication::setApplicationName(QStringLiteral("Morvale"));
    QApplication::setApplicationVersion(QStringLiteral(MORVALE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.morvale.Morvale"));

#ifdef MORVALE_FONTCONFIG
    // fontconfig reads its configuration files (some 5 ms here, a tenth of
    // the start-up) on a thread of its own while the application opens its
    // display. Nothing asks fontconfig before the thread is done: two first
    // questions at once would each read the files. A jthread, so that it is
    // joined even when opening the application throws.
    std::optional<std::jthread> configuration;
    try {
        configuration.emplace([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: fontconfig reads them at the first question.
    }
#endif
    qInstallMessageHandler(&OnOpeningMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(nullptr);
#ifdef MORVALE_FONTCONFIG
    if (configuration)
        configuration->join();
#endif

    // Without a font every text of the window is blank: say so once, and go on.
    if (!HasFonts())
        std::fprintf(stderr, "morvale: no fonts found: install fonts-liberation or another font package\n");

    QApplication::setWindowIcon(WindowIcon());
    return application;
}
