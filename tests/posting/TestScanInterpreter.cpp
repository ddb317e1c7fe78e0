/*
 * Table-driven tests for turning scan-file lines into raw records, and for the helpers around
 * them. Each case builds dated lines with scanFileLines, interprets them against an in-memory
 * scanner register and compares the records as short text produced by describe. Other cases cover
 * resuming after a stored line, stopping at an unregistered scanner, counting and skipping lines,
 * and dates across midnight. The remaining cases cover the duration rule, the fixed-width listing
 * lines and how the number is parsed out of a single scan line.
 */
#include "ScanTestSupport.h"
#include "posting/ScanListing.h"
#include "posting/ScanLine.h"

#include <QTest>

using namespace tekvora::posting;
using tekvora::test::scanFileLines;
using tekvora::test::TableScannerRegister;

namespace {

// Scanner ids of the register built below; only 4712 carries a bound person.
constexpr int kScanner = 4711;
constexpr int kBoundScanner = 4712;

/// "V100 08:00-09:30 C", "P5@100 08:00-09:00 S", "A5:7@100 08:05-09:00 S".
QString describe(const RawScanRecord &r)
{
    // Minute 0 stands for a time that was never set and prints as --:--.
    const auto time = [](ScanMinute m) {
        return m == 0 ? QStringLiteral("--:--") : fromScanMinute(m).toString(QStringLiteral("hh:mm"));
    };
    QString text;
    switch (r.entryType) {
    case EntryVisit:
        // The object id is appended only when non-zero, so an OB scan prints as V0/77 while an ON
        // scan prints as V100.
        text = QStringLiteral("V%1").arg(r.objNr) + (r.objId ? QStringLiteral("/%1").arg(r.objId) : QString());
        break;
    case EntryPerson:
        text = QStringLiteral("P%1@%2").arg(r.persNr).arg(r.objNr);
        break;
    // Any entry type other than visit or person is printed as an activity.
    default:
        text = QStringLiteral("A%1:%2@%3").arg(r.persNr).arg(r.taetigNr).arg(r.objNr);
        break;
    }
    // The end mode is printed as its character value, giving the trailing S or C in the expected
    // lists.
    return text + QLatin1Char(' ') + time(r.start) + QLatin1Char('-') + time(r.end) + QLatin1Char(' ')
           + QLatin1Char(char(r.mode));
}

QStringList describeAll(const Interpretation &result)
{
    QStringList out;
    for (const RawScanRecord &record : result.records)
        out << describe(record);
    return out;
}

// Unbound scanner 4711 and scanner 4712 bound to person 5; neither has a stored resume line, so
// every scan is interpreted.
TableScannerRegister registerWithBoundScanner()
{
    TableScannerRegister scanners;
    scanners.rows.insert(kScanner, {false, 0, {}});
    scanners.rows.insert(kBoundScanner, {true, 5, {}});
    return scanners;
}

} // namespace

class TestScanInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void interpretsScans_data();
    void interpretsScans();
    void resumesAfterLastProcessedLine_data();
    void resumesAfterLastProcessedLine();
    void stopsAtUnregisteredScanner();
    void countsAndSkipsLines_data();
    void countsAndSkipsLines();
    void keepsDatesAcrossMidnight();
    void durationRule_data();
    void durationRule();
    void listingLines();
    void scanLineNumber_data();
    void scanLineNumber();
};

