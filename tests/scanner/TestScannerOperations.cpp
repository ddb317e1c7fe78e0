/*
 * Runs the scanner operations read, clear memory and set clock end to end against an emulated
 * scanner from ScannerFixture, which also records prompt messages, monitor labels and listing
 * lines and holds a database with the registered scanner. Each test seeds the emulator with a
 * clock, barcodes, a device id or a fault, often pins the operations' current time with setNow,
 * and runs one operation. It then checks the scan file, the emulator's remaining memory and clock,
 * the messages and the database. Several tests confirm that a refused or failed operation leaves
 * the barcodes on the device in place.
 */
#include "ScannerFixture.h"
#include "scanner/ScannerReadings.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace tekvora::scanner;
using tekvora::scanner::emu::Fault;
using tekvora::test::ScannerFixture;

// Registers Fault with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(tekvora::scanner::emu::Fault)

namespace {
// A fixed time handed out through setNow, which makes the written dates, clock checks and stored
// read time predictable.
const QDateTime kNow({2026, 12, 11}, {14, 5, 30});
}

class TestScannerOperations : public QObject
{
    Q_OBJECT

private slots:
    void readWritesFileSetsClockAndClears();
    void readWithoutClockOrClearing();
    void readKeepsBothClocks();
    void overlongPacketsAreSkipped();
    void emptyScannerWritesNoFileButGetsClock();
    void unregisteredScannerIsRefused();
    void existingScanFileIsNeverOverwritten();
    void badPortStopsBeforeTheDevice_data();
    void badPortStopsBeforeTheDevice();
    void misbehavingScannerLosesNothing_data();
    void misbehavingScannerLosesNothing();
    void clockOperation();
    void clockOutsideItsYears();
    void clearOperation();
    void discardAsksFirst();
};

void TestScannerOperations::readWritesFileSetsClockAndClears()
{
    ScannerFixture f;
    f.scanner.emulator.setClock(QDateTime({2026, 1, 2}, {3, 4, 5}));
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {12, 0, 59}), "MA17");
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {0, 5, 0}), "TN5");
    f.operations.setNow([] { return kNow; });

    // Default options both set the clock and clear memory; the result is true here because
    // barcodes were read and saved.
    QVERIFY(f.operations.readScanner(f.setup).valueOr(false));
    // The file starts with the SC_ID header and lists barcodes in stored order, not by time, with
    // minutes only, so the 00:05 scan stays last.
    QCOMPARE(f.scanFileBytes(), QByteArray("SC_ID:12345678\r\n"
                                           "10.12.2026 07:30 ON1234\r\n"
                                           "10.12.2026 12:00 MA17\r\n"
                                           "10.12.2026 00:05 TN5\r\n"));
    QCOMPARE(f.prompt.shown, QStringList("i Scannerspeicher wurde gelöscht"));
    QVERIFY(f.scanner.emulator.barcodes().isEmpty());
    // A two-second tolerance allows for the emulated clock running on after it was set to kNow.
    QVERIFY(qAbs(f.scanner.emulator.clock().secsTo(kNow)) <= 2);
    // Label 3 holds the clock as set; mid(8) strips the eight characters of Uhrzeit=, and the last
    // seconds digit is left open.
    const QString clockText = f.monitor.labels.at(3).mid(8);
    QVERIFY2(clockText.startsWith("11.12.2026-14:05:3"), qPrintable(clockText));
    // The first three labels show the state read before the operation: count, device id and the
    // old clock.
    QCOMPARE(f.monitor.labels.mid(0, 3),
             QStringList({"Barcodes=3", "Geräte-ID=12345678", "Uhrzeit=02.01.2026-03:04:05"}));
    QCOMPARE(f.monitor.listing.mid(0, 4), QStringList({"SC_ID:12345678", "10.12.2026 07:30 ON1234",
                                                       "10.12.2026 12:00 MA17", "10.12.2026 00:05 TN5"}));
    // After the file lines the listing reports, in order, the clock sync, the new clock and the
    // clearing.
    QCOMPARE(f.monitor.listing.mid(4),
             QStringList({"Zeitsynchronisation durchgeführt", "Scannerzeit auf " + clockText + " gesetzt",
                          "Scannerspeicher gelöscht"}));
    QSqlQuery query(f.db);
    QVERIFY(query.exec("SELECT SV_Zuletztgelesen FROM Scandev WHERE SV_ID = 1") && query.next());
    // The registered scanner's last-read time in Scandev is set to the injected current time.
    QCOMPARE(query.value(0).toString(), QString("2026-12-11 14:05:30"));
}

