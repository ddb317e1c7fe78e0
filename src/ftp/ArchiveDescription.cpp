/*
 * Turns a backup archive's 19-character name into the German description shown in the transfer
 * list, or into the unknown-format text.
 */
#include "ftp/ArchiveDescription.h"

#include "ftp/FtpTexts.h"

namespace tekvora::ftp {

QString describeArchiveName(const QString &name)
{
    if (name.size() != 19 || !name.endsWith(QLatin1String(".CC9"), Qt::CaseInsensitive))
        return texts::unknownFormat;
    QString kind;
    // Index 10 selects the kind, and only capital B, G or H match. A lowercase kind letter is
    // unknown, even though the extension check ignores case.
    switch (name.at(10).unicode()) {
    case u'B':
        kind = texts::kindMovement;
        break;
    case u'G':
        kind = texts::kindComplete;
        break;
    case u'H':
        kind = texts::kindAuxiliary;
        break;
    default:
        return texts::unknownFormat;
    }
    // Characters 3 to 10 are the date as yyyymmdd, 13 to 15 the serial.
    const QString date = name.mid(8, 2) + u'.' + name.mid(6, 2) + u'.' + name.mid(2, 4);
    return texts::archiveDescription(kind, date, name.mid(12, 3));
}

} // namespace tekvora::ftp
