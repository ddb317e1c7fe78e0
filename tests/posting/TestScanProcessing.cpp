/*
 * Exercises processScanFile in the same process, against a PostingStore fixture whose Scandev
 * table registers scanners 4711 and 4712. Each test writes the import file Scanimp.txt and runs
 * process, which calls processScanFile with the fixed kProcessedAt and replays the result's
 * problems and notes into a PresetPrompt through told. It then checks the prompt texts, the
 * Scanimp, Scandev and Scanfile rows, and the files left in the store directory. Runs within one
 * test build on each other: the SV_LetzterScan value and the archives written by one run decide
 * what the next run does.
 */
#include "PostingFixture.h"
#include "ScanTestSupport.h"
#include "support/PresetPrompt.h"

#include "posting/ScanListing.h"
#include "posting/ScanProcessing.h"
#include "scanner/ScanFileLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

#include <ctime>

using namespace tekvora::posting;
using tekvora::app::UserPrompt;
using tekvora::test::PostingStore;
using tekvora::test::PresetPrompt;
using tekvora::test::scanFileLines;
using tekvora::test::utf16LittleEndian;

namespace {

// A fixed processing time makes archive names predictable, and it makes every run of a test fall
// within the same second.
const QDateTime kProcessedAt(QDate(2026, 3, 2), QTime(7, 5, 9));

// WriteOnly truncates, so each call replaces the whole import file; a failed open aborts only this
// helper, not the calling test.
void writeScanFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Joins with CRLF and adds a trailing CRLF; for the ASCII lines used here, the UTF-8 bytes equal
// the Latin-1 ones.
QByteArray crlf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

/// What the scanner window does with the run's outcome: the problems as errors, then the notes.
ScanProcessingResult told(const ScanProcessingResult &result, PresetPrompt &prompt)
{
    for (const QString &problem : result.problems)
        prompt.error(problem);
    for (const QString &note : result.notes)
        prompt.inform(note);
    return result;
}

} // namespace

class TestScanProcessing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savesRecordsAndArchivesFile();
    void continuesNumbersOfEarlierRecords();
    void repeatedFileMakesNothingNew();
    void keepsOddLinesUnchanged_data();
    void keepsOddLinesUnchanged();
    void keepsTimesOfTheNightClocksChange();
    void asksWhenNothingUsable_data();
    void asksWhenNothingUsable();
    void reportsMissingFileAndUnregisteredScanner();
    void failedSaveKeepsEverything();
    void filesOfOneSecondAreEachImportedOnce();
    void lineEndsAndEncodings_data();
    void lineEndsAndEncodings();
    void resumeMarkerIsAScanLine();
    void scansOfAnUnregisteredScannerStay_data();
    void scansOfAnUnregisteredScannerStay();
    void failedArchivingIsReported();
    void waitsForAnotherCopy();
    void registerRowZeroRegistersNothing();

private:
    // Runs against the fixture's database and import slot and leaves the waiting time at its
    // default; only waitsForAnotherCopy passes one.
    ScanProcessingResult process(PresetPrompt &prompt);

    std::unique_ptr<PostingStore> m_store;
    // Path of the import slot inside the store directory; every test writes its input here.
    QString m_scanFile;
};

void TestScanProcessing::init()
{
    m_store = std::make_unique<PostingStore>();
    m_scanFile = m_store->dir.filePath(QStringLiteral("Scanimp.txt"));
    // Row 2 binds person 5 to scanner 4712 (SV_Pers 5, SV_Bindung 1). That is why 4712's type-3
    // records carry SC_PersNr 5 without any MA scan, while scanner 4711 has no bound person.
    m_store->exec(QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Pers, SV_Bindung)"
                                 " VALUES (1, 1, 4711, 0, 0), (2, 1, 4712, 5, 1)"));
}

void TestScanProcessing::cleanup()
{
    m_store.reset();
}

