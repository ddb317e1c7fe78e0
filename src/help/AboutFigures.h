#pragma once

#include <QString>

#include <optional>

namespace tekvora::help {

/// The computer's memory as the about box shows it.
struct MemoryStatus
{
    qint64 totalKb = 0;
    /// The share of the memory in use, 0 to 100.
    int loadPercent = 0;
};

/// The memory figures of a "/proc/meminfo" text ("MemTotal:", "MemAvailable:"); nullopt without them.
std::optional<MemoryStatus> memoryStatusOf(const QString &meminfo);
/// This computer's memory; nullopt when "/proc/meminfo" cannot be read.
std::optional<MemoryStatus> memoryStatus();

/// "16.318.412 KB": the kilobytes with German digit grouping.
QString physicalMemoryText(qint64 totalKb);
/// "37 %".
QString memoryLoadText(int loadPercent);
/// " 1.26": the database version as a number of width 5 with two decimals.
QString databaseVersionText(int databaseVersion);
/// A line of the connected users: a blank, the name (at most 15 characters) in 22, the session in 7.
QString connectedUserLine(const QString &userName, qint64 session);
/// "Einzelplatzversion" for one copy at work, else "Netzwerkversion für n Benutzer".
QString editionText(int connectedUsers);

} // namespace tekvora::help
