#pragma once

#include "app/Result.h"
#include "scanner/ScannerReadings.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tekvora::scanner {

/// What reading and processing scans need to know of a registered scanner.
struct RegisteredScanner
{
    bool bound = false; ///< `SV_Bindung`: scans without a badge count for `persNr`
    int persNr = 0;     ///< `SV_Pers`; 0 when empty
    QString lastScan;   ///< `SV_LetzterScan`: the scan line processed last time
};

/// The register of known scanners as reading and processing ask it: the store, or a table in tests.
class ScannerRegister
{
public:
    virtual ~ScannerRegister() = default;
    /// The scanner's register row; nullopt when it is not registered, the store's message when the
    /// question failed.
    virtual app::Result<std::optional<RegisteredScanner>> find(qint64 scannerId) = 0;
};

/// The register in table `Scandev`, and the only code that reads or writes that table. A scanner is
/// registered when a row with `SV_ID` above 0 carries its id; of several such rows the one with the
/// lowest `SV_ID` answers, and only that row learns of reads and processed scans.
class ScandevRegister : public ScannerRegister
{
public:
    inline static const QString kTable = QStringLiteral("Scandev");
    inline static const QString kKey = QStringLiteral("SV_ID");

    explicit ScandevRegister(QSqlDatabase db) : m_db(std::move(db)) {}

    app::Result<std::optional<RegisteredScanner>> find(qint64 scannerId) override;
    /// Notes the computer's time of the read in `SV_Zuletztgelesen` and keeps the reading with the scanner's clock
    /// (`ScannerReadings.h`), both in one transaction.
    app::Result<void> markRead(const ScannerReading &reading);
    /// Notes the scan line processed last in `SV_LetzterScan`, where the next processing goes on.
    app::Result<void> noteLastScan(qint64 scannerId, const QString &line);
    /// Appends a row with the next `SV_ID`, type 1, no binding and scanner id 0; returns its `SV_ID`.
    app::Result<int> appendScanner();
    /// Writes `values` (field -> value) into the row `svId`: the register grid's edits, a new scanner's details.
    app::Result<void> updateRow(int svId, const QVariantMap &values);
    app::Result<void> removeRow(int svId);

private:
    QSqlDatabase m_db;
};

} // namespace tekvora::scanner
