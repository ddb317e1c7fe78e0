/*
 * Turns the text of an FTP listing reply into entries and decides which listed names may be used.
 * listingLines splits the reply into non-empty lines. readListingLine splits each line into
 * blank-separated columns. The two predicates judge a name as a local file name and as a download
 * candidate.
 */
#include "ftp/ListingLine.h"

namespace tekvora::ftp {

namespace {

constexpr qsizetype kArchiveNameLength = 19;
constexpr qsizetype kKindLetterIndex = 10;

} // namespace

std::optional<ListingEntry> readListingLine(const QString &line)
{
    // SkipEmptyParts collapses runs of blanks, so a name holding several blanks in a row comes
    // back with single ones.
    QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    // Example: "-rw-r--r-- 1 owner 1024 Jan 31 2006 name" has 8 parts with "Jan" at index 4. The
    // empty part inserted at index 2 moves the size to index 4 and the name to index 8.
    if (parts.size() == 8 && parts.at(4).at(0).isLetter())
        parts.insert(2, QString());
    if (parts.size() < 9)
        return std::nullopt;
    ListingEntry entry;
    // Upper-casing makes a listed "d" match the "D" that isOfferedForDownload and freeSpace test
    // for.
    entry.type = parts.at(0).isEmpty() ? QChar(u'?') : parts.at(0).at(0).toUpper();
    bool ok = false;
    entry.size = parts.at(4).toLongLong(&ok);
    if (!ok)
        entry.size = 0;
    // mid(8) takes every part from the ninth on, so a name containing blanks stays whole.
    entry.name = parts.mid(8).join(u' ');
    return entry;
}

QStringList listingLines(const QByteArray &reply)
{
    QStringList lines;
    // The line is a copy, so chopping the CR of a CR LF reply leaves the reply untouched. An
    // LF-only line has nothing to chop.
    for (QByteArray line : reply.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << QString::fromUtf8(line);
    }
    return lines;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Refuses both slash kinds and every character below 0x20, as well as DEL.
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < 0x20 || c == u'\x7f'; });
}

bool isOfferedForDownload(const ListingEntry &entry, QChar kindLetter)
{
    if (entry.type == u'D' || entry.type == u'?' || entry.name.startsWith(u'.'))
        return false;
    if (entry.name.size() != kArchiveNameLength)
        return false;
    // A null kindLetter accepts any 19-character name. Otherwise index 10 must equal kindLetter
    // exactly, with case counting.
    return kindLetter.isNull() || entry.name.at(kKindLetterIndex) == kindLetter;
}

} // namespace tekvora::ftp
