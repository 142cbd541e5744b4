// SPDX-License-Identifier: MIT
#include "HomePage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString Configured = QStringLiteral(MORVALE_HOME_PAGE);

QString& HelpFolder()
{
    static QString folder = QStringLiteral(MORVALE_DATA_FROM_BINDIR);
    return folder;
}

} // namespace

QUrl HomePage()
{
    if (!Configured.isEmpty())
        return QUrl(Configured);
    // The page shipped with the program lies at the same path from the
    // program's folder where it is installed and in the build tree.
    const QDir data(QCoreApplication::applicationDirPath() + u'/' + HelpFolder());
    return QUrl::fromLocalFile(QDir::cleanPath(data.absoluteFilePath(QStringLiteral("index.html"))));
}

void SetHelpFolder(const QString& fromProgram)
{
    HelpFolder() = fromProgram;
}

QString HomePageName()
{
    return Configured.isEmpty() ? QStringLiteral("help page") : QStringLiteral("home page");
}

void OpenHomePage(QObject* context, const std::function<void()>& failed)
{
    const QUrl page = HomePage();
    // Qt hands the page to xdg-open and is content once it has started; that
    // it found no browser shows only in its exit status, so on X11 and
    // Wayland it is run here and watched.
    const QString platform = QGuiApplication::platformName();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if ((platform == u"xcb" || platform == u"wayland") && !opener.isEmpty()) {
        auto* process = new QProcess(context);
        QObject::connect(process, &QProcess::finished, context, [process, failed](int status, QProcess::ExitStatus how) {
            process->deleteLater();
            if (how != QProcess::NormalExit || status != 0)
                failed();
        });
        QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                process->deleteLater();
                failed();
            }
        });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(opener, {page.toString(QUrl::FullyEncoded)});
        return;
    }
    if (!QDesktopServices::openUrl(page))
        failed();
}

QString HomePageNotShown()
{
    const QUrl page = HomePage();
    return QStringLiteral("No web browser could be found to show the %1. It is at\n\n%2\n\nto open in a browser.")
        .arg(HomePageName(), page.isLocalFile() ? QDir::toNativeSeparators(page.toLocalFile()) : page.toString());
}
