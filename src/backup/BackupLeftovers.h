#pragma once

#include "app/Result.h"

#include <QString>
#include <QStringList>

namespace tekvora::backup {

/// The directory a backup copies the store into, in the temporary directory ("X" stands for a random character).
inline const QString kSnapshotDirTemplate = QStringLiteral("Sicherung-XXXXXX");

/// Marks a file or directory of a running backup as in use for as long as it lives: an exclusive lock the
/// operating system drops when the process ends, however it ends. What nobody marks is a killed backup's
/// left-over.
class InUseMark
{
public:
    explicit InUseMark(const QString &path);
    ~InUseMark();
    InUseMark(const InUseMark &) = delete;
    InUseMark &operator=(const InUseMark &) = delete;

private:
    int m_fd = -1;
};

/// Removes what killed backups left behind: unfinished archives ("." + archive name + ".part") in
/// the `archiveDirs` and store copies ("Sicherung-" and six characters) in `tempDir`. Only names the backup
/// itself makes, never a link, and never what a running backup marks as in use or has just made. The
/// number of left-overs removed; files that would not go are named in the failure, after the rest went.
app::Result<int> removeBackupLeftovers(const QStringList &archiveDirs, const QString &tempDir);

} // namespace tekvora::backup