void TestScannerOperations::readWithoutClockOrClearing()
{
    ScannerFixture f;
    const QDateTime clock({2030, 5, 6}, {7, 8, 9});
    f.scanner.emulator.setClock(clock);
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");

    // {false, false} turns off clock setting and clearing, so the listing holds only the header
    // and the one barcode line.
    QVERIFY(f.operations.readScanner(f.setup, {false, false}).valueOr(false));
    QVERIFY(f.prompt.shown.isEmpty());
    QCOMPARE(f.scanner.emulator.barcodes().size(), 1);
    // secsTo above -3 means the emulator clock has not moved more than a few seconds past the 2030
    // value it was given.
    QVERIFY(f.scanner.emulator.clock().secsTo(clock) > -3);
    QCOMPARE(f.monitor.listing.size(), 2);
}

void TestScannerOperations::readKeepsBothClocks()
{
    ScannerFixture f;
    f.scanner.emulator.setClock(kNow.addSecs(7 * 60));
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    f.operations.setNow([] { return kNow; });

    QVERIFY(f.operations.readScanner(f.setup).valueOr(false));
    // The clock as it was read, before the read set it right.
    const auto readings = scannerReadings(f.db, kNow.date(), kNow.date());
    // The reading stores the computer time and how far the scanner clock was ahead: 7 minutes,
    // that is 420 seconds, plus up to 2 for the clock running on during the read.
    QVERIFY(readings);
    QCOMPARE(readings.value().size(), 1);
    const ScannerReading &reading = readings.value().first();
    QCOMPARE(reading.scannerId, 12345678);
    QCOMPARE(reading.computerTime, kNow);
    QVERIFY2(reading.clockAheadSeconds() >= 7 * 60 && reading.clockAheadSeconds() <= 7 * 60 + 2,
             qPrintable(QString::number(reading.clockAheadSeconds())));
    QVERIFY(qAbs(f.scanner.emulator.clock().secsTo(kNow)) <= 2);
}

void TestScannerOperations::overlongPacketsAreSkipped()
{
    ScannerFixture f;
    const QByteArray longest(95, 'X'); // a packet of 101 bytes
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), longest);
    // One byte longer than the longest accepted barcode; that record is left out of the file while
    // the read still succeeds.
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 31, 0}), longest + 'Y');

    QVERIFY(f.operations.readScanner(f.setup, {false, false}).valueOr(false));
    QCOMPARE(f.scanFileBytes(), "SC_ID:12345678\r\n10.12.2026 07:30 " + longest + "\r\n");
}

void TestScannerOperations::emptyScannerWritesNoFileButGetsClock()
{
    ScannerFixture f;
    f.scanner.emulator.setClock(QDateTime({2030, 5, 6}, {7, 8, 9}));
    f.operations.setNow([] { return kNow; });

    const tekvora::app::Result<bool> read = f.operations.readScanner(f.setup);
    // With no barcodes the read returns false and writes no file, but the clock is still set and
    // memory is not cleared.
    QVERIFY(!read.valueOr(false));
    QVERIFY(!QFile::exists(f.setup.scanFile));
    QCOMPARE(f.shown(read), QStringList("i Scanner enthält keine Barcodes!"));
    QVERIFY(qAbs(f.scanner.emulator.clock().secsTo(kNow)) <= 2);
    QCOMPARE(f.monitor.listing.at(1), QString("Zeitsynchronisation durchgeführt"));
    QVERIFY(!f.monitor.listing.contains("Scannerspeicher gelöscht"));
}

