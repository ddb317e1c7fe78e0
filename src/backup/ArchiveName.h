#pragma once

#include "app/ClientDirs.h"

#include <QDate>
#include <QString>

namespace tekvora::backup {

/// Archives end in ".CC9".
inline const QString kArchiveExtension = QStringLiteral("CC9");
/// Readers list only names of exactly this length.
inline constexpr int kArchiveNameLength = 19;

/// "FB" + yyyymmdd + kind letter + "v": the twelve characters the serial counts under.
QString archiveNamePrefix(const QDate &date, app::BackupScope kind);

/// The next free name in the directory: "FB20060131Bv008.CC9" after serials 000 and 007; a serial
/// that is no number counts as 0.
QString nextArchiveName(const QString &dir, const QDate &date, app::BackupScope kind);

/// True for a name a reader lists: 19 characters, ending in ".CC9" (any case).
bool isArchiveName(const QString &name);

/// The kind letter of an archive name (its 11th character).
QChar archiveKindLetter(const QString &name);

} // namespace tekvora::backup