ScanProcessingResult TestScanProcessing::process(PresetPrompt &prompt)
{
    return told(processScanFile({m_store->db, m_scanFile, tekvora::scanner::StandardNumbers{}, kProcessedAt}, prompt),
                prompt);
}

void TestScanProcessing::savesRecordsAndArchivesFile()
{
    // scanFileLines gives undated lines the test's base day and "+1" lines the following day; the
    // SC_ID line names the scanner.
    const QStringList lines = scanFileLines({"SC_ID:00004712", "08:00 ON100", "08:05 TN7", "09:00 TN7", "09:30 ON200"});
    writeScanFile(m_scanFile, crlf(lines));
    PresetPrompt prompt;
    const ScanProcessingResult result = process(prompt);

    QVERIFY(result.saved);
    // The SC_ID line is not a barcode, so four barcodes are counted. They yield six records: type
    // 1 and type 3 for each object span, plus a type 2 for the TN7 activity. SC_Dauer is in hours:
    // 08:05 to 09:00 is 55 minutes, which is 0.9166666667, and ON100 at 08:00 to ON200 at 09:30 is
    // 1.5.
    QCOMPARE(result.barcodeCount, 4);
    QCOMPARE(result.recordCount, 6);
    QCOMPARE(result.deviceId, QStringLiteral("00004712"));
    // In the expected texts, notes start with "i ", problems with "! " and questions with "? ".
    QCOMPARE(prompt.shown, QStringList{"i Es wurden 4 Barcodes verarbeitet\nund 6 Erfassungssätze gespeichert.\n"
                                       "Letzter verarbeiteter Barcode:01.03.2026 09:30 ON200"});
    QCOMPARE(m_store->rows("SELECT SC_ID, SC_Seq, SC_EntryType, SC_ObjNr, SC_PersNr, SC_TaetigNr, SC_TourType,"
                           " SC_TourDate, SC_StartTime, SC_EndTime, SC_Dauer, SC_CalcMode, SC_State IS NULL,"
                           " SC_Ref IS NULL, SC_ScannerID FROM Scanimp ORDER BY SC_ID"),
             (QStringList{
                 "1|1|1|100|0|0|9|2026-03-01 00:00:00|2026-03-01 08:00:00|2026-03-01 09:30:00|1.5|1|1|1|4712",
                 "2|1|3|100|5|0|9|2026-03-01 00:00:00|2026-03-01 08:00:00|2026-03-01 09:00:00|1|0|1|1|4712",
                 "3|1|2|100|5|7|9|2026-03-01 00:00:00|2026-03-01 08:05:00|2026-03-01 09:00:00|0.9166666667|0|1|1|4712",
                 "4|1|3|100|5|0|9|2026-03-01 00:00:00|2026-03-01 09:00:00|2026-03-01 09:30:00|0.5|1|1|1|4712",
                 "5|2|1|200|0|0|9|2026-03-01 00:00:00|2026-03-01 09:30:00|2026-03-01 09:30:00|0|1|1|1|4712",
                 "6|2|3|200|5|0|9|2026-03-01 00:00:00|2026-03-01 09:30:00|2026-03-01 09:30:00|0|1|1|1|4712",
             }));
    // The text of the last processed barcode line is stored; later runs skip every line up to a
    // match of it.
    QCOMPARE(m_store->rows("SELECT SV_LetzterScan FROM Scandev WHERE SV_ScannerID = 4712"),
             QStringList{"01.03.2026 09:30 ON200"});

    QVERIFY(!QFile::exists(m_scanFile));
    // The archive name is built from the scanner number and kProcessedAt, and the import file is
    // moved there.
    QCOMPARE(result.archiveFile, m_store->dir.filePath(QStringLiteral("Sc4712_2026-03-02_07-05-09.SOF")));
    QVERIFY(QFile::exists(result.archiveFile));

    // The listing holds the file's lines, then a header and a rule, one line per record (six
    // here), and a closing rule.
    QCOMPARE(result.listing.mid(0, lines.size()), lines);
    QCOMPARE(result.listing.at(lines.size()), scanListingHeader());
    QCOMPARE(result.listing.at(lines.size() + 1), scanListingRule());
    // The type-1 record of 1.5 hours shows its duration as 1:30.
    QCOMPARE(result.listing.at(lines.size() + 2),
             QStringLiteral("#MD 1      0      0      0    100      0      0      0 01.03.2026 01.03.2026 08:00 "
                            "01.03.2026 09:30  1:30 C"));
    QCOMPARE(result.listing.size(), lines.size() + 2 + 6 + 1);
    QCOMPARE(result.listing.constLast(), scanListingRule());
}