void TestScannerOperations::unregisteredScannerIsRefused()
{
    ScannerFixture f;
    f.scanner.emulator.setDeviceId(QByteArray::fromHex("0000000000000777"));
    const QDateTime clock({2030, 5, 6}, {7, 8, 9});
    f.scanner.emulator.setClock(clock);
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");

    const tekvora::app::Result<bool> read = f.operations.readScanner(f.setup);
    QVERIFY(!read.valueOr(false));
    // The refusal shows the id with leading zeros dropped, 777, and comes before any file, clock
    // or memory change.
    QCOMPARE(f.shown(read), QStringList("! Dieser Scanner ist noch nicht in Ihrer Scannerverwaltung registriert!\r"
                                        "Sie können keine Barcode-Daten verarbeiten, bevor der Scanner erfasst wurde.\r"
                                        "Die eingelesene Scanner-ID ist:777"));
    QVERIFY(!QFile::exists(f.setup.scanFile));
    QCOMPARE(f.scanner.emulator.barcodes().size(), 1);
    QVERIFY(f.scanner.emulator.clock().secsTo(clock) > -3);
}

void TestScannerOperations::existingScanFileIsNeverOverwritten()
{
    ScannerFixture f;
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    QFile file(f.setup.scanFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SC_ID:12345678\r\n");
    file.close();

    const tekvora::app::Result<bool> read = f.operations.readScanner(f.setup);
    QVERIFY(!read.valueOr(false));
    // The existing scan file is kept byte for byte, nothing is cleared from the scanner, and one
    // message explains the refusal.
    QCOMPARE(f.scanFileBytes(), QByteArray("SC_ID:12345678\r\n"));
    QCOMPARE(f.scanner.emulator.barcodes().size(), 1);
    QCOMPARE(f.shown(read).size(), 1);
}

void TestScannerOperations::badPortStopsBeforeTheDevice_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("operation");
    // Each out-of-range port, 0 and 17, is tried with each operation: 0 read, 1 clear, 2 clock.
    for (const char *port : {"0", "17"}) {
        QTest::addRow("read at %s", port) << port << 0;
        QTest::addRow("clear at %s", port) << port << 1;
        QTest::addRow("clock at %s", port) << port << 2;
    }
}

void TestScannerOperations::badPortStopsBeforeTheDevice()
{
    QFETCH(QString, port);
    QFETCH(int, operation);
    ScannerFixture f;
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    const QDateTime clock({2030, 5, 6}, {7, 8, 9});
    f.scanner.emulator.setClock(clock);
    f.setup.portField = port;
    // Detection returns the emulator's path, so only the range check on the port field can stop
    // the operation.
    f.setup.detectPorts = [&] { return QStringList(f.scanner.devicePath()); };

    // readScanner's result is reduced through error() to the same Result<> type the other two
    // operations return.
    const tekvora::app::Result<> done = operation == 0   ? f.operations.readScanner(f.setup).error()
                                        : operation == 1 ? f.operations.clearMemory(f.setup)
                                                         : f.operations.setClock(f.setup);
    QVERIFY(!done);
    QCOMPARE(f.shown(done), QStringList("! Gültige Port-Werte sind \"1\" .. \"16\""));
    QCOMPARE(f.scanner.emulator.barcodes().size(), 1);
    QVERIFY(f.scanner.emulator.clock().secsTo(clock) > -3);
}

void TestScannerOperations::misbehavingScannerLosesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");

    // Each fault maps to an error stage and code: no answer and a too-slow answer both give Init
    // -2, a bad checksum -3, a short answer -4, and a refusal surfaces at ReadData as -5.
    QTest::addRow("silent") << Fault::Silent << "! Fehler Init:-2\rDer Scanner antwortet nicht.";
    QTest::addRow("crc") << Fault::Crc << "! Fehler Init:-3\rDie Antwort des Scanners ist gestört (Prüfsummenfehler).";
    QTest::addRow("short") << Fault::Short << "! Fehler Init:-4\rDie Antwort des Scanners ist unvollständig.";
    QTest::addRow("slow") << Fault::Slow << "! Fehler Init:-2\rDer Scanner antwortet nicht.";
    QTest::addRow("negative") << Fault::Negative << "! Fehler ReadData:-5\rDer Scanner hat die Anfrage abgelehnt.";
}

void TestScannerOperations::misbehavingScannerLosesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    ScannerFixture f;
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    f.scanner.emulator.setFault(fault);

    const tekvora::app::Result<bool> read = f.operations.readScanner(f.setup);
    QVERIFY(!read.valueOr(false));
    QCOMPARE(f.shown(read), QStringList(message));
    QVERIFY(!QFile::exists(f.setup.scanFile));
    QCOMPARE(f.scanner.emulator.barcodes().size(), 1);
}

