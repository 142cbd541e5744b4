// SPDX-License-Identifier: MIT
#include "HomePage.h"

#include <QCoreApplication>
#include <QDir>

QUrl HomePage()
{
    const QString configured = QStringLiteral(MORVALE_HOME_PAGE);
    if (!configured.isEmpty())
        return QUrl(configured);
    // The page shipped with the program: share/doc/morvale beside bin/, both
    // where it is installed and in the build tree.
    const QDir docs(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/morvale"));
    return QUrl::fromLocalFile(QDir::cleanPath(docs.absoluteFilePath(QStringLiteral("index.html"))));
}