void TestScanProcessing::continuesNumbersOfEarlierRecords()
{
    // With SC_ID 40 and SC_Seq 7 already present, new IDs continue at 41 and sequences at 8. Each
    // object span gets one sequence number shared by its type-1 and type-3 records, so ON100 gets
    // 8 and ON300 gets 9.
    m_store->exec(
        QStringLiteral("INSERT INTO Scanimp (SC_ID, SC_Seq, SC_EntryType, SC_TourType) VALUES (40, 7, 3, 9)"));
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "08:10 MA5", "09:00 ON300"})));
    PresetPrompt prompt;
    QVERIFY(process(prompt).saved);
    QCOMPARE(m_store->rows("SELECT SC_ID, SC_Seq, SC_EntryType FROM Scanimp WHERE SC_ID > 40 ORDER BY SC_ID"),
             (QStringList{"41|8|1", "42|8|3", "43|9|1", "44|9|3"}));
}

void TestScanProcessing::repeatedFileMakesNothingNew()
{
    const QByteArray bytes = crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "08:10 MA5", "17:00 ON100"}));
    writeScanFile(m_scanFile, bytes);
    PresetPrompt first;
    QVERIFY(process(first).saved);

    // The scanner was not cleared: the same lines come again, followed by the next day's.
    writeScanFile(m_scanFile, bytes + crlf(scanFileLines({"+1 08:00 ON100", "+1 08:30 MA5", "+1 12:00 ON100"})));
    PresetPrompt second;
    const ScanProcessingResult result = process(second);
    QVERIFY(result.saved);
    QCOMPARE(result.barcodeCount, 3);
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp WHERE SC_StartTime < '2026-03-02'"), QStringList{"4"});
    QCOMPARE(
        m_store->rows("SELECT SC_EntryType, SC_PersNr, SC_StartTime, SC_EndTime FROM Scanimp"
                      " WHERE SC_StartTime >= '2026-03-02' ORDER BY SC_ID"),
        (QStringList{"1|0|2026-03-02 08:00:00|2026-03-02 12:00:00", "3|5|2026-03-02 08:30:00|2026-03-02 12:00:00",
                     "1|0|2026-03-02 12:00:00|2026-03-02 12:00:00", "3|5|2026-03-02 12:00:00|2026-03-02 12:00:00"}));

    // A third time, with a note added: every scan was processed before.
    writeScanFile(m_scanFile,
                  bytes + crlf(scanFileLines({"+1 08:00 ON100", "+1 08:30 MA5", "+1 12:00 ON100", "* Ende"})));
    // The added comment line is no scan, so nothing is left to process. Answering yes removes the
    // file from the slot but keeps its bytes in a "_verworfen" archive, and the row count stays at
    // eight.
    PresetPrompt third({true});
    QVERIFY(!process(third).saved);
    QCOMPARE(third.shown, QStringList{"? Es wurden keine verwertbaren Scannerdaten gefunden!\nImportdatei löschen?"});
    QCOMPARE(third.presets, QList<UserPrompt::Preset>{UserPrompt::Preset::No});
    QVERIFY(!QFile::exists(m_scanFile));
    QVERIFY(QFile::exists(m_store->dir.filePath("Sc4711_2026-03-02_07-05-09_verworfen.SOF")));
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"8"});
}

