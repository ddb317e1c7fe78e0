#pragma once

#include "app/ClientDirs.h"
#include "backup/ArchiveRestore.h"

#include <QMap>
#include <QTemporaryDir>

namespace tekvora::test {

/// A program root with client 0001 in a temporary directory, as a backup finds it: a store with
/// staff records and "Version.Dat" 126 in the data directory (also a subdirectory and a lock file
/// of the old table database), and a file in each of the other backed-up directories.
class BackupFixture
{
    QTemporaryDir m_temp; // first: the directories below live in it

public:
    BackupFixture();

    app::ClientDirs dirs;

    QString root() const { return dirs.root(); }
    /// Writes a file below the root.
    void write(const QString &relative, const QByteArray &content) const;

    /// Every file below the directory, hidden ones too: relative path -> content.
    static QMap<QString, QByteArray> files(const QString &dir);
    /// Every table of the store of the data directory with its rows as text, sorted.
    static QMap<QString, QStringList> storeRows(const QString &dataDir);
    /// The same without the correction journal, to which every restore the user starts adds its row.
    static QMap<QString, QStringList> storeData(const QString &dataDir);
    /// The journal rows of the store as "source|table|field|old|new|reason", oldest first.
    static QStringList journal(const QString &dataDir);
};

/// A store session that records when a restore closes and reopens it.
struct CountingStore : backup::StoreSession
{
    QStringList calls;
    void close() override { calls << QStringLiteral("close"); }
    app::Result<> reopen() override
    {
        calls << QStringLiteral("reopen");
        return {};
    }
};

} // namespace tekvora::test