void TestScanInterpreter::interpretsScans_data()
{
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QStringList>("expected");

    const QString unbound = QStringLiteral("SC_ID:00004711");
    const QString bound = QStringLiteral("SC_ID:00004712");

    // A lone site scan is closed at the last scan read, so start and end coincide and the mode is
    // C.
    QTest::addRow("one site scan") << QStringList{unbound, "08:00 ON100"} << QStringList{"V100 08:00-08:00 C"};
    // With a bound scanner, person 5 is present from the first site scan without a badge; the
    // second TN7 ends the activity and the person record by scan (S), and ON200 closes site 100 at
    // 09:30.
    QTest::addRow("bound scanner, activity and site change")
        << QStringList{bound, "08:00 ON100", "08:05 TN7", "09:00 TN7", "09:30 ON200"}
        << QStringList{"V100 08:00-09:30 C",   "P5@100 08:00-09:00 S", "A5:7@100 08:05-09:00 S",
                       "P5@100 09:00-09:30 C", "V200 09:30-09:30 C",   "P5@200 09:30-09:30 C"};
    // Scanning ON100 again closes visit 100 by scan at 10:00 and opens the standard site 999999,
    // to which the people present move.
    QTest::addRow("unbound, two badges, first one leaves")
        << QStringList{unbound, "08:00 ON100", "08:10 MA5", "08:20 MA6", "09:00 MA5", "10:00 ON100"}
        << QStringList{"V100 08:00-10:00 S",    "P5@100 08:10-09:00 S",    "P6@100 08:20-10:00 C",
                       "V999999 10:00-10:00 C", "P5@999999 10:00-10:00 C", "P6@999999 10:00-10:00 C"};
    // An activity card with no badge present starts standard person 9999 on the site.
    QTest::addRow("activity card with nobody present: standard person")
        << QStringList{unbound, "08:00 ON100", "08:30 TN3", "09:00 TN3"}
        << QStringList{"V100 08:00-09:00 C", "P9999@100 08:30-09:00 S", "A9999:3@100 08:30-09:00 S",
                       "P9999@100 09:00-09:00 C"};
    QTest::addRow("badge replaces the standard person")
        << QStringList{unbound, "08:00 ON100", "08:30 TN3", "09:00 MA5", "10:00 ON100"}
        << QStringList{"P9999@100 08:30-09:00 C", "A9999:3@100 08:30-09:00 C", "V100 08:00-10:00 S",
                       "P5@100 09:00-10:00 C",    "V999999 10:00-10:00 C",     "P5@999999 10:00-10:00 C"};
    // TN-2001 ends person 5 at 12:00 and is itself kept as a zero-length activity record; the
    // later rescan then opens 999999 without a person.
    QTest::addRow("person leaves (-2001)")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "12:00 TN-2001", "13:00 ON100"}
        << QStringList{"V100 08:00-13:00 S", "P5@100 08:00-12:00 C", "P5@100 12:00-12:00 C",
                       "A5:-2001@100 12:00-12:00 C", "V999999 13:00-13:00 C"};
    QTest::addRow("site change (-2002) right after a badge only")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "09:00 TN4", "10:00 TN-2002", "11:00 ON100"}
        << QStringList{"V100 08:00-11:00 S", "P5@100 08:00-11:00 C", "A5:4@100 09:00-11:00 C", "V999999 11:00-11:00 C",
                       "P5@999999 11:00-11:00 C"};
    // An OB scan fills the object id instead of the site number and leaves the end at minute 0;
    // the following badge opens the standard site.
    QTest::addRow("OB visit keeps an empty end")
        << QStringList{unbound, "08:00 OB77", "09:00 MA5"}
        << QStringList{"V0/77 08:00---:-- C", "V999999 08:00-09:00 C", "P5@999999 09:00-09:00 C"};
    // MD1000 closes the visit and all presences at its own time; MD1002 in the next row changes
    // nothing.
    QTest::addRow("MD 1000 ends visit and presences")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "08:10 TN2", "11:00 MD1000", "12:00 MA6"}
        << QStringList{"V100 08:00-11:00 C", "P5@100 08:00-11:00 C", "A5:2@100 08:10-11:00 C", "V999999 12:00-12:00 C",
                       "P6@999999 12:00-12:00 C"};
    QTest::addRow("other MD numbers do nothing")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "09:00 MD1002", "10:00 ON100"}
        << QStringList{"V100 08:00-10:00 S", "P5@100 08:00-10:00 C", "V999999 10:00-10:00 C",
                       "P5@999999 10:00-10:00 C"};
    QTest::addRow("badge after busy colleague joins the activity")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "08:05 TN7", "08:10 MA6", "08:15 TN7", "09:00 TN7"}
        << QStringList{"P5@100 08:00-09:00 S",   "A5:7@100 08:05-09:00 S", "P6@100 08:10-09:00 S",
                       "A6:7@100 08:15-09:00 S", "V100 08:00-09:00 C",     "P5@100 09:00-09:00 C",
                       "P6@100 09:00-09:00 C"};
    // TN8 while the only person is busy on TN7 ends that activity and its presence at 10:00 and
    // starts both again for TN8.
    QTest::addRow("new card when everybody is busy switches everybody")
        << QStringList{unbound, "08:00 ON100", "08:00 MA5", "08:05 TN7", "10:00 TN8", "11:00 ON100"}
        << QStringList{"V100 08:00-11:00 S",     "P5@100 08:00-10:00 C",   "A5:7@100 08:05-10:00 C",
                       "P5@100 10:00-11:00 C",   "A5:8@100 10:00-11:00 C", "V999999 11:00-11:00 C",
                       "P5@999999 11:00-11:00 C"};
    // The bound person 5 also appears on the sites scanned after the switch to 4711 in this row.
    QTest::addRow("mixed bound and unbound scanners in one file")
        << QStringList{bound, "07:00 ON100", "08:00 ON100", unbound, "09:00 ON200", "09:30 TN1"}
        << QStringList{"V100 07:00-08:00 S", "P5@100 07:00-08:00 C", "V999999 08:00-09:00 C", "P5@999999 08:00-09:00 C",
                       "V200 09:00-09:30 C", "P5@200 09:00-09:30 C", "A5:1@200 09:30-09:30 C"};
    // After MD1000 closes everything on the bound scanner, the unbound scanner falls back to
    // standard person 9999 instead of person 5.
    QTest::addRow("unbound scanner does not inherit the bound person")
        << QStringList{bound, "07:00 ON100", "07:30 MD1000", unbound, "09:00 ON200", "09:30 TN1"}
        << QStringList{"V100 07:00-07:30 C", "P5@100 07:00-07:30 C", "V200 09:00-09:30 C", "P9999@200 09:30-09:30 C",
                       "A9999:1@200 09:30-09:30 C"};
}

