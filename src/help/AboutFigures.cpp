/*
 * Reads the total memory and the share in use from a "/proc/meminfo" text and formats the figures
 * of the about box.
 */
#include "help/AboutFigures.h"

#include "app/Conversions.h"
#include "help/HelpTexts.h"

#include <QFile>
#include <QRegularExpression>

namespace tekvora::help {

namespace {

std::optional<qint64> meminfoValue(const QString &meminfo, const QString &key)
{
    // The key must start a line and be followed directly by a colon, so "MemTotal" does not match
    // a longer key.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)").arg(key), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(meminfo);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    // A number too large for qint64 fails the conversion and counts as missing.
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<MemoryStatus> memoryStatusOf(const QString &meminfo)
{
    const std::optional<qint64> total = meminfoValue(meminfo, QStringLiteral("MemTotal"));
    // Older kernels know no "MemAvailable"; their free memory is the nearest figure.
    const qint64 available = meminfoValue(meminfo, QStringLiteral("MemAvailable"))
                                 .value_or(meminfoValue(meminfo, QStringLiteral("MemFree")).value_or(-1));
    if (!total || *total <= 0 || available < 0)
        return std::nullopt;
    // Clamped so that available memory above the total gives 0 % rather than a negative share.
    const qint64 used = qBound<qint64>(0, *total - available, *total);
    // Rounds to the nearest percent: with a total of 16,000,000 and 10,000,000 available,
    // (600,000,000 + 8,000,000) / 16,000,000 = 38.
    return MemoryStatus{*total, int((used * 100 + *total / 2) / *total)};
}

std::optional<MemoryStatus> memoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file is decoded as Latin-1 and at most 64 KiB of it is read.
    return memoryStatusOf(QString::fromLatin1(file.read(64 * 1024)));
}

QString physicalMemoryText(qint64 totalKb)
{
    return app::intThousands(totalKb, 0) + QStringLiteral(" KB");
}

QString memoryLoadText(int loadPercent)
{
    return QStringLiteral("%1 %").arg(loadPercent);
}

QString databaseVersionText(int databaseVersion)
{
    // 126 becomes "1.26", padded to " 1.26".
    return QString::number(databaseVersion / 100.0, 'f', 2).rightJustified(5);
}

QString connectedUserLine(const QString &userName, qint64 session)
{
    // rightJustified does not truncate, so a session number longer than 7 digits widens the line.
    return u' ' + userName.left(15).leftJustified(22) + QString::number(session).rightJustified(7);
}

QString editionText(int connectedUsers)
{
    // Zero users also count as a single-user edition.
    return connectedUsers <= 1 ? texts::singleUser : texts::networkUsers(connectedUsers);
}

} // namespace tekvora::help
