/*
 * Builds every path of a client by plain string joining of the root, a directory name and the
 * four-digit client tag; nothing here creates anything, and the only outside value read is the
 * home directory path. dirName supplies the names, clientTag the tags, and dirOf joins them. The
 * manual, help and sound paths instead pass a relative path with the root to resourcePath. The
 * backup-scope functions map each scope to its directory list, its caption and its archive letter.
 */
#include "app/ClientDirs.h"

#include "app/ProgramRoot.h"
#include "app/ResourceFiles.h"

#include <QDir>

namespace tekvora::app {

// m_backupDir calls defaultBackupDir, which reads m_root and m_client. Those fields are declared
// earlier, so they are set first; reordering the declarations would break this.
ClientDirs::ClientDirs(const QString &root, int client, const QString &settingsDir)
    : m_root(asDirectory(root)),
      m_client(client),
      m_settingsDir(settingsDir.isEmpty() ? settingsDirectory() : asDirectory(settingsDir)),
      m_exportDir(asDirectory(QDir::homePath())),
      m_backupDir(defaultBackupDir())
{
}

QString ClientDirs::clientTag(int client)
{
    // Width 4 is only a minimum: 1 gives "0001", 12345 stays "12345".
    return QStringLiteral("%1").arg(client, 4, 10, QLatin1Char('0'));
}

QString ClientDirs::dirName(ClientDirKind kind)
{
    switch (kind) {
    case ClientDirKind::Data:
        return QStringLiteral("Data");
    case ClientDirKind::Backup:
        return QStringLiteral("DTBU");
    case ClientDirKind::ImportExport:
        return QStringLiteral("IMEX");
    case ClientDirKind::PrintForms:
        return QStringLiteral("QRFD");
    case ClientDirKind::TextBlocks:
        return QStringLiteral("Tbst");
    case ClientDirKind::Scanner:
        return QStringLiteral("Scan");
    }
    // Reached only for a value outside the enumerators, giving an empty name.
    return {};
}

QString ClientDirs::dirOf(ClientDirKind kind, int client) const
{
    // Joins with no separator, so m_root must already end in one; root "/r/", Data and client 1
    // give "/r/Data0001/".
    return m_root + dirName(kind) + clientTag(client) + QLatin1Char('/');
}

QString ClientDirs::upgradeCopyDir(int oldVersion) const
{
    // The version is padded to three digits: 7 gives "/r/Data0001_007/", 125 gives
    // "/r/Data0001_125/".
    return m_root + dirName(ClientDirKind::Data) + clientTag(m_client) + u'_'
           + QStringLiteral("%1").arg(oldVersion, 3, 10, QLatin1Char('0')) + u'/';
}

QString ClientDirs::netDir() const
{
    return m_root + QStringLiteral("Netdir/");
}

QString ClientDirs::privatesDir() const
{
    return m_root + QStringLiteral("Privates/");
}

void ClientDirs::setPrivateDir(const QString &dir)
{
    // An empty dir stays empty instead of passing through asDirectory, so an empty privateDir()
    // still means not chosen.
    m_privateDir = dir.isEmpty() ? QString() : asDirectory(dir);
}

QString ClientDirs::tempDir() const
{
    return m_root + QStringLiteral("Temp/");
}

QString ClientDirs::soundDir() const
{
    return m_root + QStringLiteral("Sounds/");
}

QString ClientDirs::manualDir() const
{
    return resourcePath(m_root, QStringLiteral("Handbuch/Html/"));
}

QString ClientDirs::helpDir() const
{
    return resourcePath(m_root, QStringLiteral("Help/"));
}

QString ClientDirs::pathsFile() const
{
    return m_root + QStringLiteral("Pfade.") + clientTag(m_client);
}

QString ClientDirs::defaultFontFile() const
{
    return m_root + QStringLiteral("Deffont.txt");
}

QString ClientDirs::versionFile() const
{
    return versionFileIn(dataDir());
}

QString ClientDirs::versionFileIn(const QString &dataDir)
{
    // QDir::filePath adds a separator only when needed, so dataDir may end with or without one.
    return QDir(dataDir).filePath(QStringLiteral("Version.Dat"));
}

QString ClientDirs::restoreJournalFile() const
{
    return m_root + QStringLiteral("Restore.") + clientTag(m_client);
}

QString ClientDirs::settingsFile() const
{
    return settingsDirFile(QStringLiteral("TV9001.ini"));
}

QString ClientDirs::designerSettingsFile() const
{
    return settingsDirFile(QStringLiteral("TVX302.ini"));
}

QString ClientDirs::settingsDirFile(const QString &name) const
{
    return m_settingsDir + name;
}

QStringList ClientDirs::backupScopeDirs(BackupScope scope) const
{
    switch (scope) {
    case BackupScope::Movement:
        return {dataDir()};
    case BackupScope::Auxiliary:
        return {textBlockDir(), printFormDir(), scanDir(), imexDir()};
    case BackupScope::Complete:
        // Complete puts the data directory first and text blocks after scans, an order unlike
        // Auxiliary. backupScopeDir picks entries by position, so reordering a list changes what
        // each index names.
        return {dataDir(), printFormDir(), scanDir(), textBlockDir(), imexDir()};
    }
    return {};
}

QString ClientDirs::backupScopeDir(BackupScope scope, int index) const
{
    // QStringList::value returns an empty string for any index outside the list, negatives
    // included.
    return backupScopeDirs(scope).value(index);
}

QString ClientDirs::soundFile(int number) const
{
    const auto sound = [this](const char *name) {
        return resourcePath(m_root, QStringLiteral("Sounds/") + QLatin1String(name));
    };
    switch (number) {
    case 1:
        return sound("notify.wav");
    case 2:
        return sound("chimes.wav");
    case 3:
        return sound("chord.wav");
    // Every number other than 1 to 3, 0 and negatives included, falls back to Ding.wav.
    default:
        return sound("Ding.wav");
    }
}

QString ClientDirs::manualPage(const QString &pageName) const
{
    return resourcePath(m_root, QStringLiteral("Handbuch/Html/") + pageName);
}

QString backupScopeCaption(BackupScope scope)
{
    switch (scope) {
    case BackupScope::Movement:
        return QStringLiteral("Bewegungsdaten");
    case BackupScope::Auxiliary:
        return QStringLiteral("Hilfsdaten");
    case BackupScope::Complete:
        return QStringLiteral("Komplettsicherung");
    }
    return {};
}

QChar backupScopeLetter(BackupScope scope)
{
    switch (scope) {
    case BackupScope::Movement:
        return QLatin1Char('B');
    case BackupScope::Auxiliary:
        return QLatin1Char('H');
    case BackupScope::Complete:
        return QLatin1Char('G');
    }
    // Reached only for a value outside the enumerators, giving a null QChar.
    return {};
}

} // namespace tekvora::app
