/*
 * Fuzz test for the scan-file path: a fixed scan file is damaged at random and fed both to the
 * low-level reader plus interpreter and to the full file processing against a test database. The
 * first test streams each mutated buffer through ScanFileReader, checks its line offsets, byte
 * count and SHA-256 against the buffer, then passes the lines to interpretScanLines and checks its
 * counts. The second test writes each mutation into its own directory, runs processScanFile with
 * every prompt answered yes, and requires an exact copy of the bytes to remain there. It also
 * requires that no lock file is left and that the Scanimp row count matches the sum of reported
 * records. Both tests use fixed seeds, so any failure recurs on every run.
 */
#include "PostingFixture.h"
#include "ScanTestSupport.h"
#include "support/PresetPrompt.h"

#include "posting/ScanProcessing.h"
#include "scanner/ScanFileReader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace tekvora;

namespace {

/// What damaged cards, wrong tools and hostile users put into scan files.
const QList<QByteArray> kPieces{"\r",
                                "\n",
                                "\r\n",
                                QByteArray(1, '\0'),
                                "\xFF\xFE",
                                "\xFE\xFF",
                                "\xEF\xBB\xBF",
                                "*",
                                "SC_ID:",
                                "SC_ID:00000815",
                                "SC_ID:99999999999",
                                " ",
                                ":",
                                ".",
                                "31.02.2026 25:61 ",
                                "ON",
                                "MA",
                                "TN-",
                                "999999999999",
                                "\x80\x9F",
                                "\xC3",
                                "\xC3\xBC",
                                "'; DROP TABLE Scanimp;--"};

// Builds the unmutated input from two registered scanners and a third id, 815, that neither
// register lists, so even the clean file stops interpreting at its last block. Lines are joined
// with CRLF, given a final CRLF and encoded as Latin-1.
QByteArray baseFile()
{
    const QStringList lines =
        test::scanFileLines({"SC_ID:00004711", "08:00 ON100", "08:05 MA5", "* Pause", "09:00 TN1", "10:00 ON100",
                             "SC_ID:00004712", "11:00 ON200", "+1 00:15 ON200", "SC_ID:00000815", "13:00 ON300"});
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Applies between one and four random edits to a copy of the bytes. Positions may equal the size,
// so edits can land at the very end.
QByteArray mutated(QByteArray bytes, QRandomGenerator &random)
{
    const int steps = random.bounded(1, 5);
    for (int step = 0; step < steps; ++step) {
        // Upper bound size + 1 lets an edit append, and makes the range valid even after earlier
        // steps emptied the buffer.
        const int at = random.bounded(int(bytes.size()) + 1);
        const int length = random.bounded(1, 40);
        switch (random.bounded(6)) {
        case 0:
            // An offset equal to the size has no byte to overwrite, so that draw leaves the buffer
            // unchanged.
            if (at < bytes.size())
                bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.insert(at, kPieces.at(random.bounded(int(kPieces.size()))));
            break;
        case 2:
            // QByteArray::remove ignores a start past the end and clips a length that runs over
            // it, so no bounds check is needed here.
            bytes.remove(at, length);
            break;
        case 3:
            // Duplicates a random slice of up to 39 bytes elsewhere in the buffer; mid() clips at
            // the end and yields an empty array at offset == size.
            bytes.insert(at, bytes.mid(random.bounded(int(bytes.size()) + 1), length));
            break;
        case 4:
            // Truncation at offset 0 produces an empty file, so empty input is part of the mix.
            bytes.truncate(at);
            break;
        default:
            // Puts one of the pieces at indices 4 to 6 in front of the whole file, where a reader
            // would look for a file prefix.
            bytes.prepend(kPieces.at(random.bounded(4, 7)));
            break;
        }
    }
    return bytes;
}

/// Mutations per test: CI runs the default; TEKVORA_FUZZ_RUNS asks for more by hand.
int runs(int inCi)
{
    // qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, which
    // falls back to the default.
    const int wanted = qEnvironmentVariableIntValue("TEKVORA_FUZZ_RUNS");
    return wanted > 0 ? wanted : inCi;
}

} // namespace

/// Thousands of mutations of a real scan file: read and interpreted without a crash, every line
/// found where it begins, and processed without ever losing a byte of the file.
class TestScanFileFuzz : public QObject
{
    Q_OBJECT

private slots:
    void mutatedFilesAreReadAndInterpreted();
    void mutatedFilesAreNeverLost();
};

void TestScanFileFuzz::mutatedFilesAreReadAndInterpreted()
{
    // Fixed seed: the same 4000 mutations run every time, and a failure message carries the exact
    // bytes.
    QRandomGenerator random(2026);
    test::TableScannerRegister scanners;
    scanners.rows.insert(4711, {false, 0, {}});
    // Scanner 4712 is bound to person 5 and already has its 11:00 ON200 scan stored, so the
    // unmutated file resumes after that line.
    scanners.rows.insert(4712, {true, 5, QStringLiteral("01.03.2026 11:00 ON200")});
    const QByteArray base = baseFile();
    for (int run = 0; run < runs(4000); ++run) {
        QByteArray bytes = mutated(base, random);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        scanner::ScanFileReader reader(buffer);
        QStringList lines;
        QString line;
        // Starts below 0 so the first line may begin at offset 0.
        qint64 previousStart = -1;
        while (reader.readLine(line)) {
            lines << line;
            // Offsets must strictly increase and point inside the buffer; the percent-encoded
            // bytes in the message let a failing input be replayed.
            QVERIFY2(reader.lineStart() > previousStart && reader.lineStart() < bytes.size(),
                     bytes.toPercentEncoding().constData());
            previousStart = reader.lineStart();
        }
        // The reader must account for every byte, including unterminated and unreadable trailing
        // data, and hash exactly what it read.
        QCOMPARE(reader.bytesRead(), bytes.size());
        QCOMPARE(reader.sha256(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));

        const posting::Interpretation result = posting::interpretScanLines(lines, scanner::StandardNumbers{}, scanners);
        // Each barcode comes from one line, so the count can never exceed the number of lines, and
        // the resume marker must be a line that was actually read.
        QVERIFY(result.barcodeCount <= lines.size());
        QVERIFY(result.lastScanLine.isEmpty() || lines.contains(result.lastScanLine));
    }
}

void TestScanFileFuzz::mutatedFilesAreNeverLost()
{
    // Separate seed and fewer runs, since each run touches the file system and the database.
    QRandomGenerator random(1851);
    test::PostingStore store;
    // Registers 4711 as unbound and 4712 as bound to person 5 in the database, matching the
    // register used by the first test; 815 stays unregistered.
    store.exec(QStringLiteral("INSERT INTO Scandev (SV_ID, SV_Type, SV_ScannerID, SV_Pers, SV_Bindung)"
                              " VALUES (1, 1, 4711, 0, 0), (2, 1, 4712, 5, 1)"));
    const QByteArray base = baseFile();
    int saved = 0;
    for (int run = 0; run < runs(300); ++run) {
        const QByteArray bytes = mutated(base, random);
        // One directory per run keeps leftovers of earlier runs from satisfying the check for this
        // one.
        const QDir dir(store.dir.filePath(QStringLiteral("run%1").arg(run)));
        QVERIFY(dir.mkpath(QStringLiteral(".")));
        const QString scanFile = dir.filePath(QStringLiteral("Scanimp.txt"));
        QFile file(scanFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // "Ja" to every question: even a script that discards whatever is asked about loses nothing.
        test::PresetPrompt prompt(QList<bool>(4, true));
        // The processing time is fixed, so results do not depend on the day the test runs.
        const posting::ScanProcessingResult result = posting::processScanFile(
            {store.db, scanFile, scanner::StandardNumbers{}, QDateTime(QDate(2026, 3, 2), QTime(7, 5))}, prompt);
        saved += result.recordCount;

        // The processing may rename or copy the file; any file in the run directory with identical
        // content counts as kept.
        bool kept = false;
        for (const QFileInfo &left : dir.entryInfoList(QDir::Files)) {
            QFile copy(left.filePath());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            kept = kept || copy.readAll() == bytes;
        }
        QVERIFY2(kept, bytes.toPercentEncoding().constData());
        // A lock file named after the scan file must be gone after every run, whether it succeeded
        // or not.
        QVERIFY(!QFile::exists(scanFile + QStringLiteral(".lck")));
    }
    // Every record reported across all runs must be in Scanimp, and at least one run must have
    // saved something so the sum is not trivially zero.
    QCOMPARE(store.rows(QStringLiteral("SELECT count(*) FROM Scanimp")), QStringList{QString::number(saved)});
    QVERIFY(saved > 0);
}

QTEST_GUILESS_MAIN(TestScanFileFuzz)
#include "TestScanFileFuzz.moc"