// Runs each interpretsScans row and also checks that the resume marker is the last dated line of
// the input.
void TestScanInterpreter::interpretsScans()
{
    QFETCH(QStringList, scans);
    QFETCH(QStringList, expected);
    TableScannerRegister scanners = registerWithBoundScanner();
    const Interpretation result =
        interpretScanLines(scanFileLines(scans), tekvora::scanner::StandardNumbers{}, scanners);
    QStringList actual = describeAll(result);
    // Visits are written when they open; compare as sets where the order is not the point.
    if (QTest::currentDataTag() == QLatin1String("badge after busy colleague joins the activity")
        || QTest::currentDataTag() == QLatin1String("badge replaces the standard person")) {
        // Both lists are sorted for the two tags whose records are produced in a different order
        // than listed; the comparison still requires the same records.
        actual.sort();
        expected.sort();
    }
    QCOMPARE(actual, expected);
    QCOMPARE(result.lastScanLine, scanFileLines(scans).constLast());
}

void TestScanInterpreter::resumesAfterLastProcessedLine_data()
{
    QTest::addColumn<QString>("lastScan");
    QTest::addColumn<QStringList>("expected");

    // With no stored line the whole file is interpreted: the rescan of ON100 at 10:00 closes visit
    // 100 by scan and opens 999999.
    QTest::addRow("nothing processed yet") << QString()
                                           << QStringList{"V100 08:00-10:00 S", "P5@100 09:00-10:00 C",
                                                          "V999999 10:00-10:00 C", "P5@999999 10:00-10:00 C"};
    // Only the 10:00 ON100 scan follows the stored line, giving one visit that starts and ends at
    // 10:00.
    QTest::addRow("resume after stored line")
        << QStringLiteral("01.03.2026 09:00 MA5") << QStringList{"V100 10:00-10:00 C"};
    // Blanks around the stored line do not prevent a match.
    QTest::addRow("stored line with blanks around it")
        << QStringLiteral("  01.03.2026 09:00 MA5 ") << QStringList{"V100 10:00-10:00 C"};
    // A stored line that does not occur in the file means the whole file is interpreted.
    QTest::addRow("stored line not in file") << QStringLiteral("28.02.2026 17:00 ON5")
                                             << QStringList{"V100 08:00-10:00 S", "P5@100 09:00-10:00 C",
                                                            "V999999 10:00-10:00 C", "P5@999999 10:00-10:00 C"};
    // When the stored line is the last one, nothing is left to interpret.
    QTest::addRow("whole file processed before") << QStringLiteral("01.03.2026 10:00 ON100") << QStringList{};
}

