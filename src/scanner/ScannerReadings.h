#pragma once

#include "app/Result.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

namespace tekvora::scanner {

/// One read of a scanner: its clock and the computer's at that moment. Every scan carries the scanner's time, so
/// a clock that was off shifts the times of the scans read with it.
struct ScannerReading
{
    qint64 scannerId = 0;
    QDateTime computerTime;
    QDateTime scannerTime; ///< invalid when the scanner gave no time

    /// Seconds the scanner's clock was ahead of the computer's (behind: negative).
    qint64 clockAheadSeconds() const { return computerTime.secsTo(scannerTime); }
};

/// Appends the reading to the table "Scanlesung", creating the table in a store made before it existed. Runs
/// inside the caller's transaction.
app::Result<> recordScannerReading(QSqlDatabase db, const ScannerReading &reading);

/// The readings with a scanner time whose computer time lies on the days from `first` to `last`, in time order;
/// none in a store without the table.
app::Result<QList<ScannerReading>> scannerReadings(QSqlDatabase db, const QDate &first, const QDate &last);

} // namespace tekvora::scanner
