#pragma once

#include "posting/ScanInterpreter.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <QTime>

namespace tekvora::test {

/// Scanner register rows kept in memory.
class TableScannerRegister : public scanner::ScannerRegister
{
public:
    app::Result<std::optional<scanner::RegisteredScanner>> find(qint64 scannerId) override
    {
        const auto found = rows.constFind(int(scannerId));
        if (found == rows.constEnd())
            return std::optional<scanner::RegisteredScanner>();
        return std::optional<scanner::RegisteredScanner>(*found);
    }

    QHash<int, scanner::RegisteredScanner> rows;
};

/// Expands short scan lines: "08:00 ON100" becomes "01.03.2026 08:00 ON100", "+1 00:15 MA5" the
/// same on the next day; "SC_ID:", comment and other lines stay as they are.
inline QStringList scanFileLines(const QStringList &shortLines)
{
    QStringList lines;
    for (const QString &line : shortLines) {
        if (line.size() >= 5 && line[2] == QLatin1Char(':')) {
            lines << QStringLiteral("01.03.2026 ") + line;
        } else if (line.startsWith(QLatin1Char('+'))) {
            const QDate day = QDate(2026, 3, 1).addDays(line.mid(1, 1).toInt());
            lines << day.toString(QStringLiteral("dd.MM.yyyy")) + line.mid(2);
        } else {
            lines << line;
        }
    }
    return lines;
}

/// A scan file of scanner 4711 for a day of rounds from 06:01 on: each site's badge and one of seven
/// staff badges, a minute apart; "+day" days after 1 March 2026.
inline QStringList roundsOfADay(int day, int sites)
{
    QStringList shortLines{QStringLiteral("SC_ID:00004711")};
    for (int site = 1; site <= sites; ++site) {
        const QString time = QStringLiteral("+%1 ").arg(day) + QTime(6, 0).addSecs(site * 60).toString("hh:mm");
        shortLines << time + " ON" + QString::number(site) << time + " MA" + QString::number(site % 7 + 1);
    }
    return scanFileLines(shortLines);
}

/// The text as UTF-16, low byte first, without a byte-order mark.
inline QByteArray utf16LittleEndian(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace tekvora::test
