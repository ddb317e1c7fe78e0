#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace tekvora::ftp {

/// One entry of a detailed FTP listing ("-rw-r--r-- 1 owner group 1024 Jan 31 2006 name").
struct ListingEntry
{
    QChar type;      ///< the first letter of the mode in upper case: "-" file, "D" directory, "?" unreadable
    qint64 size = 0; ///< 0 when the size column is no number
    QString name;    ///< the ninth and all further parts joined with single blanks
};

/// Reads one listing line. Lines with 8 parts whose 5th part begins with a letter lack the owner or group
/// column and get an empty third part. Lines with fewer than 9 parts (the "total" line) give nothing.
std::optional<ListingEntry> readListingLine(const QString &line);

/// The lines of a listing reply (CR LF or LF).
QStringList listingLines(const QByteArray &reply);

/// True when the name can be used as a local file name: no path separators, no "." or "..", no control
/// characters. Server listings are not trusted to deliver only such names.
bool isPlainFileName(const QString &name);

/// Whether a listed entry is offered for download: a file (not a directory, not unreadable) whose name does
/// not begin with ".", has 19 characters and carries `kindLetter` as 11th character (any letter when null).
bool isOfferedForDownload(const ListingEntry &entry, QChar kindLetter);

} // namespace tekvora::ftp