void TestScanProcessing::keepsOddLinesUnchanged_data()
{
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<QString>("stored");

    // Each last line must come back byte for byte as SV_LetzterScan, and Scandev still holds its
    // two rows afterwards.
    QTest::addRow("quote and semicolon") << QByteArray("01.03.2026 09:00 AN1'; DELETE FROM Scandev; --")
                                         << QStringLiteral("01.03.2026 09:00 AN1'; DELETE FROM Scandev; --");
    // Bytes that are not valid UTF-8 are read as Windows-1252; bytes that this code page does not
    // define, as in the next row, become the code points of the same values.
    QTest::addRow("Windows-1252 bytes") << QByteArray("01.03.2026 09:00 AN1 M\xfcller \x80")
                                        << QStringLiteral("01.03.2026 09:00 AN1 Müller €");
    QTest::addRow("UTF-8 text") << QByteArray("01.03.2026 09:00 AN1 Müller")
                                << QStringLiteral("01.03.2026 09:00 AN1 Müller");
    QTest::addRow("stray bytes") << QByteArray("01.03.2026 09:00 AN1 \xff\xfe\x81")
                                 << QStringLiteral("01.03.2026 09:00 AN1 \u00ff\u00fe\u0081");
    QTest::addRow("line of 10000 characters")
        << "01.03.2026 09:00 AN" + QByteArray(9983, '1') << "01.03.2026 09:00 AN" + QString(9983, QLatin1Char('1'));
}

void TestScanProcessing::keepsOddLinesUnchanged()
{
    QFETCH(QByteArray, lastLine);
    QFETCH(QString, stored);
    const QByteArray bytes = "SC_ID:00004711\r\n01.03.2026 08:00 ON100\r\n" + lastLine + "\r\n";
    writeScanFile(m_scanFile, bytes);
    PresetPrompt first;
    QVERIFY(process(first).saved);
    QCOMPARE(m_store->rows("SELECT SV_LetzterScan FROM Scandev WHERE SV_ScannerID = 4711"), QStringList{stored});
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scandev"), QStringList{"2"});

    // The stored line is found again in the same bytes: nothing is processed twice.
    writeScanFile(m_scanFile, bytes + "01.03.2026 10:00 ON100\r\n");
    PresetPrompt second;
    const ScanProcessingResult again = process(second);
    QVERIFY(again.saved);
    QCOMPARE(again.barcodeCount, 1);
}

void TestScanProcessing::keepsTimesOfTheNightClocksChange()
{
    // 02:30 does not exist in German local time that night; a night shift still scans it.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    writeScanFile(m_scanFile, "SC_ID:00004711\r\n29.03.2026 02:30 ON100\r\n29.03.2026 03:10 ON100\r\n");
    PresetPrompt prompt;
    const bool saved = process(prompt).saved;
    qunsetenv("TZ");
    tzset();
    QVERIFY(saved);
    // The times are stored as written, not shifted by the clock change: 02:30 to 03:10 is 40
    // minutes, which is 0.6666666667 hours.
    QCOMPARE(m_store->rows("SELECT SC_StartTime, SC_EndTime, SC_Dauer FROM Scanimp WHERE SC_EntryType = 1"
                           " ORDER BY SC_ID"),
             (QStringList{"2026-03-29 02:30:00|2026-03-29 03:10:00|0.6666666667",
                          "2026-03-29 03:10:00|2026-03-29 03:10:00|0"}));
}

// Empty files, comment-only files, files with just the SC_ID line, and files whose lines have
// invalid dates or unknown codes all ask the no-scans question. A file with only counted barcodes
// such as AP asks the no-records question.
void TestScanProcessing::asksWhenNothingUsable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");

    const QString noScans =
        QStringLiteral("? Es wurden keine verwertbaren Scannerdaten gefunden!\nImportdatei löschen?");
    const QString noRecords = QStringLiteral("? Es wurden keine Datensätze erzeugt\nImportdatei löschen?");
    QTest::addRow("empty file, delete") << QByteArray() << true << noScans;
    QTest::addRow("only comments, keep") << QByteArray("* Kommentar\r\n*\r\n") << false << noScans;
    QTest::addRow("only SC_ID") << QByteArray("SC_ID:00004711\r\n") << true << noScans;
    QTest::addRow("bad dates and unknown codes")
        << QByteArray("SC_ID:00004711\r\n32.01.2026 08:00 ON1\r\n01.03.2026 08:00 XX1\r\n") << false << noScans;
    QTest::addRow("counted barcodes only")
        << QByteArray("SC_ID:00004711\r\n01.03.2026 08:00 AP1\r\n") << true << noRecords;
}

