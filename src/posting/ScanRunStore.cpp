/*
 * Writes one processing run to the database inside a single transaction. insertRecords reads the
 * current maxima of SC_ID and SC_Seq and appends each record with the next id and a group number.
 * saveScanRun wraps those inserts, the scanner's last-scan update and, when given, the
 * processed-file record. It commits only after all of them succeed, and any failure returns before
 * the commit.
 */
#include "posting/ScanRunStore.h"

#include "db/BulkStatement.h"
#include "db/SqlTransaction.h"
#include "posting/PostingTexts.h"
#include "posting/ScanStorage.h"
#include "scanner/ScannerRegister.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tekvora::posting {

namespace {

app::Result<> insertRecords(QSqlDatabase &db, const QList<RawScanRecord> &records)
{
    QSqlQuery max(db);
    // The maxima are read inside the caller's transaction. On an empty table both are NULL, toInt
    // gives 0, and the first record gets id 1 and group 1.
    if (!max.exec(QStringLiteral("SELECT max(SC_ID), max(SC_Seq) FROM Scanimp")) || !max.next())
        return app::failure(max.lastError().text());
    int id = max.value(0).toInt();
    int group = max.value(1).toInt();

    db::BulkStatement insert(
        db, QStringLiteral(
                "INSERT INTO Scanimp (SC_ID, SC_Seq, SC_EntryType, SC_TourID, SC_TourNr, SC_ObjNr, SC_ObjID, SC_PersNr,"
                " SC_TaetigNr, SC_TaetigID, SC_JobID, SC_TourType, SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer,"
                " SC_CalcMode, SC_ScannerID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const RawScanRecord &r : records) {
        // Ids continue from the maximum: with max(SC_ID) 40, three records get 41, 42 and 43. With
        // max(SC_Seq) 7, a visit without tour id followed by two records of other non-zero types
        // gets groups 8, 8 and 8.
        ++id;
        // A visit opens a new group; its people and activities join the group of the visit before them.
        if ((r.entryType == EntryVisit && r.tourId == 0) || r.entryType == 0)
            ++group;
        // The values follow the INSERT's column list in order. Times go through
        // scanMinuteToStorage, the duration through hoursToStorage, and the mode through
        // calcModeOf.
        const QVariantList values{id,
                                  group,
                                  r.entryType,
                                  r.tourId,
                                  r.tourNr,
                                  r.objNr,
                                  r.objId,
                                  r.persNr,
                                  r.taetigNr,
                                  r.taetigId,
                                  r.jobId,
                                  r.tourType,
                                  scanMinuteToStorage(r.tourDate),
                                  scanMinuteToStorage(r.start),
                                  scanMinuteToStorage(r.end),
                                  hoursToStorage(r.dauer),
                                  calcModeOf(r.mode),
                                  r.scannerId};
        // The first failing insert ends the loop with its error. Rows inserted before it sit in
        // the transaction, which saveScanRun then returns from without committing.
        if (const app::Result<> inserted = insert.exec(values); !inserted)
            return inserted;
    }
    return {};
}

} // namespace

app::Result<> saveScanRun(QSqlDatabase db, const Interpretation &run, const std::optional<ProcessedScanFile> &file)
{
    // Wraps errors in the general save text. The scanner update below uses
    // scannerTableUpdateFailed instead.
    const auto failed = [](const QString &reason) { return app::failure(texts::saveFailed + u'\n' + reason); };
    db::SqlTransaction transaction(db);
    if (const app::Result<> &begun = transaction.begun(); !begun)
        return failed(begun.errorText());
    if (const app::Result<> inserted = insertRecords(db, run.records); !inserted)
        return failed(inserted.errorText());

    // The register is built over the same connection, so this update belongs to the transaction.
    // It notes the line for run.lastScanScannerId.
    if (const app::Result<> noted = scanner::ScandevRegister(db).noteLastScan(run.lastScanScannerId, run.lastScanLine);
        !noted)
        return app::failure(texts::scannerTableUpdateFailed + u'\n' + noted.errorText());

    // Without a file, the records and last scan are stored but no fingerprint is recorded.
    // findProcessedScanFile can only find files recorded here.
    if (file) {
        const app::Result<> recorded = recordProcessedScanFile(db, *file);
        if (!recorded)
            return failed(recorded.errorText());
    }
    // The commit is the one point where records, last scan and file record take effect together.
    if (const app::Result<> committed = transaction.commit(); !committed)
        return failed(committed.errorText());
    return {};
}

} // namespace tekvora::posting
