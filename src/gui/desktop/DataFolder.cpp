/*
 * Picks the folder for the program's files, falling back from the executable's folder to the
 * per-user data folder and then the home folder. It also renames a file to the first free numbered
 * name so that nothing gets replaced.
 */
#include "desktop/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quantrel::gui {

QString DefaultDataFolder() {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (!executableFolder.isEmpty() && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // Creates the chosen folder so that callers can write into it right away.
    QDir().mkpath(folder);
    return folder;
}

QString MoveAside(const QString& path, const QString& suffix) {
    // Tries "<path><suffix>", then ".2", ".3" and so on up to ".999". A link counts as taken even
    // when it dangles. Only the first free name is tried, and a failed rename gives empty.
    for (int n = 1; n < 1000; ++n) {
        const QString aside = path + suffix + (n > 1 ? u'.' + QString::number(n) : QString());
        const QFileInfo taken(aside);
        if (taken.exists() || taken.isSymLink())
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

QString DataFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

} // namespace quantrel::gui