void TestScanProcessing::asksWhenNothingUsable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    writeScanFile(m_scanFile, content);
    // The preset answer decides the question; answering true means delete.
    PresetPrompt prompt({answer});
    const ScanProcessingResult result = process(prompt);
    QVERIFY(!result.saved);
    QCOMPARE(prompt.shown, QStringList{question});
    // Each of these questions is offered with No as its preset.
    QCOMPARE(prompt.presets, QList<tekvora::app::UserPrompt::Preset>{tekvora::app::UserPrompt::Preset::No});
    // Yes empties the slot and keeps the exact bytes in one "_verworfen" archive; no leaves the
    // file in place and writes no archive.
    QCOMPARE(QFile::exists(m_scanFile), !answer);
    // "Löschen" empties the import slot; the scans stay beside it.
    const QStringList discarded = QDir(m_store->dir.path()).entryList({"*_verworfen.SOF"}, QDir::Files);
    QCOMPARE(discarded.size(), answer ? 1 : 0);
    if (answer) {
        QFile archive(m_store->dir.filePath(discarded.first()));
        QVERIFY(archive.open(QIODevice::ReadOnly));
        QCOMPARE(archive.readAll(), content);
    }
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"0"});
    // None of these outcomes writes a last scan for any scanner.
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scandev WHERE SV_LetzterScan IS NOT NULL"), QStringList{"0"});
}

void TestScanProcessing::reportsMissingFileAndUnregisteredScanner()
{
    PresetPrompt missing;
    process(missing);
    // With no import file, the error names the expected path after a carriage return.
    QCOMPARE(missing.shown, QStringList{"! Keine Scannerdaten gefunden!\r" + m_scanFile});

    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00000815", "08:00 ON100"})));
    // Even a "yes" to everything keeps the scans of a scanner that is not registered yet.
    PresetPrompt unregistered({true});
    const ScanProcessingResult result = process(unregistered);
    QVERIFY(!result.saved);
    // The scanner number is shown without its leading zeros: 00000815 becomes 815.
    QCOMPARE(unregistered.shown,
             (QStringList{"! Dieser Scanner ist noch nicht in Ihrer Scannerverwaltung registriert!\r"
                          "Sie können keine Barcode-Daten verarbeiten, bevor der Scanner erfasst wurde.\r"
                          "Die eingelesene Scanner-ID ist:815"}));
    QVERIFY(QFile::exists(m_scanFile));
}

void TestScanProcessing::failedSaveKeepsEverything()
{
    // The last record cannot be inserted: nothing of the run may remain.
    m_store->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Scanimp WHEN NEW.SC_ID = 3"
                                 " BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "08:10 MA5", "09:00 ON100"})));
    PresetPrompt prompt;
    const ScanProcessingResult result = process(prompt);
    QVERIFY(!result.saved);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY(prompt.shown[0].startsWith(
        "! Fehler beim Speichern der Daten!\nFühren Sie die Verarbeitung noch einmal durch.\n"));
    QVERIFY(prompt.shown[0].contains("Platte voll"));
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"0"});
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scandev WHERE SV_LetzterScan IS NOT NULL"), QStringList{"0"});
    QVERIFY(QFile::exists(m_scanFile));
}

