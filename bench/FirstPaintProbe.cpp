// SPDX-License-Identifier: MIT
// Loaded into a program by the start-up benchmark (QT_QPA_GENERIC_PLUGINS=
// firstpaint): once a window shown on the screen has been painted for the
// first time, writes one byte to file descriptor 3 and ends the process at
// once, so that the benchmark sees the moment the window first stands
// painted. Widgets painted before that, into images (QWidget::render), do
// not count.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMetaObject>
#include <QWindow>

#include <cstdlib>
#include <unistd.h>

namespace {

// The descriptor the benchmark hands the program for the mark.
constexpr int MarkDescriptor = 3;

class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first paint pass follows the window's exposure on the screen.
        // A pass paints every widget of the window and flushes it before the
        // event loop goes on, so a call queued at its first paint event runs
        // once the whole window is painted.
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed())
            Exposed = true;
        if (Exposed && !Marking && event->type() == QEvent::Paint && watched->isWidgetType()) {
            Marking = true;
            QMetaObject::invokeMethod(this, &TFirstPaintWatch::Mark, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Mark()
    {
        const char mark = 'p';
        const bool written = ::write(MarkDescriptor, &mark, 1) == 1;
        std::_Exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    bool Exposed = false;
    bool Marking = false;
};

} // namespace

class TFirstPaintProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaintProbe.json")

public:
    QObject* create(const QString& /*key*/, const QString& /*parameters*/) override
    {
        return new TFirstPaintWatch;
    }
};

#include "FirstPaintProbe.moc"