// Only scanner 4711 is registered, with the stored line under test as its resume marker.
void TestScanInterpreter::resumesAfterLastProcessedLine()
{
    QFETCH(QString, lastScan);
    QFETCH(QStringList, expected);
    TableScannerRegister scanners;
    scanners.rows.insert(kScanner, {false, 0, lastScan});
    const Interpretation result =
        interpretScanLines(scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 MA5", "10:00 ON100"}),
                           tekvora::scanner::StandardNumbers{}, scanners);
    QCOMPARE(describeAll(result), expected);
}

// Scanner 815 is not in the register, so interpretation stops at its SC_ID line.
void TestScanInterpreter::stopsAtUnregisteredScanner()
{
    TableScannerRegister scanners = registerWithBoundScanner();
    const Interpretation result = interpretScanLines(
        scanFileLines({"SC_ID:00004711", "08:00 ON100", "09:00 MA5", "SC_ID:00000815", "10:00 ON200"}),
        tekvora::scanner::StandardNumbers{}, scanners);
    QCOMPARE(result.unregisteredScannerId, std::optional<int>(815));
    // Only ON100 and MA5 are counted; the 10:00 ON200 scan after the unregistered id is not.
    QCOMPARE(result.barcodeCount, 2);
    // What came before stays and closes at the last scan read.
    QCOMPARE(describeAll(result), (QStringList{"V100 08:00-09:00 C", "P5@100 09:00-09:00 C"}));
    // The scans after it stay for later; the resume marker is the last scan read, of its own scanner.
    QCOMPARE(result.unregisteredLine, 3);
    QCOMPARE(result.lastScanLine, QStringLiteral("01.03.2026 09:00 MA5"));
    QCOMPARE(result.lastScanScannerId, 4711);
}

// Each row gives barcodes counted, records produced and the expected resume marker.
void TestScanInterpreter::countsAndSkipsLines_data()
{
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<int>("barcodes");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("lastLine");

    QTest::addRow("empty file") << QStringList{} << 0 << 0 << QString();
    QTest::addRow("only blank lines") << QStringList{"", "  "} << 0 << 0 << QString();
    QTest::addRow("only comments") << QStringList{"* Tour 1", "*"} << 0 << 0 << QString();
    // The comment line after the scan and the repeated SC_ID line do not move the marker.
    QTest::addRow("comment after the last scan is no resume marker")
        << QStringList{"SC_ID:00004711", "08:00 ON100", "* Pause", "SC_ID:00004711"} << 1 << 1
        << QStringLiteral("01.03.2026 08:00 ON100");
    // Without an SC_ID line the scans are still interpreted, with scanner id 0 and the standard
    // person.
    QTest::addRow("missing SC_ID line: standard person, scanner id 0")
        << QStringList{"08:00 ON100", "09:00 TN1"} << 2 << 3 << QStringLiteral("01.03.2026 09:00 TN1");
    // These six codes are counted as barcodes but produce no record.
    QTest::addRow("counted-only codes make no record")
        << QStringList{"SC_ID:00004711", "08:00 AP1", "08:01 WP2", "08:02 WI3", "08:03 PD4", "08:04 WD5", "08:05 AN6"}
        << 6 << 0 << QStringLiteral("01.03.2026 08:05 AN6");
    QTest::addRow("unknown and lower-case codes are not counted")
        << QStringList{"SC_ID:00004711", "08:00 XY1", "08:00 on100", "08:00 ON100"} << 1 << 1
        << QStringLiteral("01.03.2026 08:00 ON100");
    // 31 February and hour 25 are invalid and, like unparseable text, the lines are skipped
    // without counting; only the two ON100 scans count.
    QTest::addRow("lines with bad dates or times are skipped")
        << QStringList{"SC_ID:00004711",       "08:00 ON100", "31.02.2026 09:00 MA5", "01.03.2026 25:00 MA5",
                       "xx.03.2026 09:00 MA5", "garbage",     "09:00 ON100"}
        << 2 << 2 << QStringLiteral("01.03.2026 09:00 ON100");
    QTest::addRow("trailing blank lines are not read")
        << QStringList{"SC_ID:00004711", "08:00 ON100", "", ""} << 1 << 1 << QStringLiteral("01.03.2026 08:00 ON100");
    QTest::addRow("line of 10000 characters")
        << QStringList{"SC_ID:00004711", "08:00 ON100", "09:00 MA" + QString(9983, QLatin1Char('7'))} << 2 << 2
        << "01.03.2026 09:00 MA" + QString(9983, QLatin1Char('7'));
    // The line text is kept unchanged in the marker, quotes, semicolon and non-Latin characters
    // included.
    QTest::addRow("quote, semicolon and non-Latin text")
        << QStringList{"SC_ID:00004711", "08:00 ON100", "09:00 MA5'; DROP TABLE Scanimp; --ä€"} << 2 << 2
        << QStringLiteral("01.03.2026 09:00 MA5'; DROP TABLE Scanimp; --ä€");
}

