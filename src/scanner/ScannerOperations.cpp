/*
 * Runs the scanner actions over one link: reading into a scan file, clearing the memory and
 * setting the clock. Each action opens the link itself and holds an OpenLink so the link is
 * restored on every return. Counts, device id, clock and listing lines go to the monitor as they
 * are learned, notes go to the prompt, and failures go into the returned result. Reading locks the
 * scan file, refuses an existing one and checks the register. It then writes the file and notes
 * the read, and afterwards may set the clock and clear the memory through the same helpers the
 * other two actions use.
 */
#include "scanner/ScannerOperations.h"

#include "app/UserPrompt.h"
#include "platform/AccountName.h"
#include "platform/SerialPortMap.h"
#include "scanner/Csp2Link.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanFileLock.h"
#include "scanner/ScanFileReader.h"
#include "scanner/TimeStampText.h"
#include "scanner/ScannerId.h"
#include "scanner/ScannerMonitor.h"
#include "scanner/ScannerPort.h"
#include "scanner/ScannerRegister.h"
#include "scanner/ScannerTexts.h"

#include <QFile>
#include <QFileInfo>

namespace tekvora::scanner {

namespace {

// A packet is two leading bytes, the barcode, then a four-byte time stamp; e.g. a 10-byte packet
// gives bytes 2 to 5 as the barcode and bytes 6 to 9 as the time. Packets outside 6 to 101 bytes
// are skipped.
constexpr int kLongestPacket = 101;
constexpr int kShortestPacket = 6;

/// Closes an opened connection on every path.
class OpenLink
{
public:
    // The destructor calls csp2Restore, so an early return after a successful open still closes
    // the connection.
    explicit OpenLink(Csp2Link &link) : m_link(link) {}
    ~OpenLink() { m_link.csp2Restore(); }
    OpenLink(const OpenLink &) = delete;
    OpenLink &operator=(const OpenLink &) = delete;

private:
    Csp2Link &m_link;
};

// Appends the link's text for the code after a CR when it has one; e.g. a message "X" and a code
// whose text is "Y" give "X\rY".
QString withReason(const QString &message, int result)
{
    const QString reason = Csp2Link::linkErrorText(result);
    return reason.isEmpty() ? message : message + QLatin1Char('\r') + reason;
}

} // namespace

ScannerOperations::ScannerOperations(Csp2Link &link, ScandevRegister &scanners, app::UserPrompt &prompt,
                                     ScannerMonitor &monitor)
    : m_link(link), m_scanners(scanners), m_prompt(prompt), m_monitor(monitor)
{
}

app::Result<QString> ScannerOperations::openLink(const ScannerSetup &setup)
{
    // A setup hook for detecting ports takes precedence over the platform's detection.
    const QStringList ports = setup.detectPorts ? setup.detectPorts() : platform::detectSerialPorts();
    const app::Result<QString> device = scannerDevicePath(setup.portField, ports);
    if (!device)
        return device;
    const int result = m_link.csp2Init(device.value());
    // The message names the device's group, or "dialout" when the group cannot be read, together
    // with the current account.
    if (result == Csp2Link::AccessDenied) {
        // Not "no scanner": it is there, the user only needs the right to it.
        const QString group = QFileInfo(device.value()).group();
        return app::failure(texts::accessDenied(device.value(), group.isEmpty() ? QStringLiteral("dialout") : group,
                                                platform::accountName()));
    }
    if (result != 0)
        return app::failure(withReason(texts::initError + QString::number(result), result));
    return device;
}

// The return type is whatever `work` returns, so an app::Error from opening or reading converts
// into it.
template<typename Work>
auto ScannerOperations::withCountedScanner(const ScannerSetup &setup, Work work) -> decltype(work(0))
{
    m_monitor.showBarcodeCount(QString());
    m_monitor.showDeviceId(QString());
    if (const app::Result<QString> opened = openLink(setup); !opened)
        return opened.error();
    OpenLink open(m_link);
    const int count = readData();
    // A negative count is a link error, not an empty memory, so `work` never runs with it.
    if (count < 0)
        return readError(count);
    return work(count);
}

int ScannerOperations::readData()
{
    const int count = m_link.csp2ReadData();
    m_monitor.showBarcodeCount(QString::number(count));
    m_monitor.showDeviceId(deviceIdText(m_link.csp2GetDeviceId()));
    return count;
}

app::Error ScannerOperations::readError(int result)
{
    return app::failure(withReason(texts::readDataError + QString::number(result), result));
}

app::Result<QDateTime> ScannerOperations::syncClock()
{
    // The clock is set from the computer's time, then read back; the time shown and returned is
    // the one read back, not the one sent.
    const QDateTime now = m_now();
    const auto bytes = csp2::clockBytes(now);
    if (!bytes)
        return app::failure(texts::clockRange.arg(now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
    const int result = m_link.csp2SetTime(*bytes);
    const auto readBack = result == 0 ? m_link.csp2GetTime() : std::nullopt;
    // A failed set reports its own code; a set that succeeded with no time to read back reports
    // NoReply.
    if (!readBack)
        return app::failure(withReason(texts::error, result != 0 ? result : int(Csp2Link::NoReply)));
    const QDateTime time = csp2::clockTime(*readBack);
    m_monitor.showClock(clockDisplayText(time));
    return time;
}

app::Result<bool> ScannerOperations::readScanner(const ScannerSetup &setup, const ReadOptions &options)
{
    m_monitor.clearListing();
    // A copy processing the scan file may write the scans of an unregistered scanner back to it.
    ScanFileLock lock(setup.scanFile);
    // The lock is taken before the existence check, so another copy cannot write the file between
    // the check and the write.
    if (const app::Result<> locked = lock.acquire(); !locked)
        return locked.error();
    // An unprocessed scan file must never be overwritten.
    if (QFile::exists(setup.scanFile))
        return app::failure(texts::scanFileExists.arg(setup.scanFile));
    if (const app::Result<QString> opened = openLink(setup); !opened)
        return opened.error();
    bool written = false;
    // Once the scans are read, the clock and the clearing still run when a step before them failed.
    QStringList failures;
    {
        OpenLink open(m_link);
        const int count = readData();
        const QString idText = deviceIdText(m_link.csp2GetDeviceId());
        const QByteArray idLine = "SC_ID:" + idText.toLatin1();
        QList<QByteArray> lines{idLine};
        m_monitor.addListingLine(QString::fromLatin1(idLine));
        const auto clock = m_link.csp2GetTime();
        m_monitor.showClock(clock ? clockDisplayText(csp2::clockTime(*clock)) : QString());
        // Compared later with the scanner's clock: a clock that was off shifted every scan read now.
        const QDateTime readAt = m_now();

        // The register is asked before the count is checked, so an unknown or unregistered scanner
        // is reported even when the read failed; both returns leave the scanner's memory
        // untouched.
        const qint64 scannerId = scannerIdOf(idText);
        const auto registered = m_scanners.find(scannerId);
        if (!registered)
            return app::failure(texts::error + QLatin1Char(' ') + registered.errorText());
        if (!registered.value())
            return app::failure(texts::notRegistered + QString::number(scannerId));
        // A link error is no empty scanner: say so and leave the scanner alone.
        if (count < 0)
            return readError(count);
        for (int index = 0; index < count; ++index) {
            const QByteArray packet = m_link.csp2GetPacket(index);
            if (packet.size() > kLongestPacket || packet.size() < kShortestPacket)
                continue;
            const QDateTime time = parseTimeStampText(Csp2Link::csp2TimeStamp2Str(packet.right(4)));
            // The barcode is the packet minus its first two and last four bytes.
            const QByteArray line = scanLine(time, packet.mid(2, packet.size() - kShortestPacket));
            lines << line;
            m_monitor.addListingLine(QString::fromLatin1(line));
        }
        // An empty scanner writes no file, so `written` stays false and the memory is not cleared.
        if (count == 0) {
            m_prompt.inform(texts::noBarcodes);
        } else if (const app::Result<void> stored = writeScanFile(setup.scanFile, lines); !stored) {
            failures << texts::error + QLatin1Char(' ') + stored.errorText();
        } else {
            // `written` counts only when the file is actually there afterwards, and only then is
            // the read marked in the register.
            written = QFile::exists(setup.scanFile);
            if (const app::Result<void> marked =
                    written ? m_scanners.markRead({scannerId, readAt, clock ? csp2::clockTime(*clock) : QDateTime()})
                            : app::Result<void>();
                !marked)
                failures << texts::updateFailed + marked.errorText();
        }
        // The clock is set even after a failed write or mark, and its failure is added to the
        // others instead of replacing them.
        if (options.syncClock) {
            if (const app::Result<QDateTime> time = syncClock(); !time) {
                failures << time.errorText();
            } else {
                m_monitor.addListingLine(texts::clockSynced);
                m_monitor.addListingLine(texts::clockSetLinePrefix + clockDisplayText(time.value())
                                         + texts::clockSetLineSuffix);
            }
        }
    }
    // Clearing runs after the block has closed the link, because clearMemory opens its own
    // connection.
    if (written && options.clearAfterRead) {
        if (const app::Result<> cleared = clearMemory(setup); !cleared)
            failures << cleared.errorText();
        else
            m_monitor.addListingLine(texts::memoryClearedLine);
    }
    if (!failures.isEmpty())
        return app::failure(failures.join(QStringLiteral("\r\r")));
    return written;
}

app::Result<> ScannerOperations::clearMemory(const ScannerSetup &setup)
{
    return withCountedScanner(setup, [this](int count) -> app::Result<> {
        if (count == 0)
            return app::failure(texts::nothingStored);
        const int cleared = m_link.csp2ClearData();
        // The count is read again after clearing; anything other than 0 fails, and the message
        // includes the value the clear call returned.
        if (readData() != 0)
            return app::failure(texts::clearFailedPrefix + QString::number(cleared) + texts::clearFailedSuffix);
        m_prompt.inform(texts::memoryCleared);
        return {};
    });
}

app::Result<> ScannerOperations::setClock(const ScannerSetup &setup)
{
    return withCountedScanner(setup, [this](int) -> app::Result<> {
        const app::Result<QDateTime> time = syncClock();
        if (!time)
            return time.error();
        m_prompt.inform(texts::clockSetPrefix + clockDisplayText(time.value()) + texts::clockSetSuffix);
        return {};
    });
}

app::Result<bool> discardScanFile(const QString &scanFile, app::UserPrompt &prompt, const QDateTime &now)
{
    // The prompt's preset is No, so confirming takes a deliberate choice; declining returns false
    // with nothing touched.
    if (!prompt.confirm(texts::confirmDiscard, app::UserPrompt::Preset::No))
        return false;
    ScanFileLock lock(scanFile);
    if (const app::Result<> locked = lock.acquire(); !locked)
        return locked.error();
    // A file that is already gone counts as having left the import slot.
    if (!QFile::exists(scanFile))
        return true;
    // The import slot is emptied, but the scans stay in the scanner directory.
    const app::Result<QString> archived =
        archiveScanFile(scanFile, scannerIdOfScanFile(scanFile), now, ArchiveKind::Discarded);
    if (!archived)
        return app::failure(texts::discardFailed.arg(scanFile) + u'\r' + archived.errorText());
    return true;
}

} // namespace tekvora::scanner
