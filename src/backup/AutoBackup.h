#pragma once

#include "app/ClientDirs.h"
#include "app/Result.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::backup {

/// Automatic backups of a kind kept in the backup directory; older ones are deleted.
inline constexpr int kAutomaticBackupsKept = 30;

/// True when the company setting "Automatische Datensicherung vor : Datenübernahme"
/// (`F_AutoSichernRechErst` of the first company record) is set.
bool autoBackupBeforePostingWanted(QSqlDatabase db);

/// Before posting: when the setting is on, writes a "Bewegungsdaten" backup into the backup
/// directory without asking, described "Autosicherung vor Datenübernahme am " + date, then keeps
/// the newest automatic backups. A failure's text tells that nothing was posted.
app::Result<> autoBackupBeforePosting(QSqlDatabase db, const app::ClientDirs &dirs, app::UserPrompt &prompt,
                                      const QDateTime &now);

/// Before a restore: saves what an archive of `kind` replaces as an automatic backup into the backup
/// directory without asking, described "Autosicherung vor Wiederherstellung am " + date, its comment naming
/// the archive. The path written; empty when the directories held nothing. A failure's text tells that
/// nothing was restored. Pruning is the caller's, after the restore: it could take the archive restored.
app::Result<QString> autoBackupBeforeRestore(const app::ClientDirs &dirs, app::UserPrompt &prompt,
                                             app::BackupScope kind, const QString &archiveName, const QDateTime &now);

/// Deletes, per kind, the automatic backups in the directory beyond the newest `keep`; backups
/// the user made are never touched. The names deleted.
QStringList pruneAutomaticBackups(const QString &dir, int keep = kAutomaticBackupsKept);

} // namespace tekvora::backup
