#pragma once

#include "app/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tekvora::app {
class UserPrompt;
}

namespace tekvora::scanner {

class Csp2Link;
class ScannerMonitor;
class ScandevRegister;

/// Where the scanner is and where its barcodes go.
struct ScannerSetup
{
    QString portField;
    QString scanFile;
    std::function<QStringList()> detectPorts;
};

struct ReadOptions
{
    bool syncClock = true;      ///< "Automatisch Zeitsynchronisation durchführen"
    bool clearAfterRead = true; ///< "Scannerspeicher nach Auslesen löschen"
};

/// "Scanner lesen", "Scannerspeicher löschen" and "Scanner-Uhrzeit setzen", each opening and closing its own
/// connection. Notes go to the prompt, labels and listing to the monitor, failures into the result.
class ScannerOperations
{
public:
    ScannerOperations(Csp2Link &link, ScandevRegister &scanners, app::UserPrompt &prompt, ScannerMonitor &monitor);

    /// The computer's clock; tests set their own.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    /// Whether the scan file was written; an empty scanner writes none. Once the scans are read, a
    /// failure to note the read, set the clock or clear the memory fails the result, the file stays.
    app::Result<bool> readScanner(const ScannerSetup &setup, const ReadOptions &options = {});
    app::Result<> clearMemory(const ScannerSetup &setup);
    app::Result<> setClock(const ScannerSetup &setup);

private:
    /// The device opened.
    app::Result<QString> openLink(const ScannerSetup &setup);
    /// The preamble of clearing and setting the clock: empties the count and id labels, opens the
    /// link and reads the count, then runs `work(count)`; the link closes on every path.
    template<typename Work>
    auto withCountedScanner(const ScannerSetup &setup, Work work) -> decltype(work(0));
    int readData();
    static app::Error readError(int result);
    app::Result<QDateTime> syncClock();

    Csp2Link &m_link;
    ScandevRegister &m_scanners;
    app::UserPrompt &m_prompt;
    ScannerMonitor &m_monitor;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
};

/// "Importdatei verwerfen": asks first (Enter keeps the file); true when the file left the import slot,
/// false when the user kept it. It is kept in the scanner directory as "..._verworfen.SOF", so nothing
/// scanned is ever lost.
app::Result<bool> discardScanFile(const QString &scanFile, app::UserPrompt &prompt,
                                  const QDateTime &now = QDateTime::currentDateTime());

} // namespace tekvora::scanner