void TestScanProcessing::filesOfOneSecondAreEachImportedOnce()
{
    // The three files differ in their objects, so each is a new file and is imported.
    const QList<QByteArray> files{crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 ON100"})),
                                  crlf(scanFileLines({"SC_ID:00004711", "10:00 ON101", "11:00 ON101"})),
                                  crlf(scanFileLines({"SC_ID:00004711", "12:00 ON102", "13:00 ON102"}))};
    // Each archive name is new, although all three runs happen within one second.
    const QStringList archives{"Sc4711_2026-03-02_07-05-09.SOF", "Sc4711_2026-03-02_07-05-09_1.SOF",
                               "Sc4711_2026-03-02_07-05-09_2.SOF"};
    // Within one second the base name is taken first, then the suffixes _1 and _2.
    for (qsizetype i = 0; i < files.size(); ++i) {
        writeScanFile(m_scanFile, files[i]);
        PresetPrompt prompt;
        const ScanProcessingResult result = process(prompt);
        QVERIFY(result.ok());
        QCOMPARE(QFileInfo(result.archiveFile).fileName(), archives[i]);
        QVERIFY(!QFile::exists(m_scanFile));
    }
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"6"});

    // The same files again, as a crash before the archiving or a copied-back archive leaves them.
    for (qsizetype i = 0; i < files.size(); ++i) {
        writeScanFile(m_scanFile, files[i]);
        PresetPrompt prompt;
        const ScanProcessingResult result = process(prompt);
        QVERIFY(!result.saved);
        QCOMPARE(prompt.shown, QStringList{QStringLiteral("! Diese Scannerdatei wurde bereits am 02.03.2026 07:05 "
                                                          "verarbeitet.\rSie wurde als Sc4711_2026-03-02_07-05-09_%1"
                                                          ".SOF abgelegt.")
                                               .arg(i + 3)});
        QVERIFY(!QFile::exists(m_scanFile));
    }
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"6"});
    // Scanfile keeps one row per imported file; the refused copies add none.
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanfile"), QStringList{"3"});
}

void TestScanProcessing::lineEndsAndEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QStringList lines = scanFileLines({"SC_ID:00004712", "08:00 ON100", "08:05 TN7", "09:00 TN7", "09:30 ON200"});
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // The same five lines as CRLF, as LF without a trailing line end, as CR alone, as UTF-8 with
    // its byte-order mark, and as UTF-16 little-endian with its mark.
    QTest::addRow("CR LF") << text.toLatin1();
    QTest::addRow("LF") << lines.join(u'\n').toLatin1();
    QTest::addRow("CR alone") << (lines.join(u'\r') + u'\r').toLatin1();
    QTest::addRow("UTF-8 with mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::addRow("UTF-16 with mark") << "\xFF\xFE" + utf16LittleEndian(text);
}

void TestScanProcessing::lineEndsAndEncodings()
{
    QFETCH(QByteArray, bytes);
    writeScanFile(m_scanFile, bytes);
    PresetPrompt prompt;
    const ScanProcessingResult result = process(prompt);
    // On failure, every shown message is printed.
    QVERIFY2(result.ok(), qPrintable(prompt.shown.join(u'|')));
    QCOMPARE(result.barcodeCount, 4);
    QCOMPARE(
        m_store->rows("SELECT SC_EntryType, SC_ObjNr, SC_PersNr, SC_TaetigNr, SC_StartTime, SC_EndTime"
                      " FROM Scanimp ORDER BY SC_ID"),
        (QStringList{
            "1|100|0|0|2026-03-01 08:00:00|2026-03-01 09:30:00", "3|100|5|0|2026-03-01 08:00:00|2026-03-01 09:00:00",
            "2|100|5|7|2026-03-01 08:05:00|2026-03-01 09:00:00", "3|100|5|0|2026-03-01 09:00:00|2026-03-01 09:30:00",
            "1|200|0|0|2026-03-01 09:30:00|2026-03-01 09:30:00", "3|200|5|0|2026-03-01 09:30:00|2026-03-01 09:30:00"}));
    QFile archive(result.archiveFile);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    // The archive keeps the original bytes, whatever their encoding and line ends.
    QCOMPARE(archive.readAll(), bytes);
}

