#pragma once
// The settings store: the texts of the table of stored settings moved in and out of
// QSettings, an INI file with one group per section
// ($XDG_CONFIG_HOME/quantrel/quantrel.ini; the registry key "Software\quantrel" on
// Windows). Only texts pass here; their meaning is the core's.
//
// The file is written whole or not at all, and a file that could not be read is never
// written over: what it held may still be the user's.

#include "calculator/SettingsTable.h"

#include <QString>

namespace quantrel::gui {

class SettingsStore {
public:
    /// The store of this user; `iniPath` names another file (tests), empty for the
    /// user's own.
    explicit SettingsStore(QString iniPath = {});

    /// Every value of the table that the store holds, as text. A hand-edited value with
    /// unquoted commas, which QSettings reads as a list, is joined back with commas.
    /// Only a regular file is read; when there is a file that gives nothing (not a
    /// regular file, unreadable, not INI, none of the table's values, over 1 MiB),
    /// Problem() says why.
    SettingsTexts Read();
    /// Why the last Read() found a file but no settings in it; empty when it read them
    /// or there was no file (the first run).
    const QString& Problem() const { return m_problem; }

    /// Writes every value of `texts` that the table names, in the table's write order,
    /// into a new file beside the store's, checks that it reads back whole, and only
    /// then puts it in the store's place. A file that Read() could not read is first
    /// moved aside (its name in `movedAside`); one that is not a regular file is left
    /// alone and nothing is written. False, with the reason, when nothing was stored.
    bool Write(const SettingsTexts& texts, QString* error = nullptr,
               QString* movedAside = nullptr) const;

    /// The file the store reads and writes; empty where the store is not a file.
    QString FileName() const;

private:
    QString m_iniPath;
    QString m_problem;
};

} // namespace quantrel::gui
