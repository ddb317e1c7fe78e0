#include "posting/ScanProcessing.h"

#include "app/UserPrompt.h"
#include "posting/PostingTexts.h"
#include "posting/ProcessedScanFiles.h"
#include "posting/ScanListing.h"
#include "posting/ScanRunStore.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanFileReader.h"
#include "scanner/ScannerRegister.h"
#include "scanner/ScannerTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tekvora::posting {

namespace {

/// The scans of a scanner not registered yet, from its "SC_ID:" line on, written back as the scan
/// file; the bytes stay as they were, behind the file's own byte-order mark.
app::Result<> writeRest(const QString &scanFile, qint64 restStart, const QByteArray &byteOrderMark)
{
    QFile in(scanFile);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(restStart))
        return app::failure(in.errorString());
    const QByteArray rest = byteOrderMark + in.readAll();
    in.close();
    QSaveFile out(scanFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(rest) != rest.size() || !out.commit())
        return app::failure(out.errorString());
    return {};
}

/// Takes a processed file out of the import slot into its archive. With a rest the archive is a
/// copy and the rest replaces the file in one step: a crash in between leaves the processed file in
/// the slot, and the next run, which refuses it, does this again.
app::Result<QString> settleProcessedFile(const QString &scanFile, const ProcessedScanFile &file,
                                         const QByteArray &byteOrderMark, const QDateTime &now)
{
    if (file.restStart <= 0)
        return scanner::archiveScanFile(scanFile, file.scannerId, now);
    app::Result<QString> archive = scanner::copyScanFileToArchive(scanFile, file.scannerId, now);
    if (!archive)
        return archive;
    if (const app::Result<> written = writeRest(scanFile, file.restStart, byteOrderMark); !written)
        return app::failure(written.errorText());
    return archive;
}

/// Archives the file and notes where; false when the archive failed.
bool settle(const QString &scanFile, const ProcessedScanFile &file, const QByteArray &byteOrderMark,
            const QDateTime &now, ScanProcessingResult &result)
{
    const app::Result<QString> archive = settleProcessedFile(scanFile, file, byteOrderMark, now);
    if (!archive) {
        result.problems << texts::renameFailed + u'\r' + archive.errorText();
        return false;
    }
    result.archiveFile = archive.value();
    return true;
}

void keepForLater(const QString &scanFile, const Interpretation &run, const QDateTime &now, app::UserPrompt &prompt,
                  ScanProcessingResult &result)
{
    // The scans of a scanner not registered yet are kept for the run after its registration; a
    // script's blanket "yes" must not throw them away.
    if (run.unregisteredScannerId)
        return;
    if (!prompt.confirm(run.barcodeCount == 0 ? texts::noUsableScans : texts::noRecordsMade,
                        app::UserPrompt::Preset::No))
        return;
    const app::Result<QString> archive =
        scanner::archiveScanFile(scanFile, run.scannerId, now, scanner::ArchiveKind::Discarded);
    if (!archive)
        result.problems << scanner::texts::discardFailed.arg(QDir::toNativeSeparators(scanFile)) + u'\r'
                               + archive.errorText();
}

} // namespace

ScanProcessingResult processScanFile(const ScanProcessingRequest &request, app::UserPrompt &prompt)
{
    ScanProcessingResult result;
    const auto missing = [&] {
        if (QFileInfo::exists(request.scanFile))
            return false;
        result.problems << texts::noScanData + u'\r' + QDir::toNativeSeparators(request.scanFile);
        return true;
    };
    if (missing())
        return result;
    // A second copy must neither import the file again nor lose it while this one works on it.
    scanner::ScanFileLock lock(request.scanFile);
    if (const app::Result<> locked = lock.acquire(request.lockWaitMs); !locked) {
        result.problems << locked.errorText();
        return result;
    }
    // The copy waited for may have taken the file away.
    if (missing())
        return result;
    const app::Result<scanner::ScanFileContent> read = scanner::readScanFile(request.scanFile);
    if (!read) {
        result.problems << read.errorText();
        return result;
    }
    const scanner::ScanFileContent &content = read.value();
    const ScanFileFingerprint fingerprint{content.size, content.sha256};
    const app::Result<std::optional<ProcessedScanFile>> earlier = findProcessedScanFile(request.db, fingerprint);
    if (!earlier) {
        result.problems << texts::saveFailed + u'\n' + earlier.errorText();
        return result;
    }
    if (const std::optional<ProcessedScanFile> &processed = earlier.value()) {
        if (!settle(request.scanFile, *processed, content.byteOrderMark, request.now, result))
            return result;
        result.problems << texts::alreadyProcessed(processed->processedAt, QFileInfo(result.archiveFile).fileName());
        if (processed->restStart > 0)
            result.notes << texts::restKept(processed->scannerId);
        return result;
    }

    result.listing = content.lines;
    result.listing << scanListingHeader() << scanListingRule();
    scanner::ScandevRegister scanners(request.db);
    const Interpretation run = interpretScanLines(content.lines, request.standards, scanners);
    result.barcodeCount = run.barcodeCount;
    result.deviceId = QString::number(run.scannerId).rightJustified(8, QLatin1Char('0'));
    if (!run.registerError.isEmpty()) {
        result.problems << texts::saveFailed + u'\n' + run.registerError;
        return result;
    }
    if (run.unregisteredScannerId)
        result.problems << scanner::texts::notRegistered + QString::number(*run.unregisteredScannerId);
    if (run.barcodeCount == 0 || run.records.isEmpty()) {
        keepForLater(request.scanFile, run, request.now, prompt, result);
        return result;
    }

    const qint64 restStart = run.unregisteredLine >= 0 ? content.lineStarts.at(run.unregisteredLine) : 0;
    const ProcessedScanFile processed{fingerprint, run.scannerId, request.now, restStart};
    if (const app::Result<> saved = saveScanRun(request.db, run, processed); !saved) {
        result.problems << saved.errorText();
        return result;
    }
    result.saved = true;
    result.recordCount = int(run.records.size());
    // Straight after the commit: until the file has left the import slot, only its recorded
    // fingerprint keeps it from being imported twice.
    const bool archived = settle(request.scanFile, processed, content.byteOrderMark, request.now, result);

    result.listing.reserve(result.listing.size() + run.records.size() + 1);
    for (const RawScanRecord &record : run.records)
        result.listing << scanListingLine(record);
    result.listing << scanListingRule();
    result.notes << texts::processingDone(run.barcodeCount, result.recordCount, run.lastScanLine);
    if (archived && restStart > 0)
        result.notes << texts::restKept(processed.scannerId);
    return result;
}

} // namespace tekvora::posting
