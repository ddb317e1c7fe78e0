/*
 * Keeps edits of the backup and export paths in the shared directory set and records whether
 * either changed, so offerSave asks once before writing the paths file.
 */
#include "backup/BackupPaths.h"

#include "app/AppTexts.h"
#include "app/ClientDirs.h"
#include "app/FileUtils.h"
#include "app/PathUtils.h"
#include "app/PathsFile.h"
#include "app/UserPrompt.h"
#include "backup/BackupTexts.h"

namespace tekvora::backup {

QString BackupPaths::path(BackupPathKind kind) const
{
    return kind == BackupPathKind::Backup ? m_dirs.backupDir() : m_dirs.exportDir();
}

app::Result<QString> BackupPaths::edit(BackupPathKind kind, const QString &text, app::UserPrompt &prompt)
{
    const QString current = path(kind);
    const QString wanted = app::withSlash(text.trimmed());
    const QString purpose = kind == BackupPathKind::Backup ? app::texts::purposeBackup : app::texts::purposeExport;
    // Unchanged text (case ignored) returns at once, without the check and without setting
    // m_changed.
    if (wanted.compare(current, Qt::CaseInsensitive) == 0)
        return current;
    const app::Result<bool> usable = app::checkBackupDir(prompt, wanted, purpose, current);
    if (!usable)
        return usable.error();
    // A check answered false keeps the current path without an error.
    if (!usable.value())
        return current;
    if (kind == BackupPathKind::Backup)
        m_dirs.setBackupDir(wanted);
    else
        m_dirs.setExportDir(wanted);
    m_changed = true;
    return wanted;
}

void BackupPaths::offerSave(app::UserPrompt &prompt)
{
    if (m_changed && prompt.confirm(texts::savePathsQuestion))
        app::savePathsFile(m_dirs);
    // Reset whether the user saved or not, so the question comes only once per change.
    m_changed = false;
}

} // namespace tekvora::backup