void TestScanProcessing::resumeMarkerIsAScanLine()
{
    // The trailing comment line is not taken as the last scan; MA5 is.
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "08:10 MA5", "* Pause"})));
    PresetPrompt first;
    QVERIFY(process(first).ok());
    QCOMPARE(m_store->rows("SELECT SV_LetzterScan FROM Scandev WHERE SV_ScannerID = 4711"),
             QStringList{"01.03.2026 08:10 MA5"});

    // The next day's file holds the same note: none of its scans may be taken for processed.
    writeScanFile(m_scanFile, crlf(scanFileLines(
                                  {"SC_ID:00004711", "+1 08:00 ON100", "+1 08:10 MA6", "* Pause", "+1 12:00 ON100"})));
    PresetPrompt second;
    const ScanProcessingResult result = process(second);
    QVERIFY(result.ok());
    QCOMPARE(result.barcodeCount, 3);
    // The MA6 scan binds person 6 to both records that follow it.
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp WHERE SC_PersNr = 6"), QStringList{"2"});
}

void TestScanProcessing::scansOfAnUnregisteredScannerStay_data()
{
    QTest::addColumn<bool>("utf16");
    QTest::addRow("Windows-1252") << false;
    QTest::addRow("UTF-16") << true;
}

void TestScanProcessing::scansOfAnUnregisteredScannerStay()
{
    QFETCH(bool, utf16);
    const auto encode = [utf16](const QStringList &lines) {
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        return utf16 ? utf16LittleEndian(text) : text.toLatin1();
    };
    const QByteArray mark = utf16 ? QByteArray("\xFF\xFE") : QByteArray();
    // The file holds two SC_ID sections: scanner 4711's scans are processed, while those of the
    // unregistered 815 are written back to the slot.
    const QStringList own = scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 ON100"});
    const QStringList other = scanFileLines({"SC_ID:00000815", "10:00 ON200", "11:00 ON200"});
    const QByteArray original = mark + encode(own + other);
    const QByteArray rest = mark + encode(other);
    writeScanFile(m_scanFile, original);

    PresetPrompt prompt;
    ScanProcessingResult result = process(prompt);
    QVERIFY(result.ok());
    QCOMPARE(result.recordCount, 2);
    // Three messages: first the registration error, last the note that the 815 scans stay in the
    // import file.
    QCOMPARE(prompt.shown.size(), 3);
    QVERIFY(prompt.shown[0].endsWith("Die eingelesene Scanner-ID ist:815"));
    QCOMPARE(prompt.shown[2], QStringLiteral("i Die Barcodes ab dem noch nicht registrierten Scanner 815 wurden nicht "
                                             "verarbeitet.\rSie bleiben als Importdatei erhalten und werden "
                                             "verarbeitet, sobald der Scanner registriert ist."));
    const auto readFile = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(readFile(result.archiveFile), original);
    // What stays behind keeps the original's encoding and its byte-order mark.
    QCOMPARE(readFile(m_scanFile), rest);

    // A crash after the records were saved left the whole file in the import slot: refused, and the
    // scans of the other scanner are still kept.
    writeScanFile(m_scanFile, original);
    PresetPrompt again;
    QVERIFY(!process(again).saved);
    QCOMPARE(readFile(m_scanFile), rest);
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"2"});

    // Once the scanner is registered, its scans are processed.
    m_store->exec(
        QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Bindung) VALUES (3, 1, 815, 0)"));
    PresetPrompt registered;
    result = process(registered);
    QVERIFY(result.ok());
    // After registration, each scanner's records carry its own number, and each scanner adds a
    // type-1 row with object 999999 after its last object.
    QCOMPARE(m_store->rows("SELECT SC_ObjNr, SC_ScannerID FROM Scanimp WHERE SC_EntryType = 1 ORDER BY SC_ID"),
             (QStringList{"100|4711", "999999|4711", "200|815", "999999|815"}));
    QVERIFY(!QFile::exists(m_scanFile));
}