void TestScannerOperations::clockOperation()
{
    ScannerFixture f;
    const QDateTime last({2099, 12, 31}, {23, 59, 59});
    f.operations.setNow([&] { return last; });

    QVERIFY(f.operations.setClock(f.setup));
    // The first two labels appear with empty values before the device answers, then with the count
    // and id it reported.
    QCOMPARE(f.monitor.labels.mid(0, 4), QStringList({"Barcodes=", "Geräte-ID=", "Barcodes=0", "Geräte-ID=12345678"}));
    QCOMPARE(f.prompt.shown.size(), 1);
    // The last second of 2099 may tick into 2100 while the clock is being set, so either text is
    // accepted.
    QVERIFY2(f.prompt.shown.first().startsWith("i Uhrzeit wurde auf 31.12.2099-23:59:59 gesetzt")
                 || f.prompt.shown.first().startsWith("i Uhrzeit wurde auf 01.01.2100-00:00:00 gesetzt"),
             qPrintable(f.prompt.shown.first()));

    f.prompt.shown.clear();
    f.scanner.emulator.setFault(Fault::Negative);
    const tekvora::app::Result<> refused = f.operations.setClock(f.setup);
    QVERIFY(!refused);
    QCOMPARE(f.shown(refused), QStringList("! Fehler ReadData:-5\rDer Scanner hat die Anfrage abgelehnt."));
}

void TestScannerOperations::clockOutsideItsYears()
{
    ScannerFixture f;
    const QDateTime clock({2030, 5, 6}, {7, 8, 9});
    f.scanner.emulator.setClock(clock);
    f.operations.setNow([] { return QDateTime({2256, 1, 1}, {0, 0, 0}); });

    // Years outside 2000 to 2255 cannot be stored on the device, so 2256 is refused before writing
    // and the old clock stays.
    const tekvora::app::Result<> refused = f.operations.setClock(f.setup);
    QVERIFY(!refused);
    QCOMPARE(f.shown(refused), QStringList("! Fehler bei Bereichsprüfung: die Uhrzeit 01.01.2256 00:00:00 passt nicht "
                                           "in den Scanner (Jahre 2000 bis 2255)."));
    QVERIFY(f.scanner.emulator.clock().secsTo(clock) > -3);
}

void TestScannerOperations::clearOperation()
{
    ScannerFixture f;
    const tekvora::app::Result<> empty = f.operations.clearMemory(f.setup);
    // Clearing an empty memory is reported as an error, not as success.
    QVERIFY(!empty);
    QCOMPARE(f.shown(empty), QStringList("! Keine Barcodes gespeichert!"));

    f.prompt.shown.clear();
    f.scanner.emulator.addBarcode(QDateTime({2026, 12, 10}, {7, 30, 12}), "ON1234");
    QVERIFY(f.operations.clearMemory(f.setup));
    QCOMPARE(f.prompt.shown, QStringList("i Scannerspeicher wurde gelöscht"));
    // The labels record one barcode before clearing and none after, with the device id written
    // last.
    QCOMPARE(f.monitor.labels.last(), QString("Geräte-ID=12345678"));
    QVERIFY(f.monitor.labels.contains("Barcodes=1"));
    QVERIFY(f.monitor.labels.contains("Barcodes=0"));
}

void TestScannerOperations::discardAsksFirst()
{
    ScannerFixture f;
    QFile file(f.setup.scanFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Answers are taken in order: the first refusal keeps the file and returns false, the second
    // agreement deletes it, and the question is shown both times.
    f.prompt.answers << false << true;
    QVERIFY(!discardScanFile(f.setup.scanFile, f.prompt).valueOr(true));
    QVERIFY(QFile::exists(f.setup.scanFile));
    QVERIFY(discardScanFile(f.setup.scanFile, f.prompt).valueOr(false));
    QVERIFY(!QFile::exists(f.setup.scanFile));
    QCOMPARE(f.prompt.shown, QStringList(2, "? Wollen Sie die Importdatei wirklich löschen?"));
}

QTEST_GUILESS_MAIN(TestScannerOperations)
#include "TestScannerOperations.moc"
