/*
 * Tests the live path of the demo, from a scan to the statistics. initTestCase creates a demo
 * client with no history and opens the main database that the dialogs and count() use. One test
 * checks which scans liveShiftScans creates for different times of day. The other starts the
 * emulated scanner, reads and processes its scans in the scanner dialog, then checks and posts
 * them in the posting dialog. It then checks that the raw table is empty and the live crew's
 * visits appear, all on today's tour date.
 */
#include "app/ClientDirs.h"
#include "app/ClientSetup.h"
#include "app/PrivateDir.h"
#include "app/ProgressSink.h"
#include "db/Database.h"
#include "db/UpgradeProgress.h"
#include "demo/DemoCatalog.h"
#include "demo/DemoClient.h"
#include "demo/LiveScanner.h"
#include "posting/ui/TF_ScanImp.h"
#include "scanner/ScanFile.h"
#include "scanner/ScanSettings.h"
#include "scanner/ui/TF_Scanner.h"
#include "support/PresetPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tekvora;
using namespace tekvora::demo;

/// The demo's road of one scan, live: the emulated scanner holds today's shift of the live crew; the scanner
/// dialog reads and processes it and the posting dialog checks and posts it into the statistics.
class TestDemoLiveScanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void liveShiftEndsBeforeNow_data();
    void liveShiftEndsBeforeNow();
    void readProcessAndPost();

private:
    // Returns the first column of the first row. It returns -1 if the query fails or has no rows,
    // so a failure shows up as a wrong count.
    int count(const QString &sql) const
    {
        QSqlQuery query(db::database());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    QTemporaryDir m_temp;
    app::ClientDirs m_dirs;
    app::PrivateDir m_privateDir;
    test::PresetPrompt m_prompt;
};

void TestDemoLiveScanner::initTestCase()
{
    m_dirs = app::ClientDirs(m_temp.path() + "/tekvora-demo/", 1, m_temp.path() + "/settings/");
    QVERIFY(claimDemoRoot(m_dirs.root(), 1).ok());
    // The sentinel entry makes a failed preparation give a non-empty list. Success must give an
    // empty list.
    QVERIFY(app::prepareClientDirs(m_dirs, m_privateDir, m_prompt).valueOr({QStringLiteral("failed")}).isEmpty());
    db::UpgradeProgress upgrade;
    app::ProgressSink progress;
    // No history: the live shift is all the statistics will hold.
    const app::Result<DemoSummary> filled = setUpDemoClient(m_dirs, m_privateDir, *readDemoMarker(m_dirs.root()),
                                                            {QDate::currentDate(), QDate::currentDate().addDays(-1)},
                                                            QStringLiteral("v1.31 [036]"), m_prompt, upgrade, progress);
    QVERIFY2(filled.ok(), qPrintable(filled.errorText()));
    QVERIFY(db::openMainDatabase(m_dirs.dataDir()));
}

void TestDemoLiveScanner::cleanupTestCase()
{
    db::closeDatabase();
}

void TestDemoLiveScanner::liveShiftEndsBeforeNow_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QTime>("firstScanNotBefore");

    const QDate wednesday(2026, 3, 4);
    // Each row gives a current time and the earliest time of day the first scan may have. The
    // expected first scan is not before 05:30 in the afternoon and on the Sunday row, and from
    // midnight on the morning and past-midnight rows.
    QTest::addRow("afternoon: as planned") << QDateTime(wednesday, {15, 0}) << QTime(5, 30);
    QTest::addRow("morning: moved earlier") << QDateTime(wednesday, {8, 0}) << QTime(0, 0);
    QTest::addRow("Sunday: Friday's plan") << QDateTime(QDate(2026, 3, 8), {16, 0}) << QTime(5, 30);
    QTest::addRow("past midnight: from midnight") << QDateTime(wednesday, {0, 30}) << QTime(0, 0);
}