// Besides the counts, no row may report an unregistered scanner.
void TestScanInterpreter::countsAndSkipsLines()
{
    QFETCH(QStringList, scans);
    QFETCH(int, barcodes);
    QFETCH(int, records);
    QFETCH(QString, lastLine);
    TableScannerRegister scanners = registerWithBoundScanner();
    const Interpretation result =
        interpretScanLines(scanFileLines(scans), tekvora::scanner::StandardNumbers{}, scanners);
    QCOMPARE(result.barcodeCount, barcodes);
    QCOMPARE(result.records.size(), records);
    QCOMPARE(result.lastScanLine, lastLine);
    QVERIFY(!result.unregisteredScannerId);
}

// The +1 prefix moves the second scan to the next day: 23:30 to 00:15 gives 45 minutes, so the
// duration is 0.75 hours.
void TestScanInterpreter::keepsDatesAcrossMidnight()
{
    TableScannerRegister scanners = registerWithBoundScanner();
    const Interpretation result = interpretScanLines(scanFileLines({"SC_ID:00004712", "23:30 ON100", "+1 00:15 ON100"}),
                                                     tekvora::scanner::StandardNumbers{}, scanners);
    QCOMPARE(result.records.size(), 4);
    const RawScanRecord &visit = result.records[0];
    QCOMPARE(fromScanMinute(visit.start), QDateTime(QDate(2026, 3, 1), QTime(23, 30)));
    QCOMPARE(fromScanMinute(visit.end), QDateTime(QDate(2026, 3, 2), QTime(0, 15)));
    // The tour date stays on the day the visit started.
    QCOMPARE(dateOfScanMinute(visit.tourDate), QDate(2026, 3, 1));
    QCOMPARE(visit.dauer, 0.75);
    QCOMPARE(visit.mode, EndMode::Scan);
    const RawScanRecord &person = result.records[1];
    QCOMPARE(person.dauer, 0.75);
    // The bound person is closed by calculation (C) while the visit is closed by scan (S).
    QCOMPARE(person.mode, EndMode::Calc);
    // The standard-site visit opened by the rescan belongs to the new day.
    QCOMPARE(dateOfScanMinute(result.records[2].tourDate), QDate(2026, 3, 2));
}

