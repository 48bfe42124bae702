#include "desktop/SettingsStore.h"

#include "desktop/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <system_error>

namespace quantrel::gui {

namespace {

// A settings file is a few kilobytes; a larger one is not ours.
constexpr qint64 kMaxIniBytes = 1 << 20;

QString key(const SettingDef& row) {
    return QString::fromUtf8(row.Section.data(), static_cast<qsizetype>(row.Section.size())) +
           u'/' + QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size()));
}

/// "Length,lmi,lkm" typed without quotes reads as three strings.
QString text(const QVariant& value) {
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString();
}

/// Whether something other than a regular file (a folder, a FIFO, a device, a dangling
/// link) is at `path`: reading it could block or give nothing, writing could not work.
bool holdsOtherThanAFile(const QFileInfo& info) {
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

SettingsTexts readTexts(QSettings& store) {
    SettingsTexts texts;
    for (const SettingDef& row : StoredSettings()) {
        const QVariant value = store.value(key(row));
        if (value.isValid())
            texts[{std::string(row.Section), std::string(row.Name)}] = text(value).toStdString();
    }
    return texts;
}

/// Every value of `texts` that the table names, in the table's order.
void putAll(QSettings& store, const SettingsTexts& texts) {
    for (const SettingDef& row : StoredSettings()) {
        const auto found = texts.find({std::string(row.Section), std::string(row.Name)});
        if (found != texts.end())
            store.setValue(key(row), QString::fromStdString(found->second));
    }
}

} // namespace

SettingsStore::SettingsStore(QString iniPath) : m_iniPath(std::move(iniPath)) {}

QString SettingsStore::FileName() const {
    if (!m_iniPath.isEmpty())
        return m_iniPath;
#ifdef Q_OS_WIN
    return {};
#else
    // Where QSettings keeps the user's file, found without QSettings, which would read
    // whatever is there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quantrel/quantrel.ini");
#endif
}

SettingsTexts SettingsStore::Read() {
    m_problem.clear();
    const QString path = FileName();
#ifdef Q_OS_WIN
    if (path.isEmpty()) {
        QSettings store(QStringLiteral("HKEY_CURRENT_USER\\Software\\quantrel"),
                        QSettings::NativeFormat);
        return readTexts(store);
    }
#endif
    const QFileInfo info(path);
    if (holdsOtherThanAFile(info)) {
        m_problem = QStringLiteral("it is not a regular file");
        return {};
    }
    if (!info.exists())
        return {};
    if (info.size() > kMaxIniBytes) {
        m_problem = QStringLiteral("it is over 1 MiB");
        return {};
    }
    QSettings store(path, QSettings::IniFormat);
    if (store.status() != QSettings::NoError || !info.isReadable()) {
        m_problem = store.status() == QSettings::FormatError
                        ? QStringLiteral("it is not in INI format")
                        : QStringLiteral("it cannot be read");
        return {};
    }
    SettingsTexts texts = readTexts(store);
    if (texts.empty())
        m_problem = QStringLiteral("it holds none of the program's settings");
    return texts;
}

bool SettingsStore::Write(const SettingsTexts& texts, QString* error, QString* movedAside) const {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString path = FileName();
#ifdef Q_OS_WIN
    if (path.isEmpty()) {
        QSettings store(QStringLiteral("HKEY_CURRENT_USER\\Software\\quantrel"),
                        QSettings::NativeFormat);
        putAll(store, texts);
        store.sync();
        return store.status() == QSettings::NoError ||
               fail(QStringLiteral("cannot write the registry"));
    }
#endif
    const QFileInfo info(path);
    if (holdsOtherThanAFile(info))
        return fail(path + QStringLiteral(" is not a regular file; it is left as it is"));
    QDir().mkpath(info.absolutePath());

    // The new file starts as a copy of the old one, so that values of other programs'
    // versions stay; QSettings writes it, and it must read back whole before it
    // replaces the old one, which a full disk would otherwise leave cut off or empty.
    QTemporaryFile fresh(path + QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return fail(QStringLiteral("cannot create a file beside ") + path + QStringLiteral(": ") +
                    fresh.errorString());
    if (info.exists() && m_problem.isEmpty()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + path);
        const QByteArray bytes = old.read(kMaxIniBytes + 1);
        if (fresh.write(bytes) != bytes.size() || !fresh.flush())
            return fail(QStringLiteral("cannot write beside ") + path + QStringLiteral(": ") +
                        fresh.errorString());
    }
    fresh.close();
    {
        QSettings store(fresh.fileName(), QSettings::IniFormat);
        putAll(store, texts);
        store.sync();
        if (store.status() != QSettings::NoError)
            return fail(QStringLiteral("cannot write beside ") + path);
    }
    // QSettings keeps what it wrote in a cache by file name, which a second QSettings
    // on that name would trust; under a new name the check reads the disk.
    const QString checked = fresh.fileName() + QStringLiteral("-checked");
    std::error_code failed;
    std::filesystem::rename(fresh.fileName().toStdString(), checked.toStdString(), failed);
    if (failed)
        return fail(QStringLiteral("cannot write beside ") + path);
    struct RemovedUnlessKept {
        QString name;
        bool kept = false;
        ~RemovedUnlessKept() {
            if (!kept)
                QFile::remove(name);
        }
    } candidate{checked};
    {
        QSettings check(checked, QSettings::IniFormat);
        for (const SettingDef& row : StoredSettings()) {
            const auto found = texts.find({std::string(row.Section), std::string(row.Name)});
            if (found != texts.end() &&
                text(check.value(key(row))) != QString::fromStdString(found->second))
                return fail(QStringLiteral("the settings could not be written whole (is the "
                                           "disk full?); ") +
                            path + QStringLiteral(" is left as it was"));
        }
    }
    if (info.exists()) {
        QFile::setPermissions(checked, QFile::permissions(path));
        if (!m_problem.isEmpty()) {
            const QString aside = MoveAside(path, QStringLiteral(".unreadable"));
            if (aside.isEmpty())
                return fail(QStringLiteral("cannot move the unreadable ") + path +
                            QStringLiteral(" aside"));
            if (movedAside)
                *movedAside = aside;
        }
    } else {
        QFile::setPermissions(checked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    std::filesystem::rename(checked.toStdString(), path.toStdString(), failed);
    if (failed)
        return fail(QStringLiteral("cannot replace ") + path + QStringLiteral(": ") +
                    QString::fromStdString(failed.message()));
    candidate.kept = true;
    return true;
}

} // namespace quantrel::gui