void TestDemoLiveScanner::liveShiftEndsBeforeNow()
{
    QFETCH(QDateTime, now);
    QFETCH(QTime, firstScanNotBefore);
    const QList<DemoScan> scans = liveShiftScans(demoCatalog(), 1, now);
    QVERIFY(scans.size() > 20);
    // The shift is always dated on the current date, including the Sunday row, which uses Friday's
    // plan.
    QCOMPARE(scans.first().time.date(), now.date());
    QVERIFY(scans.first().time.time() >= firstScanNotBefore);
    // The last scan must be at least 120 seconds before the current time. This is only checked
    // after 03:00, so the past-midnight row is not checked.
    if (now.time() > QTime(3, 0))
        QVERIFY2(scans.last().time <= now.addSecs(-120), qPrintable(scans.last().time.toString()));
    QCOMPARE(scans.first().barcode.left(2), QByteArray("ON"));
    QCOMPARE(scans.last().barcode, QByteArray("MD1000"));
}

void TestDemoLiveScanner::readProcessAndPost()
{
    const DemoCatalog &catalog = demoCatalog();
    const QDateTime now = QDateTime::currentDateTime();
    LiveScanner live;
    // start() writes the device it opened into the client's scan settings as the port. The scanner
    // dialog then reads it from there.
    const app::Result<QString> device = live.start(QStringLiteral(TEKVORA_SCANNER_EMU), m_dirs, catalog, 1, now);
    QVERIFY2(device.ok(), qPrintable(device.errorText()));
    const scanner::ScanSettings settings =
        scanner::loadScanSettings(scanner::scanSettingsPath(m_dirs.scanDir()), {}).valueOr({});
    QCOMPARE(settings.port, device.value());
    // The expected number of scans is computed again from the same catalog, seed and time.
    const int scans = int(liveShiftScans(catalog, 1, now).size());

    {
        scanner::TF_Scanner dialog(db::database(), m_dirs, m_prompt);
        dialog.show();
        QCOMPARE(dialog.findChild<QLineEdit *>("edPort")->text(), device.value());
        dialog.findChild<QPushButton *>("btnReadScanner")->click();
        QFile scanFile(scanner::scanFilePath(m_dirs.scanDir()));
        QVERIFY2(scanFile.open(QIODevice::ReadOnly), qPrintable(m_prompt.shown.join('\n')));
        // The scan file has one CRLF-terminated line per scan plus one more.
        QCOMPARE(scanFile.readAll().count("\r\n"), scans + 1);
        scanFile.close();
        // Read and then cleared, as the dialog's two ticked options ask.
        QVERIFY(m_prompt.shown.contains("i Scannerspeicher wurde gelöscht"));
        dialog.findChild<QPushButton *>("btnProcessImport")->click();
        // Processing moves the raw scan file into the Scanimp table, so the file must be gone and
        // the record count in the label must be above zero.
        QVERIFY(!QFile::exists(scanner::scanFilePath(m_dirs.scanDir())));
        QVERIFY(dialog.findChild<QLabel *>("lblRecords")->text().toInt() > 0);
    }
    QVERIFY2(count("SELECT count(*) FROM Scanimp") > 0, qPrintable(m_prompt.shown.join('\n')));

    {
        posting::TF_ScanImp dialog(db::database(), m_dirs, m_prompt);
        dialog.show();
        dialog.findChild<QPushButton *>("btnCheck")->click();
        // Check must run before Post. After posting, Scanimp must be empty.
        dialog.findChild<QPushButton *>("btnPost")->click();
    }
    QCOMPARE(count("SELECT count(*) FROM Scanimp"), 0);
    const QString liveScanner = QString::number(crewScannerId(catalog.crews[catalog.liveCrew]));
    QVERIFY(count("SELECT count(*) FROM MdeObj WHERE SC_ScannerID = " + liveScanner) > 2);
    QCOMPARE(
        count("SELECT count(*) FROM MdeObj WHERE SC_TourDate <> '" + now.date().toString(Qt::ISODate) + " 00:00:00'"),
        0);
    QVERIFY(count("SELECT count(*) FROM MdePJ WHERE SC_TaetigNr > 0") > 10);
    QVERIFY(m_prompt.shown.contains("i Datenübernahme beendet"));

    live.stop();
}

QTEST_MAIN(TestDemoLiveScanner)
#include "TestDemoLiveScanner.moc"
