#pragma once

#include "app/Result.h"

#include <QString>

namespace tekvora::app {
class ClientDirs;
class UserPrompt;
} // namespace tekvora::app

namespace tekvora::backup {

enum class BackupPathKind { Backup, Export };

/// The backup and export paths the three backup dialogs show and edit. They live in the program's
/// directory set, so a change holds for the rest of the run; the paths file keeps them only when
/// the user agrees on closing.
class BackupPaths
{
public:
    explicit BackupPaths(app::ClientDirs &dirs) : m_dirs(dirs) {}

    QString path(BackupPathKind kind) const;

    /// Leaving a path edit: the text gets a trailing "/" and is checked as a backup or export
    /// directory (a missing one is created after asking); an accepted path that differs from the
    /// current one (letter case ignored) takes its place. Returns the path in effect afterwards; a refused
    /// one fails and the current path stays.
    app::Result<QString> edit(BackupPathKind kind, const QString &text, app::UserPrompt &prompt);

    bool changed() const { return m_changed; }

    /// Closing a dialog: when a path changed, asks "Sollen die Sicherungspfade gespeichert werden?"
    /// and on "Ja" writes the paths file.
    void offerSave(app::UserPrompt &prompt);

private:
    app::ClientDirs &m_dirs;
    bool m_changed = false;
};

} // namespace tekvora::backup