// Each row gives two times and the duration in hours they must yield.
void TestScanInterpreter::durationRule_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<double>("hours");

    const QDate day(2026, 3, 1);
    QTest::addRow("same time") << QDateTime(day, QTime(8, 0)) << QDateTime(day, QTime(8, 0)) << 0.0;
    QTest::addRow("one and a half") << QDateTime(day, QTime(8, 0)) << QDateTime(day, QTime(9, 30)) << 1.5;
    QTest::addRow("over midnight") << QDateTime(day, QTime(22, 0)) << QDateTime(day.addDays(1), QTime(2, 0)) << 4.0;
    QTest::addRow("23:30 to 00:15") << QDateTime(day, QTime(23, 30)) << QDateTime(day.addDays(1), QTime(0, 15)) << 0.75;
    // A span of 25 hours yields 1.0, so here the full day does not count.
    QTest::addRow("25 hours count 1") << QDateTime(day, QTime(8, 0)) << QDateTime(day.addDays(1), QTime(9, 0)) << 1.0;
    // Seconds are dropped before the difference: 08:00:59 to 08:01:00 counts as 08:00 to 08:01,
    // one minute, 1/60 hour.
    QTest::addRow("seconds are ignored") << QDateTime(day, QTime(8, 0, 59)) << QDateTime(day, QTime(8, 1, 0))
                                         << 1.0 / 60.0;
}

void TestScanInterpreter::durationRule()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(double, hours);
    QCOMPARE(durationHours(toScanMinute(start), toScanMinute(end)), hours);
}

// Header, rule and every record line must be exactly 107 characters wide.
void TestScanInterpreter::listingLines()
{
    QCOMPARE(scanListingHeader().size(), 107);
    QCOMPARE(scanListingRule(), QString(107, QLatin1Char('-')));

    TableScannerRegister scanners = registerWithBoundScanner();
    const Interpretation result =
        interpretScanLines(scanFileLines({"SC_ID:00004712", "08:00 OB77", "08:05 TN7", "+1 00:15 TN7"}),
                           tekvora::scanner::StandardNumbers{}, scanners);
    QStringList lines;
    for (const RawScanRecord &record : result.records)
        lines << scanListingLine(record);
    // The OB visit prints blank date and time fields for its unset end. The other durations follow
    // from the midnight crossing: 08:00 to 00:15 the next day is 16:15, and the activity from
    // 08:05 is 16:10.
    QCOMPARE(lines, (QStringList{
                        "#MD 1      0      0     77      0      0      0      0   .  .     01.03.2026 08:00   .  .     "
                        "  :    0:00 C",
                        "#MD 1      0      0      0 999999      0      0      0 01.03.2026 01.03.2026 08:00 02.03.2026 "
                        "00:15 16:15 C",
                        "#MD 3      0      0      0 999999      5      0      0 01.03.2026 01.03.2026 08:00 02.03.2026 "
                        "00:15 16:15 S",
                        "#MD 2      0      0      0 999999      5      0      7 01.03.2026 01.03.2026 08:05 02.03.2026 "
                        "00:15 16:10 S",
                        "#MD 3      0      0      0 999999      5      0      0 02.03.2026 02.03.2026 00:15 02.03.2026 "
                        "00:15  0:00 C",
                    }));
    for (const QString &line : lines)
        QCOMPARE(line.size(), 107);
}

void TestScanInterpreter::scanLineNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("number");

    QTest::addRow("plain") << "01.03.2026 08:00 ON4711" << 4711;
    QTest::addRow("blanks behind") << "01.03.2026 08:00 ON4711  " << 4711;
    // The literal is split because "\x1a42" would be read as one hex escape; the control character
    // before the number and the trailing CR are trimmed.
    QTest::addRow("control character trimmed") << "01.03.2026 08:00 ON\x1a"
                                                  "42\r"
                                               << 42;
    // A no-break space is not trimmed, so the number does not parse and yields 0, like the
    // trailing letter in the next row.
    QTest::addRow("no-break space is no blank") << QStringLiteral("01.03.2026 08:00 ON\u00a042") << 0;
    QTest::addRow("letters") << "01.03.2026 08:00 ON47A" << 0;
}

// All rows are ON scans, so the kind must be site whatever the number parses to.
void TestScanInterpreter::scanLineNumber()
{
    QFETCH(QString, line);
    QFETCH(int, number);
    const ScanLine scan = parseScanLine(line);
    QCOMPARE(scan.kind, KindSite);
    QCOMPARE(scan.number, number);
}

QTEST_GUILESS_MAIN(TestScanInterpreter)
#include "TestScanInterpreter.moc"
