#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::imex {

/// The first line of a definition that names the data file ("SFILE=") or a directory ("SPATH=").
struct ImportPathLine
{
    qsizetype index = 0;
    bool isDirectory = false; ///< SPATH
    QString value;            ///< the text after "="
};

/// The first line whose first five characters are exactly "SFILE" or "SPATH", followed by "="; nullopt when
/// there is none.
std::optional<ImportPathLine> findImportPathLine(const QStringList &lines);

/// The lines with that line set to the chosen file, or to the chosen directory with a trailing "/".
QStringList withImportPath(QStringList lines, const ImportPathLine &line, const QString &chosen);

} // namespace tekvora::imex
