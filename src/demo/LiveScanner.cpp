/*
 * Places a planned shift of the live crew on today and writes it to a barcode file. It then runs
 * the scanner emulator on that file and points the scan settings at the device the emulator
 * reports. LiveScanner::start first stops any earlier process, then writes the file and starts the
 * emulator with the crew's device id. It reads the device path from the emulator's first output
 * line and saves it as the settings' port. stop ends the process, first with terminate and then by
 * force, and the destructor calls it.
 */
#include "demo/LiveScanner.h"

#include "app/ClientDirs.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoTexts.h"
#include "platform/ChildProcess.h"
#include "scanner/ScanSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tekvora::demo {

namespace {

const QString kEmulatorName = QStringLiteral("tekvora-scanner-emu");
// The moved shift's last scan lies at least this many minutes before now, unless midnight stops
// the move.
constexpr int kEndedMinutesAgo = 3;
constexpr int kStartTimeoutMs = 5000;

/// The emulator's barcode file: "dd.mm.yyyy hh:mm:ss BARCODE" lines.
bool writeBarcodeFile(const QString &path, const QList<DemoScan> &scans)
{
    QByteArray text;
    for (const DemoScan &scan : scans)
        text += scan.time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1() + ' ' + scan.barcode + "\r\n";
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file in
    // place.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace

QList<DemoScan> liveShiftScans(const DemoCatalog &catalog, quint64 seed, const QDateTime &now)
{
    const QDate today = now.date();
    QList<DemoScan> scans;
    // Tries today, then up to six earlier days, and stops at the first day with scans. If all
    // seven are empty, the empty list is returned.
    for (int back = 0; back < 7 && scans.isEmpty(); ++back)
        scans = shiftScans(catalog, catalog.liveCrew, catalog.liveShift, today.addDays(-back), seed);
    if (scans.isEmpty())
        return scans;
    // Onto today, ended a few minutes ago; never moved before midnight.
    const qint64 toToday = qint64(scans.first().time.date().daysTo(today)) * 86400;
    qint64 move = toToday;
    const QDateTime end = scans.last().time.addSecs(toToday);
    const QDateTime latestEnd = now.addSecs(-60 * kEndedMinutesAgo);
    if (end > latestEnd) {
        // Room is the time from midnight to the moved first scan. The shift is pulled back by no
        // more than that, so it never starts before today, even if it then still runs past now.
        const qint64 room = QDateTime(today, QTime(0, 0)).secsTo(scans.first().time.addSecs(toToday));
        move -= std::min(latestEnd.secsTo(end), room);
    }
    for (DemoScan &scan : scans)
        scan.time = scan.time.addSecs(move);
    return scans;
}

QString scannerEmulatorProgram()
{
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(kEmulatorName));
    if (beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(kEmulatorName);
}

LiveScanner::~LiveScanner()
{
    stop();
}

app::Result<QString> LiveScanner::start(const QString &program, const app::ClientDirs &dirs, const DemoCatalog &catalog,
                                        quint64 seed, const QDateTime &now)
{
    // Stopping first means a second start replaces the running emulator instead of leaving two.
    stop();
    if (program.isEmpty())
        return app::failure(texts::emulatorMissing);
    const QString barcodes = QDir(dirs.tempDir()).filePath(QStringLiteral("Demo-Scanner.txt"));
    if (!writeBarcodeFile(barcodes, liveShiftScans(catalog, seed, now)))
        return app::failure(texts::fileNotWritten(barcodes));

    platform::endWithThisProgram(m_process);
    // The emulator's stderr is forwarded, while stdout stays readable for the device line below.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {QStringLiteral("--id"), QString::fromLatin1(catalog.crews[catalog.liveCrew].deviceId),
                              QStringLiteral("--barcodes"), barcodes});
    // Waits up to 5 s for the process to start and another 5 s for its first output. The error
    // text is taken before stop() ends the process.
    if (!m_process.waitForStarted(kStartTimeoutMs) || !m_process.waitForReadyRead(kStartTimeoutMs)) {
        const QString reason = m_process.errorString();
        stop();
        return app::failure(texts::emulatorNotStarted(reason));
    }
    // Only the first output line is read; it is taken as the pseudo-terminal's device path.
    const QString device = QString::fromLocal8Bit(m_process.readLine()).trimmed();

    const QString settingsFile = scanner::scanSettingsPath(dirs.scanDir());
    app::Result<scanner::ScanSettings> settings = scanner::loadScanSettings(settingsFile, scanner::ScanSettings{});
    if (settings) {
        // Only the port changes; the other loaded settings are saved back as they were.
        settings.value().port = device;
        if (const app::Result<> saved = scanner::saveScanSettings(settingsFile, settings.value()); !saved)
            settings = saved.error();
    }
    if (!settings) {
        stop();
        return settings.error();
    }
    return device;
}

void LiveScanner::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Waits 2 s after terminate, then kills the process and waits up to 1 s more.
    m_process.terminate();
    if (!m_process.waitForFinished(2000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

} // namespace tekvora::demo
