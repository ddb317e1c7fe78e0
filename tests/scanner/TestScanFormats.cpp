/*
 * Table-driven checks of the scanner's text formats. They cover turning an 8-byte device id into
 * text and then a number, parsing the scanner's 12-hour time stamps, and formatting a scan-file
 * line, an archive file name and the clock display.
 */
#include "scanner/ScanFile.h"
#include "scanner/TimeStampText.h"
#include "scanner/ScannerId.h"

#include <QTest>

using namespace tekvora::scanner;

class TestScanFormats : public QObject
{
    Q_OBJECT

private slots:
    void scannerId_data();
    void scannerId();
    void timeStampText_data();
    void timeStampText();
    void scanLineAndArchiveName();
};

void TestScanFormats::scannerId_data()
{
    QTest::addColumn<QByteArray>("deviceId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id");

    // deviceIdText writes the bytes as hex and drops leading zeros, but keeps at least eight
    // digits; scannerIdOf then reads that text as decimal, so 00000042 gives 42 and any hex letter
    // gives 0.
    QTest::addRow("eight digits left") << QByteArray::fromHex("0000000012345678") << "12345678" << qint64(12345678);
    QTest::addRow("zeros kept at eight") << QByteArray::fromHex("0000000000000042") << "00000042" << qint64(42);
    QTest::addRow("longer than eight") << QByteArray::fromHex("0000000123456789") << "123456789" << qint64(123456789);
    QTest::addRow("letter gives 0") << QByteArray::fromHex("000000000A0B0C0D") << "0A0B0C0D" << qint64(0);
    QTest::addRow("all sixteen") << QByteArray::fromHex("1000000000000001") << "1000000000000001"
                                 << qint64(1000000000000001);
}

void TestScanFormats::scannerId()
{
    QFETCH(QByteArray, deviceId);
    QFETCH(QString, text);
    QFETCH(qint64, id);
    QCOMPARE(deviceIdText(deviceId), text);
    QCOMPARE(scannerIdOf(text), id);
}

void TestScanFormats::timeStampText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time");

    // Text is hh:mm:ss AM/PM MM/DD/YY, with two-digit years read as 20YY; 12 AM maps to hour 0 and
    // 12 PM stays 12, while other PM hours add 12, so 01 PM becomes 13.
    QTest::addRow("12 AM is midnight") << "12:00:00 AM 03/05/24" << QDateTime({2024, 3, 5}, {0, 0, 0});
    QTest::addRow("12:30 AM") << "12:30:15 AM 03/05/24" << QDateTime({2024, 3, 5}, {0, 30, 15});
    QTest::addRow("11:59 AM") << "11:59:59 AM 03/05/24" << QDateTime({2024, 3, 5}, {11, 59, 59});
    QTest::addRow("12 PM is noon") << "12:00:00 PM 03/05/24" << QDateTime({2024, 3, 5}, {12, 0, 0});
    QTest::addRow("12:01 PM") << "12:01:00 PM 03/05/24" << QDateTime({2024, 3, 5}, {12, 1, 0});
    QTest::addRow("01 PM") << "01:07:09 PM 12/31/24" << QDateTime({2024, 12, 31}, {13, 7, 9});
    QTest::addRow("11:59 PM") << "11:59:59 PM 12/31/99" << QDateTime({2099, 12, 31}, {23, 59, 59});
    QTest::addRow("24-hour text stays") << "18:20:00    06/01/24" << QDateTime({2024, 6, 1}, {18, 20, 0});
    // Missing date parts default to year 2000, month 1 and day 1; an impossible date such as 30
    // February yields 1899-12-30 00:00.
    QTest::addRow("no date parts") << "08:15:00 AM" << QDateTime({2000, 1, 1}, {8, 15, 0});
    QTest::addRow("month only") << "08:15:00 AM 07" << QDateTime({2000, 7, 1}, {8, 15, 0});
    QTest::addRow("invalid date") << "08:15:00 AM 02/30/24" << QDateTime({1899, 12, 30}, {0, 0});
    QTest::addRow("empty") << "" << QDateTime({1899, 12, 30}, {0, 0});
    // The program's Trim: control characters go, a no-break space is no blank.
    QTest::addRow("control character trimmed") << "\x1a"
                                                  "8:15:00 AM 07/\x1a"
                                                  "1/24"
                                               << QDateTime({2024, 7, 1}, {8, 15, 0});
    // The control-character row splits its literal after each \x1a so the escape cannot swallow
    // the hex digits 8 and 1 that follow. In this row a leading no-break space is not trimmed, so
    // parsing fails and returns the fallback value.
    QTest::addRow("no-break space kept") << QStringLiteral("\u00a08:15:00 AM 07/01/24")
                                         << QDateTime({1899, 12, 30}, {0, 0});
}

void TestScanFormats::timeStampText()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    QCOMPARE(parseTimeStampText(text), time);
}

void TestScanFormats::scanLineAndArchiveName()
{
    // scanLine drops the seconds without rounding, so 07:08:59 becomes 07:08; the archive name
    // joins the scanner number with date and time in dashed form.
    QCOMPARE(scanLine(QDateTime({2024, 3, 5}, {7, 8, 59}), "ON1234"), QByteArray("05.03.2024 07:08 ON1234"));
    QCOMPARE(scanFileArchiveName(42, QDateTime({2024, 3, 5}, {7, 8, 9})), QString("Sc42_2024-03-05_07-08-09.SOF"));
    QCOMPARE(clockDisplayText(QDateTime({2099, 12, 31}, {23, 59, 59})), QString("31.12.2099-23:59:59"));
}

QTEST_GUILESS_MAIN(TestScanFormats)
#include "TestScanFormats.moc"
