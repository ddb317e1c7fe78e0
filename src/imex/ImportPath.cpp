/*
 * Finds and rewrites the definition line that names the data file or its directory; withImportPath
 * expects an ImportPathLine found in the same lines.
 */
#include "imex/ImportPath.h"

namespace tekvora::imex {

std::optional<ImportPathLine> findImportPathLine(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QStringView key = QStringView(line).left(5);
        // Unlike parseImportDefinition, this test is case-sensitive and untrimmed, so "sfile=" and
        // "SFILE =" are not found.
        if ((key == u"SFILE" || key == u"SPATH") && line.mid(5, 1) == u"=")
            return ImportPathLine{i, key == u"SPATH", line.mid(6)};
    }
    return std::nullopt;
}

QStringList withImportPath(QStringList lines, const ImportPathLine &line, const QString &chosen)
{
    if (line.isDirectory)
        lines[line.index] =
            QStringLiteral("SPATH=") + chosen + (chosen.endsWith(u'/') ? QString() : QStringLiteral("/"));
    else
        lines[line.index] = QStringLiteral("SFILE=") + chosen;
    return lines;
}

} // namespace tekvora::imex