void TestScanProcessing::failedArchivingIsReported()
{
    // Every archive name of this second is taken.
    for (int number = 0; number < 1000; ++number) {
        QFile taken(m_store->dir.filePath(number == 0
                                              ? QStringLiteral("Sc4711_2026-03-02_07-05-09.SOF")
                                              : QStringLiteral("Sc4711_2026-03-02_07-05-09_%1.SOF").arg(number)));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 ON100"})));
    PresetPrompt prompt;
    ScanProcessingResult result = process(prompt);
    // The records were saved, but ok() also needs the archiving, so it is false.
    QVERIFY(result.saved);
    QVERIFY(!result.ok());
    QVERIFY(prompt.shown.value(0).startsWith("! Fehler beim Umbenennen der Scannerdatei!\rDie Importdatei "));
    QVERIFY(QFile::exists(m_scanFile));

    // The file stayed in the import slot, but its records are not saved a second time.
    PresetPrompt again;
    // The file left in the slot is refused, and its two records are not saved again.
    result = process(again);
    QVERIFY(!result.saved);
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"2"});
}

void TestScanProcessing::waitsForAnotherCopy()
{
    const QByteArray bytes = crlf(scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 ON100"}));
    writeScanFile(m_scanFile, bytes);
    // A second lock on the same file stands for another running copy; acquiring it with a wait of
    // 0 must succeed immediately.
    tekvora::scanner::ScanFileLock other(m_scanFile);
    QVERIFY(other.acquire(0).ok());
    PresetPrompt prompt;
    QElapsedTimer waited;
    waited.start();
    // The extra argument is the waiting time, 300 here; the run waits at least that long for the
    // lock, then gives up without touching the database or the file.
    const ScanProcessingResult result =
        told(processScanFile({m_store->db, m_scanFile, tekvora::scanner::StandardNumbers{}, kProcessedAt, 300}, prompt),
             prompt);
    QVERIFY(waited.elapsed() >= 300);
    QVERIFY(!result.saved);
    QCOMPARE(prompt.shown, QStringList{"! Die Importdatei " + m_scanFile
                                       + " wird gerade von einer anderen Tekvora-Kopie bearbeitet.\r"
                                         "Versuchen Sie es gleich noch einmal."});
    QCOMPARE(m_store->rows("SELECT count(*) FROM Scanimp"), QStringList{"0"});
    QFile file(m_scanFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestScanProcessing::registerRowZeroRegistersNothing()
{
    // Rows 0 and 5 carry the scanner: row 5 registers it, for reading and for processing alike.
    m_store->exec(QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Pers, SV_Bindung)"
                                 " VALUES (0, 1, 4713, 8, 1), (5, 1, 4713, 7, 1)"));
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004713", "08:00 ON100", "09:00 ON100"})));
    PresetPrompt prompt;
    QVERIFY(process(prompt).ok());
    // The binding of row 5, not of row 0; and only row 5 learns where processing goes on.
    QCOMPARE(m_store->rows("SELECT DISTINCT SC_PersNr FROM Scanimp WHERE SC_EntryType = 3"), QStringList{"7"});
    QCOMPARE(m_store->rows("SELECT SV_ID, SV_LetzterScan FROM Scandev WHERE SV_ScannerID = 4713 ORDER BY SV_ID"),
             (QStringList{"0|", "5|01.03.2026 09:00 ON100"}));

    // A scanner whose only row is row 0 is not registered.
    m_store->exec(QStringLiteral("UPDATE Scandev SET SV_ScannerID = 4714 WHERE SV_ID = 0"));
    writeScanFile(m_scanFile, crlf(scanFileLines({"SC_ID:00004714", "08:00 ON100", "09:00 ON100"})));
    PresetPrompt zero;
    QVERIFY(!process(zero).saved);
    QVERIFY(zero.shown.value(0).endsWith("Die eingelesene Scanner-ID ist:4714"));
}

QTEST_GUILESS_MAIN(TestScanProcessing)
#include "TestScanProcessing.moc"
