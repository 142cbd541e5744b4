// SPDX-License-Identifier: MIT
#include "HomePage.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString Configured = QStringLiteral(MORVALE_HOME_PAGE);

} // namespace

QUrl HomePage()
{
    if (!Configured.isEmpty())
        return QUrl(Configured);
    // The page shipped with the program lies at the same path from the
    // program's folder where it is installed and in the build tree.
    const QDir data(QCoreApplication::applicationDirPath() + QStringLiteral("/" MORVALE_DATA_FROM_BINDIR));
    return QUrl::fromLocalFile(QDir::cleanPath(data.absoluteFilePath(QStringLiteral("index.html"))));
}

QString HomePageName()
{
    return Configured.isEmpty() ? QStringLiteral("help page") : QStringLiteral("home page");
}
